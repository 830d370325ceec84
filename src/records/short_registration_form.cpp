/*
 * Shows the short registration form and saves it through the same checks and shared steps as the
 * full one. V5a settles which record is edited, layout() lists the rows for the current course,
 * and buildForm turns them into controls reachable through campos. The unit lists must be filled
 * before an entry can be chosen in them, and the fields are preset before the window loop starts.
 * After a save ending, saveStudent writes the record and calls back for the unit numbers, and the
 * session follows from the record on which alumnos is left.
 */
#include "records/short_registration_form.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "platform/ui/window.h"
#include "records/registration_checks.h"
#include "records/registration_kit.h"
#include "records/units.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace records {

namespace {

using ui::Box;
using ui::Colour;
using ui::Control;

constexpr int kWidth = 568;
constexpr int kHeight = 374;
// Taken off the window height, and off the position of the rows above the block, when the course
// names no level: the window is then 374 - 88 = 286 high.
constexpr int kUnitsBlock = 88; // the height of the organisation block
// Gives the tall and the short window the same lower edge. On a desktop 768 high the limit is (768
// - 373) / 2 = 197; the tall window centres at 197 too, while the short one would centre at 241
// and is held at 197.
constexpr int kHighestEdge = 373; // the window's lower edge stays where one this high would stand

// Dictionary texts of the form.
constexpr int kTitle = 21, kPassword = 5, kConfirmation = 23, kSave = 30, kCancel = 8;
// The slot is this plus the level's index in unitLevels(), so the order of that list must match
// the order of the columns.
constexpr int kUnitSlot = 8; // slots 8, 9 and 10: division, area, department

const QString kLabelFont = QStringLiteral("14.Arial");
const QString kHintFont = QStringLiteral("8.Arial");
const QString kFieldFont = QStringLiteral("10.Arial");

enum Ending { Saved = 1, Cancelled = 2 };

Control label(const Box& box, const QString& text, const QString& font = kLabelFont)
{
    return Control::text(box, text).withFont(font);
}

// Positions count upward from the window's lower edge, and the order of the rows is the order of
// Tab. unitsBlock and passwords must be the values that V5a uses afterwards, since they decide
// which slots are filled.
std::vector<Placed> layout(app::Program& p, bool unitsBlock, bool passwords,
    const std::function<void()>& save, const std::function<void()>& cancel)
{
    const app::Session& s = p.session;
    // How far the upper rows move down when the block is missing: the login field goes from 260 to
    // 172.
    const double d = unitsBlock ? 0 : kUnitsBlock;
    // Without passwords the two fields are disabled, not left out as in the full form. Slots 2 and
    // 3 are therefore filled in both cases, and V5a can read slot 2 without asking.
    const unsigned passwordOptions = ui::Masked | (passwords ? 0u : unsigned(ui::Disabled));
    std::vector<Placed> rows {
        { label({ 0, 304 - d, 564, 28 }, s.texto(kTitle), QStringLiteral("18.Arial Bold")).aligned(Qt::AlignCenter) },
        { Control::group({ 8, 52, 544, 252 - d }) },
        { label({ 22, 256 - d, 100, 24 }, QStringLiteral("Usuario")) },
        { Control::edit({ 126, 260 - d, 140, 20 }).withFont(kFieldFont), 1, 20 },
        { label({ 24, 246 - d, 200, 14 }, QStringLiteral("(Hasta 20 números o letras sin espacios)"), kHintFont) },
        { label({ 274, 256 - d, 116, 24 }, s.texto(kPassword)) },
        { label({ 276, 246 - d, 183, 14 }, QStringLiteral("(Hasta 20 números o letras)"), kHintFont) },
        { Control::edit({ 397, 260 - d, 141, 20 }).withOptions(passwordOptions), 2, 20 },
        { label({ 274, 222 - d, 124, 24 }, s.texto(kConfirmation)) },
        { label({ 276, 213 - d, 120, 14 }, QStringLiteral("(Igual que contraseña)"), kHintFont) },
        { Control::edit({ 397, 226 - d, 141, 20 }).withOptions(passwordOptions), 3, 20 },
        { label({ 22, 188 - d, 100, 24 }, QStringLiteral("Apellidos")) },
        { Control::edit({ 126, 192 - d, 412, 20 }).withFont(kFieldFont), 4, 20 },
        { label({ 22, 154 - d, 100, 24 }, QStringLiteral("Nombres")) },
        { Control::edit({ 126, 158 - d, 412, 20 }).withFont(kFieldFont), 5, 20 },
    };
    // One named level brings in all three columns; a level without a title still gets its list,
    // under an empty heading. Without the block slots 8 to 10 stay null.
    if (unitsBlock) {
        rows.push_back({ Control::group({ 22, 68, 516, 76 }) });
        const dbf::Table& cursos = p.tables.cursos();
        const double xs[] = { 34, 214, 386 };
        for (int level = 0; level < 3; ++level)
            rows.push_back({ label({ xs[level], 104, 124, 24 }, cursos.text(unitLevels()[size_t(level)].title))
                                 .withColours(Colour::Default, Colour::White)
                                 .aligned(Qt::AlignCenter) });
        // Added after the names, so Tab goes on from the given names to the three lists, left to
        // right.
        for (int level = 0; level < 3; ++level)
            rows.push_back({ Control::combo({ xs[level], 32, 124, 68 }).withFont(kFieldFont), kUnitSlot + level });
    }
    rows.push_back({ Control::button({ 352, 16, 100, 24 }, s.texto(kSave))
            .withFont(kFieldFont)
            .withOptions(ui::NoTabStop)
            .onClick(save) });
    rows.push_back({ Control::button({ 452, 16, 100, 24 }, s.texto(kCancel))
            .withFont(kFieldFont)
            .withOptions(ui::NoTabStop)
            .onClick(cancel) });
    return rows;
}

} // namespace

// Returns false without opening a window when the student is not found or is not the session's
// own. On those paths lEdicion stays false.
bool V5a(app::Program& p, int student)
{
    app::Session& s = p.session;
    s.lEdicion = false;
    dbf::Table& alumnos = p.tables.alumnos();
    p.tables.workspace().select(QStringLiteral("alumnos"));
    int record = 0;
    if (student > 0) {
        if (!findStudentToEdit(p, student))
            return false;
        // Course data can name any number: a student edits his own record only.
        if (student != s.aVariables[3].toInt()) {
            common::PanelDiagnostico(QStringLiteral("Cada alumno edita solo sus propios datos."),
                QStringLiteral("Los datos del alumno número %1 no se pueden editar aquí.").arg(student));
            return false;
        }
        s.lEdicion = true;
        // Remembered for saveStudent, which returns to this record wherever alumnos stands by
        // then; 0 orders a new one.
        record = alumnos.recNo();
    }
    const bool editing = s.lEdicion;
    const dbf::Table& cursos = p.tables.cursos();
    const bool passwords = cursos.logical(QStringLiteral("lContrase"));
    const bool unitsBlock = namesUnitLevels(cursos);

    const int height = kHeight - (unitsBlock ? 0 : kUnitsBlock);
    const QSize desk = ui::desktopSize();
    s.desktopWidth = desk.width();
    s.desktopHeight = desk.height();
    ui::WindowStyle style;
    // Centred across the desktop. The smaller of the two heights is taken, so a form without the
    // organisation block does not move up.
    ui::Window window(nullptr,
        Box { double((desk.width() - kWidth) / 2),
            double(std::min((desk.height() - height) / 2, (desk.height() - kHighestEdge) / 2)), double(kWidth),
            double(height) },
        s.texto(kTitle), style);
    window.onClose([&p]() -> bool { p.AppQuit(); });

    CamposV5 campos;
    // The callbacks refer to campos and window, both locals of V5a, which outlive the loop that
    // runs them.
    buildForm(&window,
        layout(
            p, unitsBlock, passwords,
            [&] {
                // The window closes only when the checks pass; otherwise it stays open with the
                // messages in the fields.
                if (RegistroUsuario(p, campos))
                    window.finish(Saved);
            },
            [&] { window.finish(Cancelled); }),
        campos);

    const auto& levels = unitLevels();
    if (unitsBlock)
        for (int level = 0; level < 3; ++level) {
            const UnitLevel& l = levels[size_t(level)];
            QComboBox* list = campos.combo(kUnitSlot + level);
            fillUnits(list, p.tables.table(l.table), l);
            // The list has to be filled first, because unitEntry looks for the student's stored
            // number among its entries. alumnos must still stand on the student's record here. A
            // new student starts with nothing chosen.
            list->setCurrentIndex(
                editing ? unitEntry(list, p.tables.table(l.table), l, alumnos.integer(l.number)) : -1);
        }
    if (editing) {
        // Read straight from alumnos, without the copy that V5 makes, so this has to come before
        // the window's loop.
        campos.edit(1)->setText(alumnos.text(QStringLiteral("cUsuario")));
        campos.edit(1)->setEnabled(false);
        campos.edit(4)->setText(alumnos.text(QStringLiteral("cApellido")));
        campos.edit(5)->setText(alumnos.text(QStringLiteral("cNombre")));
    }
    // The login name takes the focus; while editing it cannot, and the first
    // field that can does.
    (editing ? campos.edit(passwords ? 2 : 4) : campos.edit(1))->setFocus();

    if (window.exec() != Saved)
        return false;

    const auto text = [&campos](int slot) { return campos.edit(slot)->text(); };
    // The password is written in a course with passwords, unless an edit left it empty; the old
    // hash then stays.
    const Identity id { text(1), text(2), passwords && !(editing && text(2).isEmpty()), text(4), text(5) };
    // Runs inside saveStudent under the lock on alumnos. Without the block it leaves the three
    // unit numbers alone, so an edit in such a course does not clear them.
    saveStudent(p, record, id, [&](dbf::Table& written) {
        if (!unitsBlock)
            return;
        for (int level = 0; level < 3; ++level) {
            const UnitLevel& l = levels[size_t(level)];
            // The unit's number is stored, not its name or its place in the list, so the record
            // does not depend on how the list is ordered.
            written.set(l.number, chosenUnitNumber(campos.combo(kUnitSlot + level), p.tables.table(l.table), l));
        }
    });
    // A new student registered while the course window is open does not replace the session's
    // student; his record is written all the same.
    if (takesSavedStudent(p, !editing))
        takeSavedStudent(p, !editing, passwords);
    return true;
}

} // namespace records

/*
 * Shows the full registration form in its own window and, once the checks pass, stores the student
 * in alumnos and the session. V5 gathers the starting values, layout() lists the controls, and
 * buildForm creates them and fills campos, through which the fields are reached by slot. The save
 * button runs RegistroUsuario and, on success, ends the loop; save() does the writing after exec()
 * has returned, while the window and its fields still exist. saveStudent has to come before the
 * session update, because it leaves alumnos on the record from which the session values are read.
 */
#include "records/registration_form.h"

#include "app/program.h"
#include "platform/ui/builder.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"
#include "records/place_resolution.h"
#include "records/registration_checks.h"
#include "records/registration_kit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>
#include <functional>
#include <vector>

namespace records {

namespace {

using ui::Box;
using ui::Colour;
using ui::Control;

constexpr int kWidth = 568;
// The two heights differ by 34, the same amount by which layout() shifts its upper rows, so the
// space above the title is equal in both forms.
constexpr int kHeightWithPasswords = 356;
constexpr int kHeightWithout = 322;
constexpr int kLowestEdge = 30; // the window's lower edge stays this far above the desktop's

// Dictionary texts of the form.
constexpr int kTitle = 21, kPassword = 5, kConfirmation = 23, kBirthDate = 25, kSex = 26, kSave = 30,
              kCancel = 8, kSexFirst = 37, kSexSecond = 38;

const QString kLabelFont = QStringLiteral("14.Arial");
const QString kHintFont = QStringLiteral("8.Arial");
const QString kButtonFont = QStringLiteral("10.Arial");

enum Ending { Saved = 1, Cancelled = 2 };

// The student's record as the form shows it when editing.
struct Stored {
    // 0 stands for no record; saveStudent takes that value as the order to append a new student.
    int record = 0;
    QString usuario, apellido, nombre, fecNac, sexo, email;
};

Control label(const Box& box, const QString& text, const QString& font = kLabelFont)
{
    return Control::text(box, text).withFont(font).withColours(Colour::Default, Colour::White);
}

// Boxes are measured from the window's lower edge, so a larger second number lies higher up. The
// result is in Tab order, because buildForm creates the controls in the order of the rows.
std::vector<Placed> layout(const app::Session& s, bool passwords, const std::function<void()>& save,
    const std::function<void()>& cancel)
{
    // Rows above the surname move down when the password rows are left out.
    const double up = passwords ? 34 : 0;
    // With passwords the login field stands at 208 + 34 = 242, level with the password field;
    // without them it drops to 208 and closes the gap. The group box loses the same 34 in height.
    std::vector<Placed> rows {
        { label({ 0, 252 + up, 564, 28 }, s.texto(kTitle), QStringLiteral("18.Arial Bold"))
                .aligned(Qt::AlignCenter) },
        { Control::group({ 8, 52, 544, 200 + up }) },
        { label({ 22, 207 + up, 160, 20 }, QStringLiteral("Identificación")) },
        { Control::edit({ 226, 208 + up, 93, 20 }), 1, 20 },
        { label({ 24, 194 + up, 200, 14 }, QStringLiteral("(Hasta 20 caracteres sin espacios)"), kHintFont) },
    };
    // These rows go in between the login name and the surname, so that Tab passes through them in
    // that order. Without passwords slots 2 and 3 stay null, and reading their text would go
    // through a null pointer.
    if (passwords) {
        rows.push_back({ label({ 327, 241, 116, 20 }, s.texto(kPassword)) });
        rows.push_back({ label({ 329, 228, 133, 14 }, QStringLiteral("(Hasta 20 caracteres)"), kHintFont) });
        rows.push_back({ Control::edit({ 450, 242, 88, 20 }).withOptions(ui::Masked), 2, 20 });
        rows.push_back({ label({ 327, 207, 124, 20 }, s.texto(kConfirmation)) });
        rows.push_back({ label({ 329, 195, 120, 14 }, QStringLiteral("(Igual que contraseña)"), kHintFont) });
        rows.push_back({ Control::edit({ 450, 208, 88, 20 }).withOptions(ui::Masked), 3, 20 });
    }
    const std::vector<Placed> rest {
        { label({ 22, 170, 188, 24 }, QStringLiteral("Apellidos")) },
        { Control::edit({ 226, 174, 312, 20 }), 4, 20 },
        { label({ 22, 136, 188, 24 }, QStringLiteral("Nombres")) },
        { Control::edit({ 226, 140, 312, 20 }), 5, 20 },
        { label({ 22, 105, 200, 20 }, s.texto(kBirthDate)) },
        { Control::edit({ 226, 106, 93, 20 }), 6, 20 },
        { label({ 24, 93, 140, 14 }, QStringLiteral("(Ejemplo: 18/04/2007)"), kHintFont) },
        { label({ 327, 102, 100, 24 }, s.texto(kSex)) },
        { Control::combo({ 450, 51, 88, 76 }).withFont(kButtonFont).withOptions(ui::NoTabStop), 7 },
        { label({ 22, 68, 188, 24 }, QStringLiteral("Correo electrónico")) },
        { Control::edit({ 226, 72, 312, 20 }), 11, 254 },
        { Control::button({ 352, 16, 100, 24 }, s.texto(kSave))
                .withFont(kButtonFont)
                .withOptions(ui::NoTabStop)
                .onClick(save) },
        { Control::button({ 452, 16, 100, 24 }, s.texto(kCancel))
                .withFont(kButtonFont)
                .withOptions(ui::NoTabStop)
                .onClick(cancel) },
    };
    // Appended last, so the surname and the fields after it follow the password rows in Tab order.
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// The item of the sex list for a stored letter: the choice whose initial it
// is, so that editing and saving give back the same letter; none when the
// letter is blank or belongs to neither choice.
int sexItem(const QComboBox* sex, const QString& letter)
{
    // A blank letter is what sexLetter gives for no choice, so it comes back here as no choice.
    // The test also keeps an empty letter from matching an item with an empty text.
    if (value::alltrim(letter).isEmpty())
        return -1;
    for (int item : { 1, 0 }) // the second choice first: "m" marks it where both begin alike
        if (sex->itemText(item).left(1).toLower() == letter.toLower())
            return item;
    // With no item chosen, RegistroUsuario refuses the form until the student picks one.
    return -1;
}

QString sexLetter(const QComboBox* sex)
{
    // The letter is stored in lower case; sexItem lowers both sides, so records holding a capital
    // are matched as well.
    return sex->currentIndex() < 0 ? QStringLiteral(" ") : sex->currentText().left(1).toLower();
}

// Writes the checked form and then brings the session up to date. stored is null for a new
// student; campos must still point to living fields.
void save(app::Program& p, const CamposV5& campos, const Stored* stored, bool passwords)
{
    app::Session& s = p.session;
    const auto text = [&campos](int slot) { return campos.edit(slot)->text(); };
    const bool unitLevels = namesUnitLevels(p.tables.cursos());
    // Slot 2 is read only in a course with passwords, since it is null otherwise. A new student's
    // password is always written there; an edit with an empty field gives writesPassword = false,
    // and the stored hash stays.
    const Identity id { text(1), passwords ? text(2) : QString(), passwords && !(stored && text(2).isEmpty()),
        text(4), text(5) };
    // The function passed here runs inside saveStudent, with alumnos locked and already on the
    // right record, so it must not move the table.
    saveStudent(p, stored ? stored->record : 0, id, [&](dbf::Table& alumnos) {
        alumnos.set(QStringLiteral("cEmail"), text(11));
        alumnos.set(QStringLiteral("cFecNac"), text(6));
        alumnos.set(QStringLiteral("cSexo"), sexLetter(campos.combo(7)));
        // The place comes from the session, not from a field of this form. In a course that names
        // no organisation level the record's place fields are left as they are.
        if (unitLevels) {
            alumnos.set(QStringLiteral("cPais"), s.cxPais);
            alumnos.set(QStringLiteral("cEstado"), s.cxEstado);
            alumnos.set(QStringLiteral("cMunicipio"), s.cxMunicipio);
            // An edit leaves the record's own cColonia alone; the default is for a new record.
            if (!stored)
                alumnos.set(QStringLiteral("cColonia"), s.cColoniaDefault);
        }
    });

    // The session, from the record as stored.
    if (!takesSavedStudent(p, !stored))
        return;
    takeSavedStudent(p, !stored, passwords);
    // A new student's password, for the login to put into its masked field.
    s.typedPassword = passwords && !stored ? value::rtrim(text(2)) : QString();
    const dbf::Table& alumnos = p.tables.alumnos();
    // The birth date is kept in alumnos as text and converted to a date for the session.
    s.aVariables[24] = value::ctod(alumnos.text(QStringLiteral("cFecNac")));
    s.aVariables[25] = alumnos.get(QStringLiteral("cSexo"));
    // The form itself writes none of the three organisation numbers below, so their slots receive
    // whatever the record holds.
    s.aVariables[26] = alumnos.get(QStringLiteral("nDivision"));
    s.aVariables[27] = alumnos.get(QStringLiteral("nArea"));
    s.aVariables[28] = alumnos.get(QStringLiteral("nDepto"));
}

} // namespace

bool V5(app::Program& p, int student)
{
    app::Session& s = p.session;
    // Cleared before the search, so that a student who is not found leaves the session out of
    // editing mode.
    s.lEdicion = false;
    p.tables.workspace().select(QStringLiteral("alumnos"));
    dbf::Table& alumnos = p.tables.alumnos();

    Stored stored;
    if (student > 0) {
        if (!findStudentToEdit(p, student))
            return false;
        s.lEdicion = true;
        // The record number and the values are copied out, so neither the form nor the save
        // depends on where alumnos stands while the window runs. saveStudent goes back to the
        // record by this number.
        stored.record = alumnos.recNo();
        stored.usuario = alumnos.text(QStringLiteral("cUsuario"));
        stored.apellido = alumnos.text(QStringLiteral("cApellido"));
        stored.nombre = alumnos.text(QStringLiteral("cNombre"));
        stored.fecNac = alumnos.text(QStringLiteral("cFecNac"));
        stored.sexo = alumnos.text(QStringLiteral("cSexo"));
        stored.email = alumnos.text(QStringLiteral("cEmail"));
        CargaPaises(s, alumnos.text(QStringLiteral("cPais")), alumnos.text(QStringLiteral("cEstado")),
            alumnos.text(QStringLiteral("cMunicipio")));
    } else {
        CargaPaises(s, s.cPaisDefault, s.cEstadoDefault, s.cMunicipioDefault);
    }
    // Held in a local, so that the decision made after the window loop does not hang on the
    // session's flag.
    const bool editing = s.lEdicion;
    const bool passwords = p.tables.cursos().logical(QStringLiteral("lContrase"));

    const int height = passwords ? kHeightWithPasswords : kHeightWithout;
    const QSize desk = ui::desktopSize();
    s.desktopWidth = desk.width();
    s.desktopHeight = desk.height();
    ui::WindowStyle style;
    style.minimiseBox = true;
    // Centred, but never lower than kLowestEdge. A desktop 768 high gives (768 - 356) / 2 = 206;
    // one 400 high would give 22 and gets 30.
    ui::Window window(nullptr,
        Box { double((desk.width() - kWidth) / 2),
            double(std::max((desk.height() - height) / 2, kLowestEdge)), double(kWidth), double(height) },
        s.texto(kTitle), style);
    window.onClose([&p]() -> bool { p.AppQuit(); });

    CamposV5 campos;
    // The callbacks hold campos and window by reference. campos is still empty at this point,
    // which does no harm: they run from the window's loop, after buildForm has filled it.
    const std::vector<Placed> rows = layout(
        s, passwords,
        [&] {
            // A failed check leaves the window open with its messages in the fields, and the
            // student can correct them and save again.
            if (RegistroUsuario(p, campos))
                window.finish(Saved);
        },
        [&] { window.finish(Cancelled); });
    buildForm(&window, rows, campos);

    // Item 0 is text 37 and item 1 is text 38; sexItem relies on exactly these two. They must be
    // in the list before an item is chosen below.
    campos.combo(7)->addItems({ s.texto(kSexFirst), s.texto(kSexSecond) });
    // Qt makes the first item current when an empty list is filled, so without this line a new
    // student would start with a sex already chosen.
    campos.combo(7)->setCurrentIndex(-1); // nothing chosen for a new student
    if (editing) {
        campos.edit(1)->setText(stored.usuario);
        // The login name is shown but cannot be changed; saveStudent does not write it for an
        // existing record either.
        campos.edit(1)->setEnabled(false);
        campos.edit(4)->setText(stored.apellido);
        campos.edit(5)->setText(stored.nombre);
        campos.edit(6)->setText(stored.fecNac);
        campos.combo(7)->setCurrentIndex(sexItem(campos.combo(7), stored.sexo));
        campos.edit(11)->setText(stored.email);
    }
    // The login name takes the focus; while editing it cannot, and the first
    // field that can does.
    (editing ? campos.edit(passwords ? 2 : 4) : campos.edit(1))->setFocus();

    // Escape is "Cancelar".
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated, &window,
        [&window] { window.finish(Cancelled); });

    // Any ending other than Saved leaves before the first write.
    if (window.exec() != Saved)
        return false;
    save(p, campos, editing ? &stored : nullptr, passwords);
    return true;
}

} // namespace records

/*
 * Runs the login window: it fills the course and user lists, checks the password, registers new
 * students and hands over to the course window through a hook. Its steps pass data through the
 * current records of cursos and alumnos and through the session's aVariables, so their order
 * matters. SeleccionaCurso places cursos before CargaPermitidos reads the course number from it,
 * and ChecaContrase2 places alumnos before Ingresar copies the student into the session. A step
 * that moves one of these tables in between has to put its record back, as UsuNue does with
 * cursos.
 */
#include "app/login_dialog.h"

#include "app/passwords.h"
#include "app/program.h"
#include "app/progress.h"
#include "app/startup.h"
#include "platform/dbf/guards.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace app {

namespace {

using ui::Box;
using ui::Colour;
using ui::Control;

constexpr int kPasswordLength = 20;
constexpr int kMarked = 18; // characters of the refusal message selected, so typing replaces them
// Courses whose title contains this text are left out of the course list, so preselect cannot
// choose them either.
const QString kPractice = QStringLiteral("(PRÁCTICAS)");

} // namespace

QString displayName(const dbf::Table& alumnos)
{
    return alumnos.text(QStringLiteral("cNombre")) + QLatin1Char(' ')
        + alumnos.text(QStringLiteral("cApellido"));
}

// The course slots 6 and 7 are left alone, since SeleccionaCurso fills them. Slots 3, 4, 5 and 12
// were already written by ChecaContrase2 and get the same values again here, from the same record.
void takeStudent(Program& p)
{
    Session& s = p.session;
    value::XArray& v = s.aVariables;
    const dbf::Table& alumnos = p.tables.alumnos();
    v[3] = alumnos.integer(QStringLiteral("nUsuario"));
    v[4] = alumnos.text(QStringLiteral("cUsuario"));
    v[5] = displayName(alumnos);
    v[12] = QStringLiteral(" "); // never a password
    // The birth date is held as text in the table; slot 24 receives it converted to a date value.
    v[24] = value::ctod(alumnos.text(QStringLiteral("cFecNac")));
    v[25] = alumnos.text(QStringLiteral("cSexo"));
    v[26] = alumnos.integer(QStringLiteral("nDivision"));
    v[27] = alumnos.integer(QStringLiteral("nArea"));
    v[28] = alumnos.integer(QStringLiteral("nDepto"));
    v[29] = alumnos.text(QStringLiteral("cPais"));
    v[30] = alumnos.text(QStringLiteral("cEstado"));
    s.V_cMUNICIPIO = alumnos.text(QStringLiteral("cMunicipio"));
    s.V_cCOLONIA = alumnos.text(QStringLiteral("cColonia"));
}

LoginDialog::LoginDialog(Program& p, QWidget* owner)
    : p_(p)
{
    const QSize desk = ui::desktopSize();
    ui::WindowStyle style;
    style.titleBar = false;
    style.closeBox = false;
    style.taskBar = false;
    style.raisedBorder = true;
    // Boxes are measured from the bottom edge, so the added 30 lifts the window above the centre:
    // on a 1920 x 1080 desktop it stands at x = 676 and y = 353.5 + 30 = 383.5.
    window_ = std::make_unique<ui::Window>(owner,
        Box { (desk.width() - 568) / 2.0, (desk.height() - 373) / 2.0 + 30, 568, 373 }, QString(), style);
    window_->setObjectName(QStringLiteral("oDlgV3"));
    // A close request goes to AppQuit, unlike "Salir", which sets lCancelar and finishes this
    // window's loop.
    window_->onClose([this] {
        p_.AppQuit();
        return false;
    });

    const QString label = QStringLiteral("14.Arial");
    const QString small = QStringLiteral("10.Arial");
    const auto caption = [&](const Box& b, const QString& text) {
        return Control::text(b, text).withFont(label).withColours(Colour::Default, Colour::White);
    };
    const auto shown = [&](const Box& b, const QString& text) {
        return Control::text(b, text)
            .withFont(label)
            .withColours(Colour::Red, Colour::Default)
            .aligned(Qt::AlignCenter);
    };
    // The order of the entries matters, because the widgets are picked out of the result by
    // position further down. The numbers in brackets are the places in aCamposV3, not in this
    // list: the enter button is [5] but entry 12, counting from 0. An entry put in the middle
    // shifts the later positions, and those indexes must move with it. Heights count from the
    // bottom, so the row at 12 is the lowest.
    const std::vector<Control> layout {
        Control::text({ 0, 300, 568, 36 }, texto(1))
            .withFont(QStringLiteral("18.Arial Bold"))
            .withColours(Colour::Default, Colour::White)
            .aligned(Qt::AlignCenter),
        Control::group({ 8, 48, 544, 256 }),
        Control::group({ 20, 237, 520, 55 }),
        caption({ 28, 251, 192, 20 }, texto(2)),
        Control::combo({ 236, 160, 296, 112 }, texto(31)).withFont(small), // [1]
        shown({ 16, 209, 532, 20 }, QStringLiteral(" ")), // [2]
        Control::group({ 20, 88, 520, 121 }),
        caption({ 74, 167, 200, 20 }, texto(4)),
        Control::combo({ 70, 38, 184, 120 }, texto(32)).withFont(small).withOptions(ui::Disabled), // [3]
        caption({ 348, 167, 112, 20 }, texto(5)).withOptions(ui::Disabled), // [6]
        Control::edit({ 304, 135, 184, 24 }).withOptions(ui::Masked | ui::Disabled), // [4]
        Control::button({ 352, 12, 100, 24 }, QStringLiteral("Ayuda")).withFont(small).onClick([this] {
            // Without a help object the button does nothing.
            if (p_.oHelp1)
                p_.oHelp1->showTopic(22);
        }),
        Control::button({ 252, 12, 100, 24 }, texto(6))
            .withFont(small)
            .withOptions(ui::Disabled)
            .onClick([this] { guarded([this] { enterPressed(); }); }), // [5]
        Control::button({ 70, 99, 420, 24 }, QStringLiteral("Usuario nuevo"))
            .withFont(QStringLiteral("12.Arial"))
            .onClick([this] {
                // Slot 6 holds the number of the chosen course, so with no course number there the
                // button has no effect.
                if (p_.session.aVariables[6].toInt() > 0)
                    guarded([this] { UsuNue(); });
            }),
        shown({ 12, 56, 536, 20 }, QString()), // [7]
        Control::button({ 452, 12, 100, 24 }, QStringLiteral("Salir")).withFont(small).onClick([this] {
            lCancelar = true;
            window_->finish();
        }),
    };
    const std::vector<QWidget*> made = ui::build(window_.get(), layout);
    // These casts are unchecked: each index must name an entry of exactly that widget type, or the
    // pointer is used as something it is not.
    c_.course = static_cast<QComboBox*>(made[4]);
    c_.courseCaption = static_cast<QLabel*>(made[5]);
    c_.users = static_cast<QComboBox*>(made[8]);
    c_.passwordLabel = static_cast<QLabel*>(made[9]);
    c_.password = static_cast<QLineEdit*>(made[10]);
    c_.enter = static_cast<QPushButton*>(made[12]);
    c_.nameCaption = static_cast<QLabel*>(made[14]);
    c_.password->setMaxLength(kPasswordLength);
    c_.enter->setAutoDefault(true); // Enter presses it when it has the focus

    for (const QString& title : p_.session.aDisponibles)
        if (!title.contains(kPractice))
            c_.course->addItem(title);
    // Qt can choose the first item added to an empty list by itself; -1 leaves the choice open, so
    // that a course is taken by SeleccionaCurso and its record and slots agree with what the list
    // shows.
    c_.course->setCurrentIndex(-1);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // SeleccionaCurso can set the index of this same list without being called again.
    QObject::connect(c_.course, &QComboBox::activated, this, [this](int i) {
        guarded([&] {
            SeleccionaCurso(c_.course->itemText(i));
            CargaPermitidos();
        });
    });
    QObject::connect(c_.users, &QComboBox::activated, this,
        [this](int i) { guarded([&] { SeleccionaUsuario(c_.users->itemText(i)); }); });
    // Enter in the password field is the enter button.
    QObject::connect(c_.password, &QLineEdit::returnPressed, this, [this] {
        // Going through the button gives the Enter key the same guarded path as a mouse click.
        if (c_.enter->isEnabled())
            c_.enter->click();
    });

    // Tab goes through the controls as the student reads them: the lists,
    // the password, "Usuario nuevo", then the buttons of the bottom row.
    QWidget* newUser = made[13];
    QWidget* help = made[11];
    QWidget* quit = made[15];
    QWidget* const order[] = { c_.course, c_.users, c_.password, newUser, c_.enter, help, quit };
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    window_->show();
    focusFirstInput();
}

void LoginDialog::focusFirstInput()
{
    QWidget* first = c_.course;
    // The user list starts disabled and SeleccionaCurso enables it, so its state tells whether a
    // course has been chosen. An index of -1 then means that the name is still to be picked.
    if (c_.users->isEnabled())
        first = c_.users->currentIndex() < 0 ? static_cast<QWidget*>(c_.users)
            : c_.password->isEnabled()       ? static_cast<QWidget*>(c_.password)
                                             : static_cast<QWidget*>(c_.enter);
    first->setFocus(Qt::OtherFocusReason);
}

LoginDialog::~LoginDialog() = default;

QString LoginDialog::texto(int n) const
{
    return p_.session.texto(n);
}

bool LoginDialog::SeleccionaCurso(const QString& title)
{
    dbf::Table& cursos = p_.tables.cursos();
    const QString wanted = value::rtrim(title);
    // This moves the current record of cursos. The lines below read the password flag, number and
    // title from it, and so do CargaPermitidos, ChecaContrase2 and Ingresar later on.
    cursos.locate([&] { return cursos.text(QStringLiteral("cTitulo")) == wanted; });

    c_.course->setCurrentIndex(c_.course->findText(wanted));
    c_.courseCaption->setText(wanted);
    c_.users->setEnabled(true);
    c_.enter->setEnabled(true);
    c_.passwordLabel->setEnabled(true);
    // In a course without passwords the field stays disabled, focusFirstInput goes to the enter
    // button instead, and ChecaContrase2 skips its password block.
    c_.password->setEnabled(cursos.logical(QStringLiteral("lContrase")));

    value::XArray& v = p_.session.aVariables;
    v[6] = cursos.integer(QStringLiteral("nCurso"));
    p_.session.V_nCURSO_ANT = v[6].toInt();
    v[7] = cursos.text(QStringLiteral("cTitulo"));
    return true;
}

bool LoginDialog::CargaPermitidos()
{
    const int course = p_.tables.cursos().integer(QStringLiteral("nCurso"));
    dbf::Table& permisos = p_.tables.permisos();
    p_.session.aPermitidos.clear();
    c_.users->clear();
    // Walks the whole of permisos and keeps the rows of this course. The list and aPermitidos are
    // filled side by side in table order, which lets preselect ask aPermitidos whether a student
    // is enrolled. The walk leaves permisos at its end.
    for (permisos.goTop(); !permisos.eof(); permisos.skip()) {
        if (permisos.integer(QStringLiteral("nCurso")) != course)
            continue;
        const QString name = permisos.text(QStringLiteral("cUsuario"));
        p_.session.aPermitidos << name;
        c_.users->addItem(name);
    }
    // After a reload nobody is chosen, so the placeholder shows until a name is picked or set.
    c_.users->setCurrentIndex(-1);
    c_.users->setPlaceholderText(texto(32));
    return true;
}

bool LoginDialog::SeleccionaUsuario(const QString& name)
{
    dbf::Table& alumnos = p_.tables.alumnos();
    const QString wanted = value::rtrim(name);
    // Moves alumnos so that the caption can show the full name. The check at the enter button does
    // not lean on this position; it locates the student again from the text of the list.
    alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == wanted; });
    c_.nameCaption->setText(displayName(alumnos));
    return true;
}

bool LoginDialog::ChecaContrase2()
{
    Session& s = p_.session;
    // Cleared before the first return, so that supervisor rights from an earlier entry do not pass
    // to this one, whichever way the check ends.
    s.lSupervisor = false;
    const QString name = value::rtrim(c_.users->currentText());
    // A refusal is written into the password field itself, so its text must count as nothing
    // typed; otherwise a second press of the button would test the message as a password.
    const QString typed = ui::holdsMessage(c_.password) ? QString() : value::rtrim(c_.password->text());
    if (name.isEmpty())
        return false;
    dbf::Table& alumnos = p_.tables.alumnos();
    if (!alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == name; }))
        return false;

    if (p_.tables.cursos().logical(QStringLiteral("lContrase"))) {
        if (typed.isEmpty()) {
            refusePassword();
            return false;
        }
        const QString& supervisorHash = p_.settings.supervisorHash;
        // With no supervisor hash in the settings this way in is closed. Blanks are cut at both
        // ends here but just at the end for the student: "  abc " is tried as "abc" against the
        // supervisor's hash and as "  abc" against the student's.
        const bool supervisor = !supervisorHash.isEmpty() && verifyPassword(supervisorHash, typed.trimmed());
        const QString stored = alumnos.text(QStringLiteral("cContrase"));
        if (stored.isEmpty()) {
            // The first entry sets the password; the supervisor's is never
            // given to a student.
            if (!supervisor) {
                p_.lockRecordOrQuit(alumnos, QStringLiteral("Alumnos"), window_.get());
                // The table receives a hash, not the text. Trailing blanks were cut before
                // hashing, and later entries are cut the same way before they are compared.
                alumnos.set(QStringLiteral("cContrase"), hashPassword(typed));
                alumnos.unlock();
            }
        } else if (supervisor) {
            // Tested before the student's own password, so the supervisor gets in without matching
            // the stored hash, which stays as it is.
            s.lSupervisor = true;
        } else if (!verifyPassword(stored, typed)) {
            refusePassword();
            return false;
        }
    }

    // Reached after the checks have passed, so a refused entry leaves these slots as they were.
    value::XArray& v = s.aVariables;
    v[3] = alumnos.integer(QStringLiteral("nUsuario"));
    v[4] = alumnos.text(QStringLiteral("cUsuario"));
    v[5] = displayName(alumnos);
    v[12] = QStringLiteral(" ");
    // Read after the possible first-time set above, so a student who has just given himself a
    // password counts as having one.
    s.studentHasPassword = !alumnos.text(QStringLiteral("cContrase")).isEmpty();
    return true;
}

// Serves both the empty field and the wrong password.
void LoginDialog::refusePassword()
{
    // Shown in plain letters while it stands; the first key replaces it and masks again.
    QLineEdit* field = c_.password;
    ui::writeMessage(field, texto(35));
    field->setSelection(0, kMarked);
    window_->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}

void LoginDialog::clearPassword()
{
    c_.password->clear();
}

void LoginDialog::enterPressed()
{
    if (ChecaContrase2())
        Ingresar();
}

bool LoginDialog::Ingresar()
{
    // From here on alumnos must stand on the student that ChecaContrase2 located and cursos on the
    // course chosen in the list.
    CreaAcumulados(p_);
    Session& s = p_.session;
    value::XArray& v = s.aVariables;
    takeStudent(p_);
    const dbf::Table& cursos = p_.tables.cursos();
    v[22] = cursos.text(QStringLiteral("cTiempoMax"));
    v[23] = cursos.text(QStringLiteral("cTiempoMin"));
    // Emptied before the hook runs, so the typed password does not remain in the field while the
    // course is open.
    clearPassword();
    // Keeps the number of the course entered, taken from slot 6 before the hook gets control.
    s.nCursoInicial = v[6].toInt();
    if (p_.hooks.V1)
        p_.hooks.V1(p_);
    return true;
}

bool LoginDialog::UsuNue()
{
    DESACTIVAV3();
    // Without a hook, or when it returns false, nothing counts as saved, and the method ends after
    // the controls are enabled again.
    const bool saved = p_.hooks.V5 && p_.hooks.V5(p_, 0);
    ACTIVAV3();
    // What he typed as his password a moment ago, held in memory only (the
    // table has its hash); the session keeps none.
    const QString typed = std::exchange(p_.session.typedPassword, QString());
    dbf::Table& alumnos = p_.tables.alumnos();
    // A saved registration is expected to leave alumnos on the new student's record, from which
    // his number and login name are read.
    if (!saved || alumnos.eof())
        return true;

    const int student = alumnos.integer(QStringLiteral("nUsuario"));
    const QString login = alumnos.text(QStringLiteral("cUsuario"));
    dbf::Table& cursos = p_.tables.cursos();
    dbf::Table& permisos = p_.tables.permisos();
    {
        // The loop moves cursos through the whole table. The guard puts the chosen course's record
        // back when this block ends, which has to happen before CargaPermitidos reads the course
        // number.
        const dbf::KeepRecord chosen(cursos);
        for (cursos.goTop(); !cursos.eof(); cursos.skip()) {
            // The lock is taken and given back once per course: with three courses, three rows are
            // appended under three separate locks, with the same student in each.
            p_.lockTableOrQuit(permisos, QStringLiteral("Permisos"), window_.get());
            permisos.append();
            permisos.set(QStringLiteral("nCurso"), cursos.integer(QStringLiteral("nCurso")));
            permisos.set(QStringLiteral("nUsuario"), student);
            permisos.set(QStringLiteral("cUsuario"), login);
            permisos.unlock();
        }
    }
    CargaPermitidos();

    const value::XArray& v = p_.session.aVariables;
    // A name missing from the reloaded list gives -1, which leaves no user chosen.
    if (!v[4].isEmpty())
        c_.users->setCurrentIndex(c_.users->findText(value::rtrim(v[4].toText())));
    // The masked field takes his password, so that he enters at once.
    if (c_.password->isEnabled() && !typed.isEmpty()) {
        c_.password->clear(); // a refusal message first
        c_.password->setText(typed);
    }
    if (!v[5].isEmpty())
        c_.nameCaption->setText(v[5].toText());
    p_.session.studentHasPassword = !alumnos.text(QStringLiteral("cContrase")).isEmpty();
    if (p_.session.studentHasPassword && c_.password->isEnabled())
        c_.password->setFocus(Qt::OtherFocusReason);
    return true;
}

void LoginDialog::setControlsEnabled(bool on)
{
    // "Ayuda", "Usuario nuevo" and "Salir" are not among these controls and keep their state.
    for (QWidget* w : std::initializer_list<QWidget*> {
             c_.course, c_.courseCaption, c_.users, c_.password, c_.enter, c_.passwordLabel, c_.nameCaption })
        w->setEnabled(on);
}

bool LoginDialog::ACTIVAV3()
{
    setControlsEnabled(true);
    // Must follow the general switch, which has just enabled the password field even for a course
    // that uses no passwords.
    c_.password->setEnabled(p_.tables.cursos().logical(QStringLiteral("lContrase")));
    return true;
}

bool LoginDialog::DESACTIVAV3()
{
    setControlsEnabled(false);
    return true;
}

void LoginDialog::preselect()
{
    const dbf::Table& cursos = p_.tables.cursos();
    const dbf::Table& alumnos = p_.tables.alumnos();
    // A title missing from the list, such as a practice course filtered out by the constructor,
    // ends here with the dialog unchanged.
    if (cursos.eof() || c_.course->findText(cursos.text(QStringLiteral("cTitulo"))) < 0)
        return;
    SeleccionaCurso(cursos.text(QStringLiteral("cTitulo")));
    CargaPermitidos();
    const QString login = alumnos.text(QStringLiteral("cUsuario"));
    // Asked after CargaPermitidos, which has just refilled aPermitidos for this course. If the
    // student is not enrolled, the course stays chosen and the focus goes to the user list.
    if (!alumnos.eof() && p_.session.aPermitidos.contains(login)) {
        c_.users->setCurrentIndex(c_.users->findText(login));
        c_.nameCaption->setText(displayName(alumnos));
    }
    focusFirstInput();
}

bool LoginDialog::run()
{
    // Reset for each run. The result is true however the loop ends, so it is this flag that tells
    // whether "Salir" was pressed.
    lCancelar = false;
    window_->exec();
    return true;
}

} // namespace app

/*
 * Shows the enrolment window and, once it ends through the enrol button, writes the enrolment. The
 * constructor copies the course's settings, sizes the window by them, builds the rows and fills
 * the student list. The handlers work on the numbered controls in aCamposV4_: in a course with a
 * key, ValidaClave must accept it before the dependent fields open and enrolPressed goes on.
 * ChecaContrase1 then decides whether the window may end as Enrolled, and only after that does run
 * call enrol, which appends to permisos and sets the session's limits.
 */
#include "records/enrolment_window.h"

#include "app/passwords.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/dbf/guards.h"
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"
#include "platform/value/format.h"
#include "records/registration_checks.h"
#include "records/registration_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace records {

namespace {

using app::guarded;
using ui::Box;
using ui::Colour;
using ui::Control;

constexpr int kWidth = 568;
constexpr int kFullHeight = 570;
constexpr int kTextShift = 130; // each text the course does not ask takes this from the height
constexpr int kKeyAllowance = 30; // the key row, when the course has no key
constexpr int kLowestEdge = 30;

// Dictionary texts of the window.
constexpr int kTitle = 9, kKeyLabel = 10, kValidate = 11, kDescription = 12, kUser = 13, kPassword = 5,
              kNewStudent = 14, kRequirements = 16, kExpectations = 18, kEnrol = 20, kCancel = 8,
              kWrongKey = 33, kWrongPassword = 35;
constexpr int kKeySelection = 21, kPasswordSelection = 18, kInputLength = 20;
const QString kEnrolled = QStringLiteral("** YA ESTÁ REGISTRADO **");

const QString kBold = QStringLiteral("12.Arial Bold");
const QString kText = QStringLiteral("12.Arial");
const QString kSmall = QStringLiteral("10.Arial");

enum Ending { Enrolled = 1, Cancelled = 2 };

bool blank(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

// What the window reads of the current course.
struct CourseSettings {
    int number = 0;
    bool key = false, passwords = false, requirements = false, expectations = false;
    QString clave, descrip, titulo;

    // Reads cursos where it stands now and keeps copies, so the layout, the key and the checks go
    // by the same settings as long as the window lives.
    explicit CourseSettings(const dbf::Table& cursos)
        : number(cursos.integer(QStringLiteral("nCurso")))
        , key(cursos.logical(QStringLiteral("lClave")))
        , passwords(cursos.logical(QStringLiteral("lContrase")))
        , requirements(cursos.logical(QStringLiteral("lRequi")))
        , expectations(cursos.logical(QStringLiteral("lExpec")))
        , clave(cursos.text(QStringLiteral("cClave")))
        , descrip(cursos.text(QStringLiteral("cDescrip")))
        , titulo(cursos.text(QStringLiteral("cTitulo")))
    { }
    int shift() const { return (requirements ? 0 : kTextShift) + (expectations ? 0 : kTextShift); }
    // With a key and both texts 570; with one text and no key 570 - 130 - 30 = 410; with neither
    // text nor key 280.
    int height() const { return kFullHeight - shift() - (key ? 0 : kKeyAllowance); }
};

// The requirements-and-expectations text of the enrolment.
QString requirementsText(const CourseSettings& c, const QString& requirements, const QString& expectations)
{
    // A course that asks neither text gets the single blank. Requirements left blank give way to
    // the expectations, so no empty first line is stored; "leer" and "escribir" become two lines
    // joined by CR LF.
    QString text = QStringLiteral(" ");
    if (c.requirements)
        text = requirements;
    if (c.expectations)
        text = blank(text) ? expectations : text + QStringLiteral("\r\n") + expectations;
    return text;
}

// The cast is unchecked: slots 1 and 5 are the line fields, 3, 7 and 8 the memos and 4 the list,
// as build numbers them.
QLineEdit* asEdit(QWidget* w) { return static_cast<QLineEdit*>(w); }

QPlainTextEdit* asMemo(QWidget* w) { return static_cast<QPlainTextEdit*>(w); }

class EnrolmentWindow {
public:
    EnrolmentWindow(app::Program& p, std::optional<QPoint> position, bool onlySession)
        : p_(p)
        , c_(p.tables.cursos())
        , window_(nullptr, placement(p, c_, position), texto(kTitle) + QLatin1Char(' ') + c_.titulo, style())
    {
        window_.setObjectName(QStringLiteral("oDlgV4"));
        window_.onClose([&p]() -> bool { p.AppQuit(); });
        build();
        fillUsers(onlySession);
        if (c_.key)
            slot(1)->setFocus();
    }

    // True after an enrolment, false after a cancel.
    bool run()
    {
        if (window_.exec() != Enrolled)
            return false;
        // The window has ended, but its controls live as long as this object, so enrol can still
        // read them.
        enrol();
        return true;
    }

private:
    static ui::WindowStyle style()
    {
        ui::WindowStyle s;
        s.minimiseBox = true;
        return s;
    }

    static Box placement(app::Program& p, const CourseSettings& c, std::optional<QPoint> position)
    {
        const QSize desk = ui::desktopSize();
        // Runs while window_ is being constructed, so the session learns the desktop's size before
        // the window exists.
        p.session.desktopWidth = desk.width();
        p.session.desktopHeight = desk.height();
        const int height = c.height();
        if (c.shift() == 2 * kTextShift && position)
            return { double(position->x()), double(position->y()), double(kWidth), double(height) };
        // y counts upwards from the desktop's lower edge: a desktop 1080 high puts a window of 570
        // at 255, while one 600 high would give 15 and is raised to 30.
        return { double((desk.width() - kWidth) / 2), double(std::max((desk.height() - height) / 2, kLowestEdge)),
            double(kWidth), double(height) };
    }

    QString texto(int n) const { return p_.session.texto(n); }
    // Slots count from 1, the array from 0. A slot whose row was not shown is null, so callers go
    // by the course's settings first.
    QWidget* slot(int n) const { return aCamposV4_[size_t(n - 1)]; }
    QComboBox* users() const { return static_cast<QComboBox*>(slot(4)); }
    QLineEdit* password() const { return asEdit(slot(5)); }

    static Control label(const Box& box, const QString& text, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
    {
        return Control::text(box, text).withFont(kBold).withColours(Colour::Default, Colour::White).aligned(a);
    }

    void build()
    {
        // Boxes count from the window's lower edge, so leaving out a text lowers what stands above
        // it. Without requirements, s = 130 and the student group moves from 304 to 174, just
        // above the expectations, which end at 44 + 124 = 168. Without expectations the
        // requirements group itself moves from 174 to 44. The expectations stand lowest and need
        // no shift.
        const double s = c_.shift();
        // In a course with a key these controls start disabled until ValidaClave opens them;
        // without a key they are usable at once.
        const unsigned pending = c_.key ? unsigned(ui::Disabled) : 0u;
        struct Row {
            bool shown;
            Control control;
            int slot = 0;
        };
        const auto act = [this](void (EnrolmentWindow::*f)()) {
            return [this, f] { guarded([&] { (this->*f)(); }); };
        };
        // The description stays empty while a key is pending, and ValidaClave fills it in. The
        // password field is disabled as well when the course uses no passwords, whatever the key.
        const std::vector<Row> rows {
            { c_.key, label({ 24, 506 - s, 160, 20 }, texto(kKeyLabel)) },
            { c_.key, Control::edit({ 184, 506 - s, 120, 20 }).withOptions(ui::Masked), 1 },
            { c_.key, Control::button({ 320, 504 - s, 216, 24 }, texto(kValidate)).withFont(kText).onClick(
                          act(&EnrolmentWindow::ValidaClave)),
                2 },
            { true, Control::group({ 8, 386 - s, 544, 116 }) },
            { true, label({ 176, 475 - s, 216, 16 }, texto(kDescription), Qt::AlignCenter) },
            { true,
                Control::memo({ 24, 402 - s, 512, 72 }, c_.key ? QString() : c_.descrip)
                    .withFont(kText)
                    .withOptions(ui::ReadOnly | ui::Wrap | pending),
                3 },
            { true, Control::group({ 8, 304 - s, 544, 76 }) },
            { true, label({ 24, 344 - s, 76, 20 }, texto(kUser)) },
            { true, Control::combo({ 104, 236 - s, 200, 128 }).withFont(kSmall).withOptions(pending), 4 },
            { true, label({ 320, 344 - s, 116, 20 }, texto(kPassword)) },
            { true,
                Control::edit({ 436, 344 - s, 100, 20 })
                    .withOptions(ui::Masked | (c_.key || !c_.passwords ? unsigned(ui::Disabled) : 0u)),
                5 },
            { true,
                Control::text({ 13, 312 - s, 534, 20 }, texto(kNewStudent))
                    .withFont(kSmall)
                    .withColours(Colour::Red, Colour::Default)
                    .aligned(Qt::AlignCenter)
                    .withOptions(pending)
                    .onClick(act(&EnrolmentWindow::InsNue)),
                6 },
            { c_.requirements, Control::group({ 8, 174 - s, 544, 124 }) },
            { c_.requirements, label({ 176, 263 - s, 216, 16 }, texto(kRequirements), Qt::AlignCenter) },
            { c_.requirements,
                Control::memo({ 24, 186 - s, 512, 72 }).withFont(kText).withOptions(ui::Wrap | pending), 7 },
            { c_.expectations, Control::group({ 8, 44, 544, 124 }) },
            { c_.expectations, label({ 28, 133, 508, 16 }, texto(kExpectations), Qt::AlignCenter) },
            { c_.expectations, Control::memo({ 24, 56, 512, 72 }).withFont(kText).withOptions(ui::Wrap | pending),
                8 },
            { true,
                Control::button({ 352, 8, 100, 24 }, texto(kEnrol))
                    .withFont(kSmall)
                    .onClick(act(&EnrolmentWindow::enrolPressed)) },
            { true,
                Control::button({ 452, 8, 100, 24 }, texto(kCancel)).withFont(kSmall).onClick([this] {
                    window_.finish(Cancelled);
                }) },
        };
        for (const Row& row : rows) {
            if (!row.shown)
                continue;
            QWidget* w = ui::build(&window_, row.control);
            if (row.slot) {
                aCamposV4_[size_t(row.slot - 1)] = w;
                w->setObjectName(QStringLiteral("aCamposV4_%1").arg(row.slot));
            }
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setMaxLength(kInputLength);
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setTabChangesFocus(true); // Tab goes on to the next field, as in the rest of the window
        }
        // Enter in the key field does what the validate button does. Without a key slot(1) is
        // null, hence the test.
        if (c_.key)
            QObject::connect(asEdit(slot(1)), &QLineEdit::returnPressed, slot(1),
                [this] { guarded([&] { TECLADO(13); }); });
    }

    void fillUsers(bool onlySession)
    {
        QComboBox* list = users();
        if (onlySession) {
            const QString name = value::rtrim(p_.session.aVariables[4].toText());
            list->addItem(name);
            list->setCurrentIndex(name.isEmpty() ? -1 : 0);
            return;
        }
        dbf::Table& alumnos = p_.tables.alumnos();
        const dbf::KeepRecord back(alumnos);
        alumnos.refresh();
        alumnos.forEach([&] { list->addItem(alumnos.text(QStringLiteral("cUsuario"))); });
        // A combo box selects its first item when it is filled; clearing that leaves no student
        // chosen until the user picks one.
        list->setCurrentIndex(-1);
    }

    // The fields that wait for the key, and for the registration form.
    void setDependentsEnabled(bool on)
    {
        if (c_.key)
            slot(1)->setEnabled(on);
        // Slots 7 and 8 are null when their text is not asked, so they must be skipped; slot 5
        // exists but stays disabled in a course without passwords.
        for (int n : { 3, 4, 5, 6, 7, 8 }) {
            if ((n == 5 && !c_.passwords) || (n == 7 && !c_.requirements) || (n == 8 && !c_.expectations))
                continue;
            slot(n)->setEnabled(on);
        }
    }
    void ACTIVAV4() { setDependentsEnabled(true); }
    void DESACTIVAV4() { setDependentsEnabled(false); }

    void TECLADO(int key)
    {
        if (key == 13)
            ValidaClave();
    }

    void ValidaClave()
    {
        QLineEdit* field = asEdit(slot(1));
        // A refusal still standing in the field is not a typed key. Trailing blanks and case do
        // not count, so "abc " matches a stored "ABC".
        const QString typed = ui::holdsMessage(field) ? QString() : value::rtrim(field->text()).toUpper();
        // In capitals on both sides: a key stored with a small letter must be typeable too.
        if (!ui::holdsMessage(field) && typed == value::rtrim(c_.clave).toUpper()) {
            keyAccepted_ = true;
            setDependentsEnabled(true);
            // The button is spent once the key is accepted; slot 2 is not among the dependents, so
            // nothing enables it again.
            slot(2)->setEnabled(false);
            asMemo(slot(3))->setPlainText(c_.descrip);
            users()->setFocus();
            return;
        }
        refuse(field, texto(kWrongKey), kKeySelection);
    }

    void InsNue()
    {
        DESACTIVAV4();
        // The destructor opens the fields again whichever way the method is left, be it a
        // cancelled form or an exception. This cannot open them before the key is accepted, since
        // the link that calls InsNue is disabled until then.
        struct Again {
            EnrolmentWindow& w;
            ~Again() { w.ACTIVAV4(); }
        } again { *this };
        // Inside the course session the new student is handed back, not made the session's.
        if (!V5(p_, 0))
            return;
        // V5 must leave alumnos on the new student's record, for the name is read from where the
        // table stands.
        const QString name = p_.tables.alumnos().text(QStringLiteral("cUsuario"));
        // An entry already in the list is chosen instead of added twice; names that differ in case
        // count as different.
        int entry = users()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry < 0) {
            users()->addItem(name);
            entry = users()->count() - 1;
        }
        users()->setCurrentIndex(entry);
    }

    void enrolPressed()
    {
        // The enrol button stays enabled while the key is pending, so this flag is what holds it
        // back; the click then does nothing.
        if (c_.key && !keyAccepted_)
            return;
        // finish only ends exec; the enrolment itself is written by run afterwards.
        if (ChecaContrase1())
            window_.finish(Enrolled);
    }

    // Whether the chosen student may enrol: not enrolled yet, and with his
    // own password when the course uses passwords and he has one.
    bool ChecaContrase1()
    {
        const QString name = users()->currentText();
        if (name.isEmpty())
            return false;
        dbf::Table& permisos = p_.tables.permisos();
        dbf::Table& alumnos = p_.tables.alumnos();
        const dbf::KeepRecord backPermisos(permisos), backAlumnos(alumnos);
        permisos.refresh();
        if (permisos.locate([&] {
                return permisos.integer(QStringLiteral("nCurso")) == c_.number
                    && permisos.text(QStringLiteral("cUsuario")) == name;
            })) {
            ui::writeMessage(users(), kEnrolled);
            return false;
        }
        alumnos.refresh();
        // The list was filled earlier, so a student may have gone from the table since. The
        // password is read from the record found here.
        if (!alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == name; }))
            return false;
        const QString stored = alumnos.text(QStringLiteral("cContrase"));
        if (c_.passwords && !stored.isEmpty()) {
            // A message in the field counts as nothing typed, and an empty entry is refused before
            // verifyPassword is asked.
            const QString typed = ui::holdsMessage(password()) ? QString() : value::rtrim(password()->text());
            if (typed.isEmpty() || !app::verifyPassword(stored, typed)) {
                refuse(password(), texto(kWrongPassword), kPasswordSelection);
                return false;
            }
        }
        p_.session.aVariables[8] = p_.tables.cursos().get(QStringLiteral("nLimUsu"));
        return true;
    }

    void enrol()
    {
        dbf::Table& alumnos = p_.tables.alumnos();
        dbf::Table& permisos = p_.tables.permisos();
        const dbf::KeepRecord backAlumnos(alumnos), backPermisos(permisos);
        const QString name = value::rtrim(users()->currentText());
        // Finds the student again, because nUsuario and cUsuario are copied below from the record
        // on which alumnos stands.
        if (!alumnos.locate([&] { return alumnos.text(QStringLiteral("cUsuario")) == name; }))
            return;
        const auto typed = [this](bool asked, int n) {
            return asked ? ui::editorText(asMemo(slot(n))) : QString();
        };
        const QString texts
            = requirementsText(c_, typed(c_.requirements, 7), typed(c_.expectations, 8));
        p_.tables.workspace().select(QStringLiteral("permisos"));
        {
            // The texts were gathered beforehand, so the lock spans just the append and its four
            // fields; unlock releases it at the end of the block, before the session is written.
            p_.lockTableOrQuit(permisos, QStringLiteral("Permisos"), &window_);
            const dbf::UnlockAtEnd unlock(permisos);
            permisos.append();
            permisos.set(QStringLiteral("nCurso"), c_.number);
            permisos.set(QStringLiteral("nUsuario"), alumnos.get(QStringLiteral("nUsuario")));
            permisos.set(QStringLiteral("cUsuario"), alumnos.get(QStringLiteral("cUsuario")));
            permisos.set(QStringLiteral("mRequi"), texts);
        }
        const dbf::Table& cursos = p_.tables.cursos();
        value::XArray& v = p_.session.aVariables;
        v[8] = cursos.get(QStringLiteral("nLimUsu"));
        v[22] = cursos.text(QStringLiteral("cTiempoMax"));
        v[23] = cursos.text(QStringLiteral("cTiempoMin"));
    }

    // The order of the members counts: the constructor initialises window_ from c_ and, through
    // texto, from p_, so both must stay declared before it.
    app::Program& p_;
    const CourseSettings c_;
    ui::Window window_;
    std::array<QWidget*, 8> aCamposV4_ {};
    // Set by ValidaClave and never cleared: one accepted key serves for as long as the window is
    // open.
    bool keyAccepted_ = false;
};

} // namespace

bool V4(app::Program& p, std::optional<QPoint> position, bool onlySession)
{
    EnrolmentWindow window(p, position, onlySession);
    window.run();
    return true;
}

} // namespace records

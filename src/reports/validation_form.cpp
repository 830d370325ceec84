/*
 * Shows the form that checks a typed code and displays the figures read from it. A pure layout
 * function turns the texts into a list of controls, the Form class builds a window from that list
 * and finds its widgets again by position, and each test passes the code to Recontra and shows its
 * verdict. ContraForma runs one form to its end, after making sure that the course window's menu
 * can open more. Scripts reach it through the registered function, which maps numbered arguments
 * to texts and expected figures.
 */
#include "reports/validation_form.h"

#include "app/program.h"
#include "course/course_window.h"
#include "platform/ui/fonts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menus.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace reports {

namespace {

using ui::Colour;
using ui::Control;

const QString kItem = QStringLiteral("~Validación");
// The object name by which formOpen recognises a form; the Form constructor must set the same one.
const QString kFormName = QStringLiteral("oDlgCF");

// The white box shared by the value fields and the message line; plain labels are made in
// validationLayout.
Control field(const ui::Box& box, const QString& text)
{
    return Control::text(box, text)
        .withFont(QStringLiteral("8.Arial"))
        .withColours(Colour::Default, Colour::White)
        .aligned(Qt::AlignLeft | Qt::AlignVCenter);
}

bool formOpen()
{
    // Hidden windows are passed over, so a form that has closed but still exists does not count as
    // open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kFormName && w->isVisible())
            return true;
    return false;
}

// The item "~Validación" at the end of the open course window's "~Ayuda",
// once per window: it opens the form with the menu's texts.
void addMenuItem(app::Program& p)
{
    course::WindowState* st = course::openWindowState(p);
    QMenu* menu = st ? st->aMenus[5].data() : nullptr;
    if (!menu)
        return;
    // The menu is searched for the caption as mnemonicText gives it, not for kItem with its "~".
    const QString caption = ui::mnemonicText(kItem);
    for (const QAction* a : menu->actions())
        if (a->text() == caption)
            return;
    ui::MenuItem item { kItem, {}, {}, true };
    item.action = [&p] {
        // Inside an open form the course window's action is still running:
        // the further form opens in front of it.
        if (formOpen()) {
            ContraForma(p, menuValidationTexts());
            return;
        }
        // The window is looked up again at each click instead of keeping st, which may no longer
        // be the open window by then.
        if (course::WindowState* now = course::openWindowState(p))
            course::runAction(*now, [&p] { ContraForma(p, menuValidationTexts()); });
    };
    ui::addItems(menu, { item });
}

// One open form: its controls and its state.
class Form {
public:
    Form(app::Program& p, const ValidationTexts& texts, const Figures& expected)
        : expected_(expected)
    {
        const ValidationLayout l = validationLayout(texts);
        const QSize desk = ui::desktopSize();
        ui::WindowStyle style;
        style.taskBar = false;
        style.icon = false;
        window_ = std::make_unique<ui::Window>(p.oDlgV1,
            ui::Box { (desk.width() - l.width) / 2, (desk.height() - l.height) / 2, l.width, l.height },
            texts.title, style);
        window_->setObjectName(kFormName);
        window_->setFont(ui::font(QStringLiteral("8.Arial")));
        // A copy, because the click handlers have to be attached before build makes the widgets.
        // The positions used here and below follow validationLayout: 1 is the code field, 2 the
        // test button, the last "Aceptar" and the one before it the message line. The casts are
        // not checked at run time, so a change of order there must be made here too.
        std::vector<Control> controls = l.controls;
        controls[2].onClick([this] { test(); });
        controls.back().onClick([this] { window_->finish(); });
        const std::vector<QWidget*> made = ui::build(window_.get(), controls);
        code_ = static_cast<QLineEdit*>(made[1]);
        code_->setObjectName(QStringLiteral("codigo"));
        QObject::connect(code_, &QLineEdit::returnPressed, window_.get(), [this] { TecladoClave(Qt::Key_Return); });
        oXbpM_ = static_cast<QLabel*>(made[made.size() - 2]);
        oXbpM_->setObjectName(QStringLiteral("mensaje"));
        // A row left out has -1 in valueField, and its pointer stays null for test to skip.
        for (int i = 0; i < 5; ++i)
            if (l.valueField[size_t(i)] >= 0) {
                aCpos_[size_t(i)] = static_cast<QLabel*>(made[size_t(l.valueField[size_t(i)])]);
                aCpos_[size_t(i)]->setObjectName(QStringLiteral("cifra%1").arg(i + 1));
            }
        code_->setFocus();
    }

    bool run()
    {
        window_->exec(ui::Behind::Live);
        return lValida_;
    }

    // The code field's keys: Enter tests the code, the others do nothing.
    void TecladoClave(int key)
    {
        // returnPressed comes from both Enter keys, and the constructor passes Key_Return for
        // either.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            test();
    }

private:
    // The code as the field holds it, blanks and letter case as typed.
    void test()
    {
        const Verdict v = Recontra(code_->text(), expected_);
        oXbpM_->setText(v.message);
        // Stops at the shorter of the two lists. Figure 1 goes to the first field, and figures
        // whose row was left out are not shown.
        for (size_t i = 0; i < v.figures.size() && i < aCpos_.size(); ++i)
            if (aCpos_[i])
                aCpos_[i]->setText(figureText(v.figures[i]));
        // Each test replaces the result of the one before, so a wrong code typed after a right one
        // makes run return false.
        lValida_ = v.valid;
    }

    Figures expected_;
    // Owns the window; the pointers below only refer to controls built in it.
    std::unique_ptr<ui::Window> window_;
    QLineEdit* code_ = nullptr;
    QLabel* oXbpM_ = nullptr; // the message line
    std::array<QLabel*, 5> aCpos_ {}; // value fields by figure; null for a row left out
    bool lValida_ = false;
};

} // namespace

ValidationTexts menuValidationTexts()
{
    // All five labels are given, so this form has its full height: 122 + 36 × 5 = 302.
    return { QStringLiteral("Validación de datos"), QStringLiteral("Cifra de control"), QStringLiteral("Validar"),
        { QStringLiteral("Evaluaciones"), QStringLiteral("Mejor velocidad"), QStringLiteral("Promedio de velocidad"),
            QStringLiteral("Mejor asimilación"), QStringLiteral("Promedio asimilación") } };
}

ValidationLayout validationLayout(const ValidationTexts& texts)
{
    ValidationLayout l;
    l.rows = 0;
    // The last label given sets the count, not how many there are: labels 1 and 3 alone give 3
    // rows, with a gap where row 2 would be.
    for (int i = 0; i < 5; ++i)
        if (texts.labels[size_t(i)])
            l.rows = i + 1;
    // Heights are measured from the bottom edge, so taking u away moves a control down. With 3
    // rows u is 72, the height 230, the code row at 162 and the first figure at 121. The last row
    // always lands at 49, just above the message line.
    const double u = 36.0 * (5 - l.rows);
    l.height = l.rows == 0 ? 120 : 122 + 36.0 * l.rows;
    const auto plain = [](const ui::Box& box, const QString& text) {
        return Control::text(box, text).aligned(Qt::AlignLeft | Qt::AlignVCenter);
    };
    std::vector<Control>& c = l.controls;
    c.push_back(plain({ 12, 234 - u, 90, 24 }, texts.codeLabel));
    c.push_back(Control::edit({ 130, 234 - u, 96, 24 }).withOptions(ui::NoTabStop));
    c.push_back(Control::button({ 234, 234 - u, 60, 24 }, texts.button).withOptions(ui::NoTabStop));
    // The frame shifts the positions of all later controls by one, which is why valueField is
    // recorded below and not computed. It ends 3 units under the code row: with 3 rows, 42 + 117 =
    // 159 against 162.
    if (texts.labels[0])
        c.push_back(Control::group({ 6, 42, 288, 9 + 36.0 * l.rows }));
    for (int i = 0; i < 5; ++i) {
        if (!texts.labels[size_t(i)])
            continue;
        const double y = 193 - 36.0 * i - u;
        c.push_back(plain({ 12, y, 130, 24 }, *texts.labels[size_t(i)]));
        // Taken after the label is added and before the field is, so it is the field's own
        // position: 5 for figure 1, then 7, 9, 11 and 13 when all rows are given.
        l.valueField[size_t(i)] = int(c.size());
        c.push_back(field({ 130, y, 152, 24 }, QStringLiteral(" ")));
    }
    // The message line and "Aceptar" must stay the last two controls, in this order, since Form
    // finds them from the end.
    c.push_back(field({ 12, 8, 212, 24 }, QStringLiteral(" Llena el campo y haz clic en <") + texts.button + QStringLiteral(">.")));
    c.push_back(Control::button({ 234, 8, 60, 24 }, QStringLiteral("Aceptar")).withOptions(ui::NoTabStop));
    return l;
}

bool ContraForma(app::Program& p, const ValidationTexts& texts, const Figures& expected)
{
    // Comes before the form runs, so that the menu item is already there while this form is open.
    addMenuItem(p);
    Form form(p, texts, expected);
    return form.run();
}

void registerValidation(app::Program& p)
{
    using value::Type;
    // The order is the argument numbering read below: 1 the owner, 2 to 4 the texts, 5 to 9 the
    // labels, 10 to 14 the figures.
    std::vector<eval::Param> params { { QStringLiteral("oDlgV1") },
        { QStringLiteral("cTitulo"), Type::Text, eval::Param::Required },
        { QStringLiteral("cEtiqueta"), Type::Text, eval::Param::Required },
        { QStringLiteral("cBoton"), Type::Text, eval::Param::Required } };
    for (int i = 1; i <= 5; ++i)
        params.push_back({ QStringLiteral("cCampo%1").arg(i), Type::Text });
    for (int i = 1; i <= 5; ++i)
        params.push_back({ QStringLiteral("dc%1").arg(i), Type::Number });
    p.registry.addFunction(QStringLiteral("ContraForma"), params, [&p](const eval::Args& a) {
        ValidationTexts texts { a.text(2), a.text(3), a.text(4), {} };
        Figures expected;
        // For i = 2 the label is argument 7 and the figure argument 12. An argument not given
        // leaves its entry unset, whereas an empty label that is given still makes a row.
        for (int i = 0; i < 5; ++i) {
            if (a.isGiven(5 + i))
                texts.labels[size_t(i)] = a.text(5 + i);
            if (a.isGiven(10 + i))
                expected[size_t(i)] = a.number(10 + i);
        }
        return value::Value(ContraForma(p, texts, expected));
    });
    // Only so that the texts naming the owner parse: the owner is always the
    // open course window.
    p.registry.addVariable(QStringLiteral("oDlgV1"), [] { return value::Value(); });
}

} // namespace reports

// Windows built from data: controls, pictures that react to clicks, menus.
#include "platform/ui/builder.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/menus.h"
#include "platform/ui/pictures.h"
#include "platform/ui/window.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using ui::Colour;
using ui::Control;

// The widgets come back in the order of the layout, and everything below finds them by position. A
// control added in the middle of the list shifts the indices after it.
TEST(Builder, MakesTheControlsOfALayoutInOrder)
{
    ui::Window window(nullptr, {0, 0, 500, 300}, QStringLiteral("Controles"));
    // Each counter belongs to one control, so a click that reached the wrong widget would show up
    // in another count.
    int pressed = 0, clicked = 0, ticked = 0;
    const std::vector<Control> layout{
        Control::text({10, 250, 480, 20}, QStringLiteral("Título"))
            .withFont(QStringLiteral("16.Arial Bold"))
            .withColours(Colour::Yellow, Colour::DarkBlue)
            .aligned(Qt::AlignCenter),
        Control::button({10, 10, 100, 25}, QStringLiteral("Aceptar")).onClick([&] { ++pressed; }),
        Control::image({400, 10, 70, 70}, 1372).onClick([&] { ++clicked; }),
        Control::pictureButton({150, 10, 101, 41}, 85),
        Control::edit({10, 100, 200, 24}, QStringLiteral("clave")).withOptions(ui::Masked | ui::NoTabStop),
        Control::memo({10, 130, 300, 60}, QStringLiteral("texto")).withOptions(ui::Wrap | ui::ReadOnly | ui::Hidden),
        Control::check({300, 100, 12, 24}).onClick([&] { ++ticked; }),
    };
    const std::vector<QWidget*> made = ui::build(&window, layout);
    // Stops the test here on a mismatch, since the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(made.size(), layout.size());
    window.show();
    // The simulated clicks further down need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* title = qobject_cast<QLabel*>(made[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Título"));
    EXPECT_EQ(title->font().pixelSize(), ui::font(QStringLiteral("16.Arial Bold")).pixelSize());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), ui::colour(Colour::Yellow));
    EXPECT_EQ(title->palette().color(QPalette::Window), ui::colour(Colour::DarkBlue));
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    // Reading the box back must give the layout's own numbers for every kind of control, the
    // hidden memo included.
    for (size_t i = 0; i < layout.size(); ++i)
        EXPECT_EQ(ui::placedBox(made[i]), layout[i].box) << "control " << i;

    testsupport::clickAsUser(made[1]);
    EXPECT_EQ(pressed, 1);
    // A picture is not a button, so the hand cursor is what tells the user that it reacts. It
    // comes with the action given to onClick.
    EXPECT_EQ(made[2]->cursor().shape(), Qt::PointingHandCursor);
    testsupport::clickAsUser(made[2]);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(made[0]->cursor().shape(), Qt::ArrowCursor) << "only what reacts shows the hand";

    auto* big = dynamic_cast<ui::PictureButton*>(made[3]);
    ASSERT_NE(big, nullptr);
    // Swaps the picture on the finished widget, from 85 to 86; the number and the icon must both
    // follow.
    ui::setPicture(big, 86);
    EXPECT_EQ(big->pictureNumber(), 86);
    EXPECT_FALSE(big->icon().isNull());

    auto* key = qobject_cast<QLineEdit*>(made[4]);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    // NoTabStop takes the field out of the Tab order but still lets a mouse click give it the
    // focus.
    EXPECT_EQ(key->focusPolicy(), Qt::ClickFocus);
    auto* memo = qobject_cast<QPlainTextEdit*>(made[5]);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Showing a window also shows its children unless they were hidden explicitly, so Hidden has
    // to survive the show call above.
    EXPECT_FALSE(memo->isVisible());

    auto* tick = qobject_cast<QCheckBox*>(made[6]);
    ASSERT_NE(tick, nullptr);
    testsupport::clickAsUser(tick);
    EXPECT_TRUE(tick->isChecked());
    testsupport::clickAsUser(tick);
    EXPECT_FALSE(tick->isChecked());
    EXPECT_EQ(ticked, 2) << "ticking and clearing both run its action";
    // setChecked emits toggled but not clicked. An action tied to toggled would run here and bring
    // the count to 3.
    tick->setChecked(true);
    EXPECT_EQ(ticked, 2) << "the program's own change runs nothing";
}

// The box in a layout covers the entry and its open list together. The widget takes only the
// entry's height at the top, and the remainder decides how many items the list shows at once.
TEST(Builder, AComboBoxStandsAtTheTopOfItsBoxWithNothingChosen)
{
    ui::Window window(nullptr, {0, 0, 500, 300}, QStringLiteral("Lista"));
    struct Case {
        ui::Box box;
        const char* prompt;
        int visibleItems; // at least, in the rest of the box
    };
    const Case cases[] = {
        {{50, 51, 88, 76}, "Elija", 1},
        {{236, 160, 296, 112}, "Elige un curso", 3},
    };
    for (const Case& c : cases) {
        const QString prompt = QString::fromUtf8(c.prompt);
        QWidget* made
            = ui::build(&window, Control::combo(c.box, prompt).withFont(QStringLiteral("10.Arial")));
        auto* combo = qobject_cast<QComboBox*>(made);
        ASSERT_NE(combo, nullptr) << c.prompt;
        EXPECT_FALSE(combo->isEditable()) << c.prompt;
        EXPECT_EQ(combo->placeholderText(), prompt);
        EXPECT_EQ(combo->currentIndex(), -1) << c.prompt;
        // A QComboBox without a placeholder selects its first entry as soon as it is filled. Here
        // the index must stay at -1, so that the prompt remains visible until the user chooses.
        combo->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
        EXPECT_EQ(combo->currentIndex(), -1) << c.prompt;
        const ui::Box box = ui::placedBox(combo);
        // Boxes count y from the bottom, so equal sums of y and h mean equal top edges. For the
        // first case the top is 51 + 76 = 127; an entry 25 high would then have y 102.
        EXPECT_EQ(box.y + box.h, c.box.y + c.box.h)
            << c.prompt << ": the entry at the top; the rest of the box is the list's";
        // The height comes from the widget's own size hint, which depends on the font, and not
        // from the layout.
        EXPECT_EQ(box.h, combo->sizeHint().height()) << c.prompt;
        EXPECT_GT(box.h, 10) << c.prompt;
        EXPECT_LT(box.h, c.box.h) << c.prompt;
        EXPECT_EQ(box.x, c.box.x) << c.prompt;
        EXPECT_EQ(box.w, c.box.w) << c.prompt;
        EXPECT_GE(combo->maxVisibleItems(), c.visibleItems)
            << c.prompt << ": the rest of the box holds the list";

        // On a combo box a message takes the place of the prompt. Nothing may become selected by
        // it, or the message could be taken for a choice.
        ui::writeMessage(combo, QStringLiteral("**Elija**"));
        EXPECT_EQ(combo->placeholderText(), QStringLiteral("**Elija**"));
        EXPECT_EQ(combo->currentIndex(), -1) << c.prompt;
    }
}

// A message sits in the field as its text until the first edit, which must remove all of it and
// keep just what was put in. The field is masked, so it must also switch to readable for the
// message and back to masked afterwards.
TEST(FieldMessage, ReadsPlainlyAndGoesWholeWithWhatTheStudentPutsIn)
{
    QLineEdit field;
    field.setEchoMode(QLineEdit::Password);
    const QString message = QStringLiteral("**Requerido**");
    struct Case {
        const char* what;
        std::function<void()> edit;
        QString after;
    };
    // The edits arrive by different routes: key events, typed text and direct insertion. Backspace
    // adds nothing, so it leaves the field empty instead of a message one character short.
    const Case cases[] = {
        {"a key at the end", [&] { QTest::keyClick(&field, Qt::Key_X); }, QStringLiteral("x")},
        {"a letter with an accent", [&] { testsupport::typeText(&field, QStringLiteral("ñ")); }, QStringLiteral("ñ")},
        {"backspace", [&] { QTest::keyClick(&field, Qt::Key_Backspace); }, QString()},
        {"a text put in by the mouse", [&] { field.insert(QStringLiteral("ab")); }, QStringLiteral("ab")},
        {"a text put in the middle", [&] {
             // Position 4 is just after "**Re", so a plain insertion would give "**Recdquerido**".
             // Only "cd" may remain.
             field.setCursorPosition(4);
             field.insert(QStringLiteral("cd"));
         }, QStringLiteral("cd")},
    };
    for (const Case& c : cases) {
        // The same field serves all cases: each message replaces what the case before left, which
        // also shows that masking can be lifted and restored repeatedly.
        ui::writeMessage(&field, message);
        EXPECT_EQ(field.text(), message) << c.what;
        EXPECT_EQ(field.echoMode(), QLineEdit::Normal) << c.what;
        EXPECT_TRUE(ui::holdsMessage(&field)) << c.what;
        c.edit();
        EXPECT_EQ(field.text(), c.after) << c.what;
        EXPECT_EQ(field.echoMode(), QLineEdit::Password) << c.what << ": masked again";
        EXPECT_FALSE(ui::holdsMessage(&field)) << c.what;
    }
    QLineEdit plain;
    EXPECT_FALSE(ui::holdsMessage(&plain));
    ui::writeMessage(&plain, message);
    // setText is how the program itself changes a field. The new text still begins with the
    // message, so recognising a message by its beginning would wrongly report one here.
    plain.setText(message + QStringLiteral("!")); // the program's own text
    EXPECT_FALSE(ui::holdsMessage(&plain));
    // This field was never masked, so ending the message must not mask it.
    EXPECT_EQ(plain.echoMode(), QLineEdit::Normal);
}

// A message too wide for its field is drawn in a font that fits. That font belongs to the message
// alone and must go with it.
TEST(FieldMessage, AMessageWiderThanItsFieldIsShownWholeAndTheTypingInTheFieldsOwnFont)
{
    // A form's narrow fields, as the student registration has them: in the
    // platform's default font and in one of the program's.
    struct Case {
        const char* font; // empty: the platform's default
        const char* message;
        int width;
    };
    const Case cases[] = {
        { "", "** Duplicado **", 93 },
        { "12.Arial", "** Duplicado **", 93 },
        { "12.Arial", "**Clave inválida**", 88 },
    };
    for (const Case& c : cases) {
        QLineEdit field;
        // The first case skips this and keeps the font Qt gives a new field, so the fitting is
        // tried on that one too.
        if (*c.font)
            field.setFont(ui::font(QString::fromUtf8(c.font)));
        field.resize(c.width, 20);
        // Taken before the message is written, because writing it may change the field's font.
        const QFont madeWith = field.font();
        ui::writeMessage(&field, QString::fromUtf8(c.message));
        // The text must stay 8 pixels narrower than the field: for a width of 93 that allows at
        // most 85.
        EXPECT_LE(QFontMetrics(field.font()).horizontalAdvance(field.text()), field.width() - 8) << c.message;
        // A line edit scrolls to keep its cursor in view, so a cursor at the end could push the
        // start of the message out of sight.
        EXPECT_EQ(field.cursorPosition(), 0) << c.message;
        QTest::keyClick(&field, Qt::Key_X);
        EXPECT_EQ(field.text(), QStringLiteral("x"));
        EXPECT_EQ(field.font(), madeWith) << c.message << ": the student types in the field's own font";
    }
}

// A tilde before a character becomes Qt's ampersand. An ampersand already in the caption is
// doubled so that Qt draws it instead of taking it as a mnemonic, and a tilde at the very end has
// nothing to mark and stays as text.
TEST(Menus, TheTildeMarksTheMnemonic)
{
    const std::pair<const char*, const char*> cases[] = {
        {"~Archivos", "&Archivos"},
        {"~Ir a", "&Ir a"},
        {"Concentrado por ~ejercicio", "Concentrado por &ejercicio"},
        {"Pérdidas & ganancias", "Pérdidas && ganancias"},
        {"Sin marca", "Sin marca"},
        {"Al final~", "Al final~"},
    };
    for (const auto& [caption, qt] : cases)
        EXPECT_EQ(ui::mnemonicText(QString::fromUtf8(caption)), QString::fromUtf8(qt));
}

TEST(Menus, BuildsMenusWithSubmenusSeparatorsAndActions)
{
    QMenuBar bar;
    int runs = 0;
    // Each item gives a caption, an action and its sub-items. An empty caption makes a separator,
    // and an item with sub-items becomes a submenu.
    ui::MenuItem results{QStringLiteral("~Resultados"), {},
                         {{QStringLiteral("~Bitácora"), [&] { ++runs; }, {}},
                          {QString(), {}, {}},
                          {QStringLiteral("~Más"), {}, {{QStringLiteral("~Uno"), [&] { runs += 10; }, {}}}}}};
    QMenu* menu = ui::addMenu(&bar, results);
    EXPECT_EQ(menu->title(), QStringLiteral("&Resultados"));
    const QList<QAction*> actions = menu->actions();
    // The entries are taken by index below, so a wrong count has to end the test here. The
    // separator counts as an entry.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Bitácora"));
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    actions[0]->trigger();
    // Triggering an action runs it without opening the menu on screen.
    actions[2]->menu()->actions().at(0)->trigger();
    // The two actions add different amounts, 1 and 10, so a sum of 11 shows that each ran once; 1
    // or 10 would tell which one was missed.
    EXPECT_EQ(runs, 11);
}

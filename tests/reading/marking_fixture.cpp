/*
 * Prepares a reading exercise in which the student marks words, writes a summary and grades it,
 * and plays her part with clicks and keys. Her steps are handed over before the exercise starts,
 * since the call that runs it comes back only at its end. The controls are looked up by object
 * name under the backdrop window, and a missing one counts as a test failure. Results are then
 * read from the work files.
 */
#include "marking_fixture.h"

#include "platform/ui/geometry.h"
#include "reading/marking_exercise.h"
#include "reading/marking_field.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace markingtest {

namespace {

using testsupport::desktopSizeName;
using testsupport::expectPicture;
using testsupport::expectPlaced;
using ui::Box;

// If the exercise window is missing, the search for the control is skipped. Either gap is recorded
// as a failure under the control's name and null comes back.
template <class T> T* named(QWidget* backdrop, const char* name)
{
    QWidget* w = exerciseWindow(backdrop);
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_TRUE(c) << name;
    return c;
}

} // namespace

// The last sentence has no full stop on purpose: the field must show the text only up to the last
// one, after "Fin del texto".
const QString Markings::kText = QString::fromUtf8(
    "El bosque y el agua\r\n\r\nCada árbol saca el agua del suelo con sus raíces y la devuelve al aire por sus "
    "hojas. Cuando llueve, las copas frenan las gotas y la tierra guarda la lluvia.\r\nSin árboles, la ONU "
    "dice que el suelo se pierde. Fin del texto. Lo que sigue no se marca");
const QStringList Markings::kSummary = { QString::fromUtf8("El árbol toma el agua con sus raíces."),
    QString::fromUtf8("El bosque guarda la lluvia.") };

QWidget* exerciseWindow(QWidget* backdrop)
{
    QWidget* w = backdrop ? backdrop->findChild<QWidget*>(QStringLiteral("oDlgE1")) : nullptr;
    EXPECT_TRUE(w) << "the exercise window";
    return w;
}

reading::MarkingField* textField(QWidget* backdrop)
{
    return named<reading::MarkingField>(backdrop, "oTexto");
}

QLineEdit* listLine(QWidget* backdrop)
{
    return named<QLineEdit>(backdrop, "oClaves");
}

QComboBox* gradeBox(QWidget* backdrop)
{
    return named<QComboBox>(backdrop, "oCombo");
}

QPlainTextEdit* comparisonBox(QWidget* backdrop)
{
    return named<QPlainTextEdit>(backdrop, "oComparacion");
}

// Does nothing unless QD_SCREENSHOTS names a folder, which is created when needed.
void saveScreenshot(QWidget* backdrop, const QString& name)
{
    const QString dir = qEnvironmentVariable("QD_SCREENSHOTS");
    QWidget* window = exerciseWindow(backdrop);
    if (dir.isEmpty() || !window)
        return;
    QPixmap shot = backdrop->grab();
    QPainter painter(&shot);
    // The exercise is a window of its own, so the grab of the backdrop lacks it. It is drawn on
    // top, at its place relative to the backdrop's corner.
    painter.drawPixmap(window->geometry().topLeft() - backdrop->geometry().topLeft(), window->grab());
    painter.end();
    QDir().mkpath(dir);
    shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Occurrences count from 1: each search starts one character after the last match. With 0 no
// search is made and the assertion fails.
void clickWord(reading::MarkingField* field, const QString& word, bool doubleClick, int occurrence)
{
    const QString text = field->text();
    qsizetype index = -1;
    for (int i = 0; i < occurrence; ++i)
        index = text.indexOf(word, index + 1);
    ASSERT_GE(index, 0) << word.toStdString();
    QTextCursor c(field->document());
    // Aims at the second character, so the click falls inside the word: for "ONU" it lands on the
    // "N".
    c.setPosition(field->fieldPosition(int(index) + 1));
    field->setTextCursor(c);
    // Scrolling comes before the rectangle is read, because cursorRect depends on the scroll
    // position and a click outside the view would miss.
    field->ensureCursorVisible();
    const QRect r = field->cursorRect(c);
    const QPoint at = field->viewport()->mapTo(field->window(), QPoint(r.left() + 2, r.center().y()));
    if (doubleClick)
        QTest::mouseDClick(field->window()->windowHandle(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(field->window()->windowHandle(), Qt::LeftButton, {}, at);
}

void typeSummary(reading::MarkingField* field, const QStringList& lines)
{
    field->setFocus();
    // Return goes between the lines and not after the last, so the summary ends without an empty
    // line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        testsupport::typeText(field, lines[i]);
    }
}

// Moves from the current entry with the arrow keys, as a user would; at most one of the two loops
// runs. The box must already be enabled, since the loops end only when the keys move the choice.
void chooseGrade(QComboBox* box, const QString& grade)
{
    box->setFocus();
    const int target = box->findText(grade);
    ASSERT_GE(target, 0) << grade.toStdString();
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// The exercise record is filled in before the student enters and the readings window opens, so
// both start from this text, step and minimum score.
void Markings::SetUp()
{
    Readings::SetUp();
    setExercise(course_, 1, "mTexto", kText);
    setExercise(course_, 1, "cTipo1", "f");
    setExercise(course_, 1, "cEje1", "Marca(, , 0, .T.)");
    setExercise(course_, 1, "nPtjeMin", 50);
    setExercise(course_, 1, "cObjetivo", "Marcar las palabras clave.(00021)");
    enter(ana_, course_);
    p().session.aVariables[1] = QStringLiteral("202703021005");
    window_ = openReadings();
    // Points into the window's own state, so it is good only while window_ lives.
    st_ = &window_->state();
}

// Plays the given steps against one run of the exercise and returns what Marca returned. The
// session gets the exercise number and the minimum score first.
bool Markings::runMarca(int nOrigen, bool lPasaClaves, double minimum,
    const std::function<void(readingtest::Student&)>& steps)
{
    app::Session& s = p().session;
    s.aVariables[9] = 1;
    s.aVariables[19] = minimum;
    progress(1); // the attempts of its progress record
    readingtest::Student ana;
    steps(ana);
    const bool value = reading::Marca(p(), *st_, nOrigen, lPasaClaves);
    // A window that never appeared would leave its step waiting; without this check the run could
    // pass with nothing done.
    EXPECT_TRUE(ana.done());
    return value;
}

// The same button closes each stage: the first click ends the marking, the second ends the
// summary. It stops at the grading stage, so the caller chooses the grade and finishes.
void Markings::markWriteAndGrade(QWidget* backdrop)
{
    reading::MarkingField* field = textField(backdrop);
    clickWord(field, QString::fromUtf8("árbol"));
    clickWord(field, QString::fromUtf8("raíces"));
    testsupport::clickAsUser(readingtest::control(backdrop, "terminar"));
    typeSummary(field, kSummary);
    testsupport::clickAsUser(readingtest::control(backdrop, "terminar"));
}

// An absent file gives no value, which keeps it apart from a file that exists but is empty.
std::optional<QByteArray> Markings::workFileBytes(const QString& name)
{
    if (!QFile::exists(workFile(name)))
        return std::nullopt;
    return readWorkFile(name);
}

void Markings::checkMarkingLayout()
{
    const QSize desk = ui::desktopSize();
    const double w = desk.width(), h = desk.height();
    const reading::MarkingLayout l = reading::markingLayout(desk.width(), desk.height());
    // On a desktop of 1024 x 768 this is a box of 1016 by 539, with a comparison height of 168; at
    // 800 x 600 it is 792 by 371 and the height is 0.
    EXPECT_EQ(l.window, (Box { 4, 120, w - 8, h - 229 }));
    EXPECT_EQ(l.comparison.h, h - 600);
    runMarca(0, true, 50, [&](readingtest::Student& ana) {
        ana.inFront("oDlgV20", [&](QWidget* backdrop) {
               EXPECT_EQ(ui::placedBox(backdrop), (Box { 0, 0, w, h }));
               EXPECT_EQ(backdrop->windowTitle(), QString::fromUtf8("Comprensión: El agua: Resumir"));
               expectPlaced(expectPicture(backdrop, 15), { (w - 436) / 2, h - 89, 436, 47 }, "heading");
               expectPlaced(expectPicture(backdrop, 1001), { 0, h - 128, w, 30 }, "top band");
               expectPlaced(expectPicture(backdrop, 1002), { 0, 94, w, 30 }, "bottom band");
               // Centred at a width of 800, the picture would run from 150 to 650 and reach under
               // the finish button, which starts at 630. Hence the fixed left edge of 11 there; at
               // 1024 it ends at 762, well before the button at 854.
               expectPlaced(expectPicture(backdrop, 3011), { w == 800 ? 11 : (w - 500) / 2, 35, 500, 65 }, "instructions");
               expectPlaced(readingtest::control(backdrop, "terminar"), { w - 170, 32, 70, 70 }, "finish");
               expectPlaced(readingtest::control(backdrop, "salir"), { w - 90, 32, 70, 70 }, "exit");
               QWidget* window = exerciseWindow(backdrop);
               EXPECT_TRUE(window->isVisible());
               EXPECT_EQ(window->parentWidget(), backdrop);
               EXPECT_EQ(ui::placedBox(window), l.window);
               expectPlaced(listLine(backdrop), l.list, "list line");
               expectPlaced(textField(backdrop), l.text, "text");
               const Box prompt = w == 800 ? Box { l.prompt.x, l.prompt.y - 10, l.prompt.w, 36 } : l.prompt;
               expectPlaced(window->findChild<QLabel*>(), prompt, "prompt, on two lines at 800 x 600");
               EXPECT_FALSE(gradeBox(backdrop)->isEnabled());
               EXPECT_EQ(gradeBox(backdrop)->currentText(), QStringLiteral("- Opciones -"));
               EXPECT_EQ(gradeBox(backdrop)->count(), 5);
               EXPECT_EQ(textField(backdrop)->text(), kText.left(kText.lastIndexOf(QLatin1Char('.')) + 1));
               EXPECT_EQ(window->focusWidget(), textField(backdrop)) << "the text takes the input";
               clickWord(textField(backdrop), QString::fromUtf8("árbol"));
               clickWord(textField(backdrop), QStringLiteral("ONU"));
               saveScreenshot(backdrop, "marking-marking-" + desktopSizeName());
               testsupport::clickAsUser(readingtest::control(backdrop, "terminar"));
               typeSummary(textField(backdrop), kSummary);
               saveScreenshot(backdrop, "marking-summary-" + desktopSizeName());
               testsupport::clickAsUser(readingtest::control(backdrop, "terminar"));
               // In a shared layout the summary and the comparison box have places of their own
               // for grading; otherwise the summary stays where the text was.
               const Box text = l.shared ? l.sharedText : l.text;
               const Box comparison = l.shared ? l.sharedComparison : l.comparison;
               expectPlaced(textField(backdrop), text, "summary in the grading stage");
               expectPlaced(comparisonBox(backdrop), comparison, "comparison box");
               EXPECT_TRUE(comparisonBox(backdrop)->isVisible());
               EXPECT_TRUE(gradeBox(backdrop)->isEnabled());
               const Box entry = ui::placedBox(gradeBox(backdrop));
               EXPECT_EQ(entry.x, l.grade.x);
               EXPECT_EQ(entry.w, l.grade.w);
               EXPECT_EQ(entry.y + entry.h, l.grade.y + l.grade.h) << "the entry at the top of its box";
               chooseGrade(gradeBox(backdrop), QStringLiteral("Buena"));
               saveScreenshot(backdrop, "marking-grading-" + desktopSizeName());
               testsupport::clickAsUser(readingtest::control(backdrop, "terminar"));
           });
    });
    // Read after the run has ended: the grade "Buena" must leave 50.00 in both scores, followed by
    // the unit.
    EXPECT_EQ(workFileBytes(resultFile()), QByteArray("50.00;50.00;puntos"));
}

} // namespace markingtest

/*
 * Describes the controls of the two questionnaire dialogs as data, without making a widget.
 * fiveOptions() and threeOptions() return lists of Placed entries, which
 * QuestionnaireWindow::build() walks from front to back, so a group box has to come before the
 * controls that stand in it. Boxes are x, y, width and height, with y counted upwards from the
 * bottom edge; inside a group box they count from that box's own corner. Whatever belongs to one
 * kind of question starts hidden, since choice and written questions share the same area and
 * QuestionnaireWindow::show() reveals the set in use.
 */
#include "evaluations/questionnaire_layout.h"

#include "evaluations/questionnaire.h"

namespace evaluations {

namespace {

using ui::Box;
using ui::Colour;
using ui::Control;

const QString kSmall = QStringLiteral("8.Arial");
const QString kSmallBold = QStringLiteral("8.Arial Bold");
const QString kFigures = QStringLiteral("12.Arial Bold");
const QString kAnswer = QStringLiteral("12.Arial");
const QString kMark = QStringLiteral("8.Courier New");
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

// For controls reached by number. entry has to be 1 to 31: build() uses it as an index and reads 0
// as "named".
Placed at(int entry, Parent parent, Control c) { return {entry, {}, parent, std::move(c)}; }
// Entry 0 sends build() to the name, which becomes the object name and the key in its map.
// Renaming a control that the window looks up makes named.at() throw there.
Placed named(const char* name, Parent parent, Control c) { return {0, QLatin1String(name), parent, std::move(c)}; }

Control figure(const Box& box, const QString& text = {})
{
    return Control::text(box, text).withFont(kFigures).withColours(Colour::Default, Colour::PaleGrey).aligned(
        Qt::AlignCenter);
}

// On the pale grey of the dialog, without a fill of its own that would cut
// into the caption of the box it stands in.
Control heading(const Box& box, const char* text)
{
    return Control::text(box, QString::fromUtf8(text))
        .withFont(kSmallBold)
        .withColours(Colour::Blue, Colour::Default)
        .aligned(Qt::AlignCenter)
        .withOptions(ui::Hidden);
}

// Wrapped and aligned to the top left, so a long option fills its box downwards. The callers pair
// the font with the height: size 8 in boxes 42 high, size 10 in boxes 70 high.
Control optionText(const Box& box, const QString& font)
{
    return Control::text(box, {})
        .withFont(font)
        .withColours(Colour::Default, Colour::PaleGrey)
        .aligned(kTopLeft)
        .withOptions(ui::Wrap | ui::Hidden);
}

// On the dialog's pale grey; the box itself keeps its white, to be seen.
Control tick(const Box& box)
{
    return Control::check(box).withOptions(ui::Hidden);
}

// Starts as a single blank; show() puts in the mark with its colour, and makes it visible in
// review alone.
Control mark(const Box& box)
{
    return Control::text(box, QStringLiteral(" "))
        .withFont(kMark)
        .withColours(Colour::Default, Colour::PaleGrey)
        .aligned(Qt::AlignCenter)
        .withOptions(ui::Hidden);
}

Control frame(const Box& box) { return Control::group(box).withOptions(ui::Hidden); }

// more is added to the wrapping and hiding, not put in their place. The program's answer, entry
// 31, passes ReadOnly; for the student's, entry 30, show() decides question by question.
Control answer(const Box& box, unsigned more = 0)
{
    return Control::memo(box).withFont(kAnswer).withOptions(ui::Wrap | ui::Hidden | more);
}

Control gradeQuestion(const Box& box)
{
    return Control::text(box, QStringLiteral("Después de comparar tu respuesta con la del programa, ¿cómo la "
                                             "calificarías?"))
        .withFont(QStringLiteral("10.Arial"))
        .withColours(Colour::DarkRed, Colour::PaleGrey)
        .aligned(Qt::AlignLeft | Qt::AlignVCenter)
        .withOptions(ui::Hidden);
}

// show() compares the grade with this same caption to leave the combo without a selection, so the
// two literals have to change together.
Control gradeCombo(const Box& box)
{
    return Control::combo(box, QStringLiteral("- Opciones -"))
        .withFont(QStringLiteral("10.Arial"))
        .withColours(Colour::Blue, Colour::PaleGrey)
        .withOptions(ui::Hidden);
}

Control moveButton(const Box& box, const char* caption)
{
    return Control::button(box, QString::fromUtf8(caption)).withFont(kSmall);
}

std::vector<Placed> fiveOptions()
{
    // Bottom edges of the option texts, the first option on top, 53 apart. Tick, mark and frame
    // are placed from the same value: the first frame starts at 249 - 1 = 248, and the one below
    // it ends at 196 - 1 + 51 = 246, which leaves 2 pixels between them.
    const double optionY[] = {249, 196, 143, 90, 37};
    std::vector<Placed> l{
        named("previous", Parent::Dialog, moveButton({170, 3, 100, 20}, "Pregunta Anterior")),
        at(1, Parent::Dialog,
           Control::text({270, 3, 110, 20}, {})
               .withFont(kSmallBold)
               .withColours(Colour::Blue, Colour::PaleGrey)
               .aligned(Qt::AlignCenter)),
        named("next", Parent::Dialog, moveButton({380, 3, 100, 20}, "Pregunta Siguiente")),
        named("oStatPre", Parent::Dialog, Control::group({8, 311, 500, 60})),
        named("sum", Parent::Dialog, Control::group({516, 311, 55, 60}, QStringLiteral("S u m a"))),
        named("time", Parent::Dialog, Control::group({579, 311, 55, 60}, QStringLiteral("Tiempo"))),
        named("oStatRes", Parent::Dialog, Control::group({8, 26, 626, 283})),
        at(2, Parent::QuestionBox,
           Control::text({7, 2, 435, 42}, {})
               .withFont(QStringLiteral("8.Courier New Bold"))
               .withColours(Colour::DarkBlue, Colour::PaleGrey)
               .aligned(kTopLeft)
               .withOptions(ui::Wrap)),
        at(3, Parent::Dialog, figure({519, 322, 50, 24}, QStringLiteral(" 0.00"))),
        at(4, Parent::Dialog, figure({585, 322, 47, 24})),
    };
    for (int k = 0; k < 5; ++k)
        l.push_back(at(5 + k, Parent::Dialog, optionText({24, optionY[k], 476, 42}, kMark)));
    for (int k = 0; k < 5; ++k)
        l.push_back(at(10 + k, Parent::Dialog, tick({560, optionY[k] + 8, 12, 24})));
    for (int k = 0; k < 5; ++k)
        l.push_back(at(15 + k, Parent::Dialog, mark({576, optionY[k] + 4, 50, 24})));
    l.push_back(at(24, Parent::QuestionBox, figure({442, 24, 51, 24})));
    for (int k = 0; k < 5; ++k)
        l.push_back(at(25 + k, Parent::Dialog, frame({16, optionY[k] - 1, 492, 51})));
    // The written question's controls, counted from the corner of the answers box at 8, 26: this
    // heading at 10, 255 is at 18, 281 of the dialog. They lie over the options, so the two sets
    // must not be visible together.
    l.push_back(named("oStatResAl", Parent::AnswersBox, heading({10, 255, 608, 16}, "A l u m n o")));
    l.push_back(at(30, Parent::AnswersBox, answer({10, 163, 608, 92})));
    l.push_back(named("oStatGB", Parent::AnswersBox,
                      Control::group({10, 122, 608, 36}, QStringLiteral("Comentarios")).withOptions(ui::Hidden)));
    l.push_back(named("oStatGB1", Parent::AnswersBox, gradeQuestion({16, 126, 468, 20})));
    // 130 high from y 20, so the upper edge is at 150, just above that of the grade question at
    // 126 + 20 = 146.
    l.push_back(named("oComboGB2", Parent::AnswersBox, gradeCombo({485, 20, 130, 130})));
    l.push_back(named("oStatResPr", Parent::AnswersBox, heading({10, 101, 608, 16}, "P r o g r a m a")));
    l.push_back(at(31, Parent::AnswersBox, answer({10, 10, 608, 92}, ui::ReadOnly)));
    return l;
}

std::vector<Placed> threeOptions()
{
    // 82 apart, for texts 70 high. Texts and marks stand on the dialog here, but ticks and frames
    // in the answers box, so their offsets are not comparable at first sight.
    const double optionY[] = {262, 180, 98};
    std::vector<Placed> l{
        named("previous", Parent::Dialog, moveButton({170, 64, 100, 20}, "Pregunta Anterior")),
        // The counter's text stands low in its tall box, beside the move buttons.
        at(1, Parent::Dialog,
           Control::text({270, 64, 110, 81}, {})
               .withFont(kSmallBold)
               .withColours(Colour::Blue, Colour::PaleGrey)
               .aligned(Qt::AlignHCenter | Qt::AlignBottom)),
        named("next", Parent::Dialog,
              moveButton({380, 64, 100, 20}, "Pregunta Siguiente").withColours(Colour::Default, Colour::PaleGrey)),
        named("oStatPre", Parent::Dialog, Control::group({8, 352, 437, 80})),
        named("points", Parent::Dialog, Control::group({453, 352, 55, 80}, QStringLiteral("Puntos"))),
        named("sum", Parent::Dialog, Control::group({516, 352, 55, 80}, QStringLiteral("S u m a"))),
        named("time", Parent::Dialog, Control::group({579, 352, 55, 80}, QStringLiteral("Tiempo"))),
        named("oStatRes", Parent::Dialog, Control::group({8, 87, 626, 263})),
        at(2, Parent::QuestionBox,
           Control::text({7, 3, 420, 62}, {})
               .withFont(QStringLiteral("10.Courier New Bold"))
               .withColours(Colour::DarkBlue, Colour::PaleGrey)
               .aligned(kTopLeft)
               .withOptions(ui::Wrap)),
        at(3, Parent::Dialog, figure({518, 393, 50, 24}, QStringLiteral(" 0.00"))),
        at(4, Parent::Dialog, figure({582, 393, 47, 24})),
    };
    for (int k = 0; k < 3; ++k)
        l.push_back(at(5 + k, Parent::Dialog, optionText({24, optionY[k], 476, 70}, QStringLiteral("10.Courier New"))));
    // Counted from the answers box at 8, 87: the first tick at 552, 262 - 61 = 201 is at 560, 288
    // of the dialog, in the same column as with five options.
    for (int k = 0; k < 3; ++k)
        l.push_back(at(10 + k, Parent::AnswersBox, tick({552, optionY[k] - 61, 12, 24})));
    for (int k = 0; k < 3; ++k)
        l.push_back(at(15 + k, Parent::Dialog, mark({576, optionY[k] + 22, 50, 24})));
    l.push_back(at(24, Parent::Dialog, figure({455, 393, 51, 24})));
    // The same shift: 262 - 88 = 174 in the box is 261 on the dialog, one pixel below the text.
    // Moving the answers box takes ticks and frames along, but not texts and marks.
    for (int k = 0; k < 3; ++k)
        l.push_back(at(25 + k, Parent::AnswersBox, frame({8, optionY[k] - 88, 492, 80})));
    // On the dialog itself this time, so x is 18 where the five options have 10 inside their box
    // at x 8.
    l.push_back(named("oStatResAl", Parent::Dialog, heading({18, 344, 608, 16}, "A l u m n o")));
    l.push_back(at(30, Parent::Dialog, answer({18, 252, 608, 92})));
    l.push_back(named("oStatGB", Parent::Dialog,
                      Control::group({18, 211, 608, 36}, QStringLiteral("Comentarios")).withOptions(ui::Hidden)));
    l.push_back(named("oStatGB1", Parent::Dialog, gradeQuestion({24, 215, 468, 20})));
    l.push_back(named("oComboGB2", Parent::Dialog, gradeCombo({495, 108, 130, 130})));
    l.push_back(named("oStatResPr", Parent::Dialog, heading({18, 190, 608, 16}, "P r o g r a m a")));
    l.push_back(at(31, Parent::Dialog, answer({18, 97, 608, 92}, ui::ReadOnly)));
    return l;
}

} // namespace

// Any form but FiveOptions gets the three options' list; a further form needs a branch here, in
// optionCount() and in dialogBox().
std::vector<Placed> dialogLayout(Form form)
{
    return form == Form::FiveOptions ? fiveOptions() : threeOptions();
}

// The sums are done in double and keep their halves: on 800 x 600 the five options start at 75,
// 100.5 + 4 = 104.5, the three at 75, 70.5 + 3 + 45 = 118.5.
ui::Box dialogBox(Form form, QSize backdrop)
{
    const double w = backdrop.width(), h = backdrop.height();
    if (form == Form::FiveOptions)
        return {(w - 650) / 2, (h - 399) / 2 + 4, 650, 399};
    return {(w - 650) / 2, (h - 459) / 2 + 3 + (backdrop.height() == 600 ? 45 : 0), 650, 460};
}

// On a desktop 800 wide a centred plate would run from 150 to 650, into the finish picture that
// starts at 800 - 170 = 630; from x 11 it ends at 511. On 1024 it is centred at 262 and ends at
// 762, clear of the picture at 854.
BackdropPictures backdropPictures(QSize desk, bool firstIsChoice)
{
    const double w = desk.width();
    return {
        Control::image({desk.width() == 800 ? 11 : (w - 500) / 2, 35, 500, 65}, firstIsChoice ? 3008 : 3009),
        Control::image({w - 170, 32, 70, 70}, 1372),
        Control::image({w - 90, 32, 70, 70}, 1373),
    };
}

// Fills y 12 to 52, below the move buttons at 64. Califica() changes the picture later and keeps
// the button.
ui::Control finishButton()
{
    return Control::pictureButton({175, 12, 300, 40}, kFinishFace);
}

} // namespace evaluations

/*
 * Holds the exercise's arithmetic apart from its windows: the places of the controls, the score of
 * a grade, and which results and files an ending leaves. Apart from lookUp, which starts a
 * program, the functions depend on their arguments and fixed values alone.
 */
#include "reading/marking_exercise.h"

#include "app/program.h"
#include "platform/value/format.h"
#include "reading/word_marking.h"

namespace reading {

namespace {

// The comparison box's least height, under which it shares the text field's place.
constexpr double kLeastComparison = 100;

} // namespace

MarkingLayout markingLayout(int W, int H)
{
    const double w = W, h = H;
    MarkingLayout l;
    l.title = { (w - 436) / 2, h - 89, 436, 47 };
    l.topBand = { 0, h - 128, w, 30 };
    l.bottomBand = { 0, 94, w, 30 };
    // Centred at 800, it would run from 150 to 650 and cover part of Finish, which starts at 630;
    // from 11 it ends at 511.
    l.instruction = { W == 800 ? 11 : (w - 500) / 2, 35, 500, 65 };
    l.finish = { w - 170, 32, 70, 70 };
    l.exit = { w - 90, 32, 70, 70 };
    const double inner = h - 229; // the exercise window's height; its controls from its top
    l.window = { 4, 120, w - 8, inner };
    // Two pixels in from both edges, so that its frame shows whole.
    l.list = { 2, inner - 32 - 24, w - 12, 24 };
    l.text = { 2, inner - 62 - 260, w - 13, 260 };
    l.prompt = { 5, inner - 334 - 26, w - 273, 26 };
    l.grade = { w - 253, inner - 334 - 130, 230, 130 };
    l.comparison = { 2, 0, w - 13, inner - 371 };
    // At H = 768 the box has 539 - 371 = 168 pixels and stands alone; at 600 it has none and
    // shares. The turning point is H = 700, which still stands alone.
    l.shared = l.comparison.h < kLeastComparison;
    l.sharedText = { 2, inner - 62 - 130, w - 13, 130 };
    l.sharedComparison = { 2, inner - 62 - 260, w - 13, 130 };
    return l;
}

std::optional<int> gradeScore(const QString& grade)
{
    const qsizetype i = kGrades.indexOf(grade);
    if (i < 0)
        return std::nullopt;
    // The place in kGrades is the score, so their order matters: "Muy buena", index 1, gives 75.
    return 100 - 25 * int(i);
}

QString gradeResultLine(int score)
{
    const QString figure = value::ltrim(value::str(score, 6, 2));
    return figure + QLatin1Char(';') + figure + QStringLiteral(";puntos");
}

MarkingOutcome markingOutcome(const MarkingEnd& end)
{
    MarkingOutcome o;
    if (!end.lCanc && end.lTerminar && !end.cSeleCon.trimmed().isEmpty()) {
        if (const std::optional<int> score = gradeScore(end.cSeleCon)) {
            o.grade = *score;
            o.result = gradeResultLine(*score);
        }
    }
    o.summary = !end.lCanc && end.lSw1C;
    // Without a scored grade, o.grade is 0 and meets only a minimum of 0 or less. With a minimum
    // of 50, "Buena" passes and "Regular", 25, does not.
    o.keyWords = end.lPasaClaves && o.grade >= end.minimum;
    o.summaryFile = o.keyWords && o.summary;
    return o;
}

void lookUp(app::Program& p, const QString& word)
{
    const QString search = p.settings.encyclopedia.isEmpty() ? kDefaultEncyclopedia : p.settings.encyclopedia;
    p.programs.VERDUGO1(encyclopediaAddress(search, word));
}

} // namespace reading

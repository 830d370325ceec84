/*
 * Checks the scoring and outcome rules of the marking exercise as plain functions, without opening
 * a window. One table takes grade texts through gradeScore and, where there is a score, on through
 * gradeResultLine. The other describes how an attempt ended in a MarkingEnd, lets markingOutcome
 * decide what it leaves behind, and compares the result line, the summary and the two files to
 * pass on.
 */
#include "reading/marking_exercise.h"

#include <gtest/gtest.h>

namespace {

using reading::MarkingEnd;
using reading::MarkingOutcome;

TEST(MarkingRules, EachGradeTextHasItsResultLineAndNoOtherTextHasOne)
{
    // Grade texts match exactly: a small first letter or a blank at the end gives no score, which
    // is not the same as the 0 of "Mala".
    const struct {
        const char* text;
        std::optional<int> score;
        const char* line;
    } cases[] = {
        { "Excelente", 100, "100.00;100.00;puntos" },
        { "Muy buena", 75, "75.00;75.00;puntos" },
        { "Buena", 50, "50.00;50.00;puntos" },
        { "Regular", 25, "25.00;25.00;puntos" },
        { "Mala", 0, "0.00;0.00;puntos" },
        { "buena", {}, nullptr },
        { "Buena ", {}, nullptr },
        { "- Opciones -", {}, nullptr },
        { " ", {}, nullptr },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reading::gradeScore(QString::fromUtf8(c.text)), c.score) << c.text;
        // Texts without a score have a null line, and their empty optional must not be read.
        if (c.score) {
            EXPECT_EQ(reading::gradeResultLine(*c.score), QLatin1String(c.line)) << c.text;
        }
    }
}

TEST(MarkingRules, WhatAnAttemptLeavesByHowItEnded)
{
    // lSw1C follows from the other two flags here, so it is false just for the row that neither
    // finished nor exited.
    const auto end = [](bool lTerminar, bool lCanc, const char* grade, double minimum, bool pass) {
        MarkingEnd e;
        e.lTerminar = lTerminar;
        e.lCanc = lCanc;
        e.lSw1C = lTerminar || lCanc;
        e.cSeleCon = QString::fromUtf8(grade);
        e.minimum = minimum;
        e.lPasaClaves = pass;
        return reading::markingOutcome(e);
    };
    // Both files need lPasaClaves and a grade that reaches the minimum: 75 against 80 passes
    // nothing on, 50 against 50 does. Exit counts as a grade of 0, so at minimum 0 the key words
    // still pass, but never the summary file.
    const struct {
        const char* what;
        MarkingOutcome o;
        std::optional<QString> result;
        bool summary, keyWords, summaryFile;
    } cases[] = {
        // Finish with a grade: over {lPasaClaves} x {grade against the minimum}.
        { "Excelente, minimum 80", end(true, false, "Excelente", 80, true), "100.00;100.00;puntos", true, true, true },
        { "Muy buena, minimum 80", end(true, false, "Muy buena", 80, true), "75.00;75.00;puntos", true, false, false },
        { "Excelente, not passed on", end(true, false, "Excelente", 80, false), "100.00;100.00;puntos", true, false, false },
        { "Mala, minimum 0", end(true, false, "Mala", 0, true), "0.00;0.00;puntos", true, true, true },
        { "Buena, minimum 50", end(true, false, "Buena", 50, true), "50.00;50.00;puntos", true, true, true },
        // Exit abandons even after a grade: marks pass on only at minimum 0.
        { "Exit after a grade", end(true, true, "Excelente", 50, true), std::nullopt, false, false, false },
        { "Exit, minimum 0", end(true, true, "Excelente", 0, true), std::nullopt, false, true, false },
        { "Exit, minimum 0, not passed on", end(false, true, " ", 0, false), std::nullopt, false, false, false },
        // A text that is no grade, or none: no result, a grade of 0.
        { "typed buena", end(true, false, "buena", 0, true), std::nullopt, true, true, true },
        { "- Opciones -", end(true, false, "- Opciones -", 50, true), std::nullopt, true, false, false },
        { "grade box blank", end(true, false, " ", 0, false), std::nullopt, true, false, false },
        // The exercise window closed before the grading stage ended.
        { "closed in grading", end(false, false, "Buena", 0, true), std::nullopt, false, true, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.o.result, c.result) << c.what;
        EXPECT_EQ(c.o.summary, c.summary) << c.what;
        EXPECT_EQ(c.o.keyWords, c.keyWords) << c.what;
        EXPECT_EQ(c.o.summaryFile, c.summaryFile) << c.what;
    }
    // Neither Finish nor Exit, as in the last row above, but with lSw1C set: that flag alone makes
    // the difference between keeping the summary and dropping it.
    MarkingEnd summaryStage;
    summaryStage.lSw1C = true;
    EXPECT_TRUE(reading::markingOutcome(summaryStage).summary) << "closed while writing: the summary so far";
}

} // namespace

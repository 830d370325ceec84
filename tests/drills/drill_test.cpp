// The drill's start, controller and stop over a scripted flash step: the
// program's clock in the test's hands, each flash taking its period.
#include "course/course_fixture.h"
#include "course/message_boxes.h"
#include "course/result_file.h"
#include "drills/drill.h"
#include "drills/drill_call.h"
#include "drills/last_score.h"
#include "drills/scoring.h"
#include "platform/ui/clipboard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

using drills::FlashItem;

// A Drill driven without its window: the bar's widgets hang from a bare parent, and the flash
// step, the wipe, the file dialog and the help are hooks that record what they are asked. The
// tests press the buttons by calling Comenzar and Detener99 directly. A call that starts or
// resumes the drill runs it inside the call and returns when it pauses or ends, so the checks
// after it see a settled state, and what must happen during a flash goes into script.
class DrillRuns : public coursetest::CourseFixture {
protected:
    void SetUp() override
    {
        const int course = addCourse();
        addExercise(course, { 1, "Percepción", "Series", "Primera", "Serie", "Ver rápido.(00026)" });
        // The student has to be entered before a drill runs, because the paths of the result, the
        // last score and the text pointer are worked out from the session.
        enter(addStudent("ana", "Ana", "Ruiz"), course);
        p().session.aVariables[9] = 1;
        p().clock.setSource([this] { return t; });
        p().random.setSeed(0.5); // the same draws whatever the time of day
        drills::CamposE& bar = st.screen.aCamposE;
        bar.first = new QPushButton("Comenzar", &holder);
        bar.second = new QPushButton("Detener", &holder);
        bar.message = new QLineEdit(&holder);
        bar.time = new QLineEdit(&holder);
        bar.second->setEnabled(false);
    }

    // A drill of the call's kind, layout and parameter; flashes run the
    // script (11 without one) and take their period, none in the reading-speed modes.
    drills::Drill& drill(const QString& cTipo, const QString& cParametro, double minutes = 5)
    {
        st.call.cTipo = cTipo;
        st.call.cParametro = cParametro;
        st.call.nCuanto = minutes;
        drills::DrillHooks hooks;
        // The item is recorded before the script runs and the clock moves after it. A script
        // therefore finds the flash under way already counted (flashes.size() is 1 at the first)
        // and the clock still at that flash's beginning: at the 30th flash of 1 s, 29 s have gone
        // by.
        hooks.flash = [this](const FlashItem& item) {
            flashes.push_back(item);
            // The member is looked up at flash time, so a test may set or change script after
            // drill() has returned.
            const int code = script ? script(item) : drills::kNothing;
            // In the reading-speed modes the clock stands still while text is drawn, so the time
            // measured is what the test itself adds to t.
            if (!drills::isReadingSpeed(item.cParametro))
                t += item.period;
            return code;
        };
        hooks.wipe = [this](const QColor&) { ++wipes; };
        hooks.chooseTextFile = [this] {
            ++dialogs;
            return chosen;
        };
        hooks.showHelp = [this](int topic) { helpTopic = topic; };
        // This replaces the drill of an earlier call, so a reference kept from that call is dead
        // from here on. Neither st nor flashes is reset here: a test that runs several drills
        // clears what it wants to count afresh.
        d = std::make_unique<drills::Drill>(p(), st, QSize(784, 369), std::move(hooks));
        return *d;
    }

    // A missing file and an empty one both give an empty string. Where the difference matters, the
    // tests ask QFile::exists.
    QString result()
    {
        const QString path = course::resultFilePath(p().session);
        return QFile::exists(path) ? QString::fromUtf8(testsupport::readFile(path)) : QString();
    }
    QString lastScore() { return QString::fromUtf8(testsupport::readFile(drills::lastScorePath(p().session))); }
    QPushButton* start() { return st.screen.aCamposE.first; }
    QPushButton* stop() { return st.screen.aCamposE.second; }
    QString message() { return st.screen.aCamposE.message->text(); }
    QString timeField() { return st.screen.aCamposE.time->text(); }
    // The periods of the flashes in hundredths, in order, each once, with
    // how many flashes had each.
    std::vector<std::pair<int, int>> periods() const
    {
        std::vector<std::pair<int, int>> seen;
        for (const FlashItem& f : flashes) {
            // Whole hundredths make periods such as 0.7, which have no exact binary form, compare
            // reliably. Only neighbouring flashes are merged, so a period that came back later
            // would show as a second entry.
            const int hundredths = int(std::lround(f.period * 100));
            if (seen.empty() || seen.back().first != hundredths)
                seen.push_back({ hundredths, 0 });
            ++seen.back().second;
        }
        return seen;
    }
    // Besides writing the file, this points the call at it, in the backslash form. drill() leaves
    // cArchivo alone, so the text stays in force for later drills of the same test.
    void writeText(const QString& name, const QString& text)
    {
        writeInstallFile("Textos/Lecturas/" + name, text.toUtf8());
        st.call.cArchivo = "Textos\\Lecturas\\" + name;
    }

    double t = 1000;
    // Owns the bar's widgets, to which st keeps plain pointers. Members are destroyed in reverse
    // order, so the drill goes before the state it works on, and the widgets go last of the three.
    QWidget holder;
    drills::EngineState st;
    std::unique_ptr<drills::Drill> d;
    std::vector<FlashItem> flashes;
    std::function<int(const FlashItem&)> script;
    int wipes = 0, dialogs = 0, helpTopic = 0;
    // Empty stands for a dialog closed without a choice.
    std::optional<QString> chosen;
};

// No flash here is a hit, so the score is the speed half alone: 50 × 0.5 / 0.6 = 41.67 when the
// fifth period is the clean one, and 50 × 0.5 / 1.0 = 25.00 when the first is.
TEST_F(DrillRuns, ASeriesSpeedsUpEachPeriodAndScoresAgainstItsBestPeriod)
{
    // Errors in every period but one: the speed half sets the period at the
    // end (0.5) against that of the period with the fewest errors.
    for (const auto& [clean, score] : { std::pair { 5, QString("41.67") }, { 1, QString("25.00") } }) {
        SCOPED_TRACE(clean);
        flashes.clear();
        double at = 0;
        // The init capture is needed because a structured binding cannot be captured by name
        // before C++20.
        script = [&at, clean = clean](const FlashItem& f) {
            // The script cuts minutes from one running sum, while the drill times each period
            // afresh, so the two drift apart by a few flashes. The fifth period starts at 241.3 s
            // and its last three flashes fall past 300 s, where the script answers wrong again.
            // Three errors against 85 or more elsewhere still leave it the best.
            const int period = int(at / 60) + 1;
            at += f.period;
            return period == clean ? drills::kNothing : drills::kWrong;
        };
        drill("SERIES", "PRACTICAS").Comenzar();
        // A period of a minute ends after the flash that reaches it (76
        // flashes of 0.8 s: the sum of 75 falls a hair short).
        EXPECT_EQ(periods(), (std::vector<std::pair<int, int>> { { 100, 60 }, { 90, 67 }, { 80, 76 }, { 70, 86 },
                                 { 60, 101 } }));
        QSet<double> exposures;
        QSet<qsizetype> lengths;
        for (const FlashItem& f : flashes) {
            // Rounding to tenths gives the same doubles as the literals below, so the sets can be
            // compared exactly. Being sets, they tell which values occurred, not in what order.
            exposures.insert(std::round(f.exposure * 10) / 10);
            lengths.insert(f.text.size());
        }
        EXPECT_EQ(exposures, (QSet<double> { 0.4, 0.3 }));
        // One length for each of the five periods, four characters apart.
        EXPECT_EQ(lengths, (QSet<qsizetype> { 13, 17, 21, 25, 29 }));
        EXPECT_DOUBLE_EQ(st.items.nEsp1, 13.5);
        // The loop runs two drills, yet the file holds a single line: a new result replaces the
        // last one.
        EXPECT_EQ(result(), score + ";0.00;aciertos");
        EXPECT_EQ(lastScore(), score);
        EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
        EXPECT_EQ(start()->text(), "Repetir");
        EXPECT_TRUE(start()->isEnabled());
        EXPECT_EQ(stop()->text(), "Terminar");
        EXPECT_EQ(helpTopic, 67);
        EXPECT_TRUE(st.placement.lIniPag);
        // Despite its name, lTerminar is true while a drill runs or is paused, and false once it
        // has ended. Together with lDetener it tells the states apart: both true means paused.
        EXPECT_FALSE(st.flow.lTerminar);
    }
}

// The script plays the student and keeps its own tally, against which the drill's counters are
// checked afterwards.
TEST_F(DrillRuns, ASeriesCountsHitsOmissionsBySideAndErrorsFromItsFirstItemOn)
{
    st.answers.lK = true; // pressed before the start: no answer
    int hits = 0, shown = 0, errors = 0;
    int bySide[3] = {};
    script = [&](const FlashItem& f) {
        // A target is an item with a digit somewhere in it, so the script can tell targets from
        // the text alone and check the drill's own expectation.
        const bool target = std::any_of(f.text.begin(), f.text.end(), [](QChar c) { return c.isDigit(); });
        EXPECT_EQ(f.expected.lEnter1, target) << f.text.toStdString(); // the first item too
        if (flashes.size() == 1) {
            // The stale key has to be gone by the first flash, or it would count as an answer to
            // it.
            EXPECT_FALSE(st.answers.lK);
        }
        const size_t n = flashes.size();
        if (target) {
            ++shown;
            if (n % 3 == 0) {
                // The side follows from where the digit stands: first character, middle one, or
                // otherwise the right. In an item of 13 characters the middle index is (13 - 1) /
                // 2 = 6.
                ++bySide[f.text[0].isDigit() ? 0 : f.text[(f.text.size() - 1) / 2].isDigit() ? 1 : 2];
                return drills::kOmission;
            }
            ++hits;
            return drills::kEnterHit;
        }
        if (n % 7 == 0) {
            ++errors;
            return drills::kWrong;
        }
        return drills::kNothing;
    };
    drill("SERIES", "TECLADO", 1).Comenzar();
    const drills::EngineState::Counters& c = st.counters;
    EXPECT_EQ(c.nApariciones, shown);
    EXPECT_EQ(c.nAcuTot, hits);
    EXPECT_EQ(c.nErrores, errors);
    EXPECT_EQ(c.nOmIzq, bySide[0]);
    EXPECT_EQ(c.nOmCen, bySide[1]);
    EXPECT_EQ(c.nOmDer, bySide[2]);
    EXPECT_EQ(c.nOmisiones, bySide[0] + bySide[1] + bySide[2]);
    EXPECT_GT(c.nOmisiones, 0);
    EXPECT_EQ(timeField(), drills::countersLine(hits, c.nOmisiones, errors));
    EXPECT_EQ(result().section(';', 1), QString::number(hits) + ".00;aciertos");
}

// The pause must not shorten the drill or the period it falls in. The 500 s spent paused are more
// than the whole drill lasts, so counting them anywhere would cut the list of periods short.
TEST_F(DrillRuns, APauseTakesItsTimeOutOfTheDrillAndOutOfItsPeriod)
{
    drills::Drill& dr = drill("SERIES", "PRACTICAS");
    script = [&](const FlashItem&) {
        if (flashes.size() == 30) {
            dr.Detener99(); // the stop button, during the flash
            dr.Detener99(); // pressed again before the pause took effect: nothing
        }
        return drills::kNothing;
    };
    dr.Comenzar();
    ASSERT_EQ(flashes.size(), 30u);
    EXPECT_TRUE(st.flow.lDetener);
    EXPECT_TRUE(st.flow.lTerminar);
    EXPECT_TRUE(start()->isEnabled());
    EXPECT_EQ(start()->text(), "Terminar");
    EXPECT_EQ(stop()->text(), "Continuar");
    // The press came at the start of the 30th flash, with 29 of the 300 s used. The time left is
    // kept as 271 s.
    EXPECT_DOUBLE_EQ(st.timing.nLimite, 300 - 29);
    EXPECT_FALSE(QFile::exists(course::resultFilePath(p().session)));

    t += 500; // a long pause
    // This resumes the drill and runs it to its end. The first period still lacks 60 - 29 = 31 s,
    // so it gets 31 more flashes on top of the 30 already shown: 61.
    dr.Detener99();
    EXPECT_FALSE(st.flow.lTerminar);
    // Five whole periods of a minute's flashing, the pause in none of them
    // (the first one had the rest of the flash under way at the press): all
    // clean, the last one is the best.
    EXPECT_EQ(periods(), (std::vector<std::pair<int, int>> { { 100, 61 }, { 90, 67 }, { 80, 76 }, { 70, 86 },
                             { 60, 101 } }));
    EXPECT_EQ(result(), "41.67;0.00;aciertos");
}

TEST_F(DrillRuns, TheStopButtonFollowsTheStateOfTheDrill)
{
    drills::Drill& dr = drill("SERIES", "TECLADO", 0.05);
    script = [&](const FlashItem&) {
        if (flashes.size() == 1)
            dr.Detener99();
        return drills::kNothing;
    };
    dr.Comenzar(); // running → paused
    EXPECT_TRUE(st.flow.lDetener);
    dr.Detener99(); // paused → running, to the end
    EXPECT_FALSE(st.flow.lTerminar);
    ASSERT_FALSE(result().isEmpty());
    dr.Detener99(); // finished → closing
    EXPECT_TRUE(st.flow.lFinTC);
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_FALSE(stop()->isEnabled());

    // Paused, the start button "Terminar" leaves without a result.
    st.flow.lFinTC = false;
    QFile::remove(course::resultFilePath(p().session));
    // The script pauses at flashes.size() == 1, so the list has to be emptied for the second drill
    // to pause as well.
    flashes.clear();
    dr.Comenzar();
    EXPECT_TRUE(st.flow.lTerminar);
    dr.Comenzar();
    EXPECT_TRUE(st.flow.lFinTC);
    EXPECT_FALSE(QFile::exists(course::resultFilePath(p().session)));
}

TEST_F(DrillRuns, TheReadingSpeedCountsPageStopsAndLeavesPausesOutAndIsWrittenOnce)
{
    // Ten phrases of three words (nBloque 10); pages of four phrases.
    QStringList phrases;
    // The number is padded to two digits so that each phrase has the same length. "uno dos" has 7
    // characters, short of the 10 asked for, and the third word brings the phrase to 11.
    for (int i = 1; i <= 10; ++i)
        phrases << QString("uno dos t%1").arg(i, 2, 10, QChar('0'));
    writeText("lectura.txt", phrases.join(' '));
    st.call.nBloque = 10;
    // With 100 here, a speed of 18 words a minute scores 18.00, the first field of the result
    // below.
    p().session.aVariables[21] = 100;
    drills::Drill& dr = drill("TEXTOS", "EVALECCIONES");
    int pageItems = 0;
    script = [&](const FlashItem&) {
        if (++pageItems == 4) {
            pageItems = 0;
            // The scripted step has to raise this flag itself along with returning kPageEnd; the
            // drill then waits for "Continuar" as after a pause.
            st.flow.lDetener = true; // the page is full
            return drills::kPageEnd;
        }
        if (flashes.size() == 6)
            dr.Detener99(); // a pause while the second page is drawn
        return drills::kNothing;
    };
    dr.Comenzar(); // the first page, read for 30 s
    EXPECT_EQ(stop()->text(), "Continuar");
    EXPECT_EQ(flashes.size(), 4u);
    t += 30;
    dr.Detener99(); // the second page, paused for 100 s, then read for 40 s
    t += 100;
    dr.Detener99();
    t += 40;
    dr.Detener99(); // its page stop: the third page, 20 s
    t += 20;
    // If the drill is still stopped at a page, one more press finishes it, so the checks below do
    // not depend on where the last page stop falls.
    if (st.flow.lTerminar)
        dr.Detener99();
    EXPECT_FALSE(st.flow.lTerminar);
    EXPECT_EQ(flashes.back().text, "uno dos t10 ");
    EXPECT_EQ(message(), "*** FIN DE EJERCICIO ***");
    EXPECT_TRUE(result().isEmpty()) << "nothing before Terminar";

    // Reading time runs on until "Terminar" is pressed, so these seconds count too: 30 + 40 + 20 +
    // 10 = 100 s, and 30 words × 60 / 100 = 18.
    t += 10;
    dr.Detener99(); // "Terminar": 30 words in 100 s of reading
    EXPECT_EQ(result(), "18.00;18.00;P.P.M.");
    EXPECT_EQ(lastScore(), "18.00");
    EXPECT_EQ(timeField(), "Velocidad de lectura: 18 P.P.M.");
    EXPECT_EQ(stop()->text(), "Salir");
    EXPECT_FALSE(start()->isEnabled());
    // With the file gone, a second write by "Salir" would bring it back and be noticed.
    QFile::remove(course::resultFilePath(p().session));
    dr.Detener99(); // "Salir"
    EXPECT_TRUE(st.flow.lFinTC);
    EXPECT_TRUE(result().isEmpty()) << "written once";
}

TEST_F(DrillRuns, PhrasesInOrderGiveTheWordsFlashedOverTheTimeRunAndPointToTheirText)
{
    writeText("frases.txt", "uno dos tres cuatro cinco seis siete ocho nueve diez");
    st.call.nBloque = 3; // a word a phrase
    drills::Drill& dr = drill("TEXTOS", "LECCIONES");
    script = [&](const FlashItem&) {
        if (flashes.size() == 3)
            dr.Detener99();
        // Escape at the sixth flash ends the drill early but still with a result, for the words
        // flashed up to then.
        return flashes.size() == 6 ? drills::kEscape : drills::kNothing;
    };
    dr.Comenzar();
    t += 1000; // paused
    dr.Detener99();
    // Phrases 1 to 5 flashed, the third again after the pause: 5 words in
    // 5 s of running, 2 up to the press and 3 after the resume.
    EXPECT_EQ(flashes.size(), 6u);
    EXPECT_EQ(result(), "100.00;60.00;P.P.M.");
    EXPECT_EQ(timeField(), "Velocidad de lectura: 60 P.P.M.");
    const QString pointer = QString::fromUtf8(testsupport::readFile(course::previousTextPointerPath(p().session)));
    EXPECT_TRUE(pointer.endsWith("/frases.txt")) << pointer.toStdString();

    // Phrases at random leave the pointer alone.
    QFile::remove(course::previousTextPointerPath(p().session));
    // An empty script makes the hook answer kNothing, and the text written above is still the
    // call's file.
    script = nullptr;
    drill("AZAR", "LECCIONES", 0.05).Comenzar();
    EXPECT_FALSE(QFile::exists(course::previousTextPointerPath(p().session)));
    EXPECT_EQ(result(), "0.00;0.00;aciertos") << "no target shown: no score";
}

// The answers alternate, beginning with a hit. With 5 targets that gives 3 hits and 2 omissions,
// and a score of 100 × 3 / 5 = 60.00.
TEST_F(DrillRuns, ColouredTargetsAreFlashedInTheHighlightAndAnsweredWithEnter)
{
    writeText("colores.txt", "el sol sale por el este y se pone por el oeste cada dia");
    st.call.nBloque = 5;
    st.screen.nColorLC = 5;
    st.screen.nColorRC = 4;
    int targets = 0;
    script = [&](const FlashItem& f) {
        EXPECT_EQ(f.letters, drills::paletteColour(f.expected.lEnter1 ? 4 : 5));
        if (!f.expected.lEnter1)
            return drills::kNothing;
        return ++targets % 2 ? drills::kEnterHit : drills::kOmission;
    };
    drill("AZAR", "COLORES", 0.5).Comenzar();
    // At least two targets are needed for both a hit and an omission to occur.
    ASSERT_GT(targets, 1);
    EXPECT_EQ(st.counters.nApariciones, targets);
    EXPECT_EQ(st.counters.nAcuTot, (targets + 1) / 2);
    EXPECT_EQ(st.counters.nOmisiones, targets / 2);
    EXPECT_EQ(result(),
        drills::resultNumber(100.0 * ((targets + 1) / 2) / targets) + ";" + QString::number((targets + 1) / 2)
            + ".00;aciertos");
}

TEST_F(DrillRuns, TheStartShowsWhatTheDrillIsAbout)
{
    script = [&](const FlashItem&) {
        if (flashes.size() == 1) {
            // The period is told in tenths of a second, so the opening 1 s reads 10.00.
            EXPECT_EQ(message(), "Frecuencia: 10.00 decimas Longitud: 13 caracteres");
            EXPECT_EQ(timeField(), "Aciertos: 0 Omisiones: 0 Errores: 0");
        }
        return drills::kNothing;
    };
    drill("SERIES", "TECLADO", 0.05).Comenzar();

    writeText("palabras.txt", "casa sol casa mar casa sol luna rio casa sol");
    script = nullptr;
    drill("TEXTOS", "0", 0.05).Comenzar();
    EXPECT_TRUE(st.items.aP.isEmpty());
    st.screen.aCamposE.message->clear();
    drill("TEXTOS", "2", 0.05);
    script = [&](const FlashItem&) {
        if (flashes.size() == 1) {
            EXPECT_EQ(st.items.aP.size(), 2);
            EXPECT_EQ(message(), "Palabras: " + QStringList(st.items.aP.begin(), st.items.aP.end()).join(", ").toUpper());
        }
        return drills::kNothing;
    };
    d->Comenzar();
}

TEST_F(DrillRuns, APracticeTextComesFromALongClipboardOrFromAChosenFile)
{
    ui::clearClipboard();
    const QString clip(257, QChar('a'));
    // The trailing space makes 257 characters, one over the 256 refused below, and shows that the
    // text is saved untrimmed.
    ui::setClipboardText(clip.left(256) + " ");
    drills::Drill& dr = drill("TEXTOS", "PRACTICAS", 0.05);
    dr.Comenzar();
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(drills::clipboardFilePath(p().session))), clip.left(256) + " ");
    EXPECT_EQ(ui::clipboardText(), "") << "taken, so emptied";
    // The number is read back from the field itself, so this checks the wording around it.
    EXPECT_EQ(timeField(), "Velocidad de lectura: " + timeField().section(' ', 3, 3) + " P.P.M.");
    EXPECT_EQ(dialogs, 0);

    // 256 characters are not taken: the file dialog, here cancelled.
    ui::setClipboardText(clip.left(256));
    dr.Comenzar();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(start()->text(), "Repetir");
    EXPECT_EQ(stop()->text(), "Terminar");
    EXPECT_TRUE(stop()->isEnabled());
    EXPECT_FALSE(st.flow.lTerminar);
    EXPECT_EQ(ui::clipboardText(), clip.left(256)) << "not taken, so kept";

    writeText("elegido.txt", "una lectura elegida por el alumno");
    chosen = p().paths.resolve(st.call.cArchivo).path;
    // With no file in the call and a clipboard text that is too short, the path can come only from
    // the dialog.
    st.call.cArchivo.clear();
    flashes.clear();
    dr.Comenzar();
    EXPECT_FALSE(flashes.empty());
    EXPECT_EQ(flashes.front().text, "una lectura elegida por el alumno ");
}

TEST_F(DrillRuns, AMissingOrEmptyTextIsToldAndNoDrillStarts)
{
    coursetest::Notices notices;
    // The first file is never written. The second exists but holds only blanks and a line break,
    // which counts as no text.
    for (const QString& name : { QString("falta.txt"), QString("vacio.txt") }) {
        if (name == "vacio.txt")
            writeText(name, "  \r\n");
        else
            st.call.cArchivo = "Textos\\Lecturas\\" + name;
        drill("TEXTOS", "LECCIONES").Comenzar();
        EXPECT_TRUE(flashes.empty());
        EXPECT_EQ(start()->text(), "Repetir");
        EXPECT_TRUE(st.placement.lIniPag);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.texts().isEmpty(); }, 5000));
        EXPECT_TRUE(notices.texts().last().contains(name)) << notices.texts().last().toStdString();
    }
}

TEST(DrillScores, ShareTopicsAndLines)
{
    struct Case {
        double score;
        drills::OmissionShares s;
        int topic;
    };
    // The first three shares are left, centre and right. A score under 20 gives its own topic
    // whatever the shares; the values 41 and 40 in the last share lie on either side of the limit
    // for topic 72.
    for (const Case& c : std::vector<Case> { { 19.99, {}, 68 }, { 50, { 0, 0, 0, 41 }, 72 },
             { 50, { 45, 10, 45, 30 }, 69 }, { 50, { 20, 20, 60, 30 }, 71 }, { 50, { 60, 20, 20, 30 }, 70 },
             { 50, { 40, 30, 30, 40 }, 67 } })
        EXPECT_EQ(drills::seriesHelpTopic(c.score, c.s), c.topic) << c.topic;

    drills::EngineState::Counters none; // no target, no omission: every share 0
    const drills::OmissionShares s = drills::omissionShares(none);
    EXPECT_EQ(s.izq + s.cen + s.der + s.omi, 0);
    none.nArepF = 0;
    // With no targets there is nothing to divide by, and the score has to be 0.
    EXPECT_EQ(drills::seriesScore(none, 0.5), 0);
    EXPECT_EQ(drills::azarScore(none), 0);
    // A goal of 0 gives full marks. Otherwise the score is the speed's percentage of the goal: 300
    // / 400 = 75.
    EXPECT_EQ(drills::readingScore(300, 0), 100);
    EXPECT_EQ(drills::readingScore(300, 400), 75);
    drills::EngineState::Results r { 41.666, 12, "aciertos" };
    EXPECT_EQ(drills::drillResultLine(r), "41.67;12.00;aciertos");
}

} // namespace

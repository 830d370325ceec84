#pragma once

// The drill window over a course window: the program's clock in the test's
// hands, moving on at every reading (a reading also wakes the event queue,
// so that no poll waits in earnest), and the student's keys and clicks
// given through the window system at the readings the test chooses.
#include "course/attempts.h"
#include "course/lookups.h"
#include "course/result_file.h"
#include "drills/drill_window.h"
#include "drills/functions.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/presentation_space.h"
#include "platform/ui/screenshots.h"
#include "support/test_support.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace drilltest {

using drills::EngineState;

// "palabra1 palabra2 ..." up to n.
inline QString words(int n)
{
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("palabra%1").arg(i);
    return w.join(QLatin1Char(' '));
}

class DrillWindows : public coursetest::Attempts {
protected:
    void SetUp() override
    {
        const int course = addCourse();
        addExercise(course, { 1, "Percepción", "Series", "Primera", "Serie", "Ver rápido.(00026)" });
        enter(addStudent("ana", "Ana", "Ruiz"), course);
        drills::registerFunctions(p());
        p().clock.setSource([this] { return read(); });
        p().random.setSeed(0.5); // the same draws whatever the time of day
        QApplication::setCursorFlashTime(0);
        ui::clearClipboard();
        courseWindow = open(ui::desktopSize());
        ASSERT_TRUE(course::findExercise(p(), 1));
        course::findRequiredProgress(p(), 1);
        p().session.aVariables[9] = 1;
        p().session.aVariables[13] = QStringLiteral("Serie");
        QFile::remove(course::resultFilePath(p().session));
    }

    double read()
    {
        t += step;
        if (each && st)
            each(*st);
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
        return t;
    }

    // Evaluates the call; `use` drives the window once it shows.
    eval::Result run(const QString& call, const std::function<void()>& use)
    {
        bool shown = false;
        testsupport::whenShown([](QWidget* w) { return w->objectName() == "oDlgEv0"; },
            [&](QWidget*) {
                shown = true;
                QCoreApplication::processEvents(); // what the window does as its loop starts
                st = drills::openEngineState();
                ASSERT_TRUE(st);
                use();
            });
        const eval::Result r = p().evaluator.evaluate(call);
        EXPECT_TRUE(shown);
        st = nullptr;
        each = nullptr;
        return r;
    }

    // Something the student does at the next turn of the event queue.
    static void soon(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

    // The drill window as the student sees it: the panel in front.
    void shot(const QString& name) { ui::saveScreen(name); }
    QPushButton* start() { return st->screen.aCamposE.first; }
    QPushButton* stop() { return st->screen.aCamposE.second; }
    QString message() { return st->screen.aCamposE.message->text(); }
    QString timeField() { return st->screen.aCamposE.time->text(); }
    QWidget* panel() { return st->screen.oDlgE1; }
    QWidget* outer() { return st->screen.oDlgEv0; }
    void press(Qt::Key key) { QTest::keyClick(panel()->windowHandle(), key); }
    QString result()
    {
        const QString path = course::resultFilePath(p().session);
        return QFile::exists(path) ? QString::fromUtf8(testsupport::readFile(path)) : QString();
    }
    // Whether the item area shows anything but its background.
    bool itemShown()
    {
        const QImage img = st->screen.oPS->image();
        const QRgb bg = st->screen.nColorF.rgb();
        for (int y = img.height() - int(p().session.aSize.height() - drills::kBarReserve); y < img.height();
             y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (qAlpha(img.pixel(x, y)) && img.pixel(x, y) != bg)
                    return true;
        return false;
    }

    // The close question over the drill window, answered as it shows (with
    // a screenshot of the drill window under it when named).
    void answerTheQuestion(const QString& answer, const QString& screenshot = {})
    {
        testsupport::whenShown("Confirmación", [this, answer, screenshot](QWidget* q) {
            EXPECT_EQ(q->parentWidget(), outer());
            if (!screenshot.isEmpty())
                shot(screenshot);
            testsupport::clickAsUser(testsupport::buttonNamed(q, answer));
        });
    }
    // The close box, answered "Sí".
    void leave()
    {
        answerTheQuestion(QStringLiteral("Sí"));
        outer()->close();
    }

    double t = 1000, step = 0.01;
    EngineState* st = nullptr;
    std::function<void(EngineState&)> each;
    std::unique_ptr<course::CourseWindow> courseWindow;
};

} // namespace drilltest

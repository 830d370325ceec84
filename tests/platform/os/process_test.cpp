/*
 * Starts real programs through runProgram, mostly /bin/sh with short scripts, and checks what
 * ProcessResult says of them. Files in temporary folders serve as signals between test and script:
 * a script loops until its gate file appears, which lets the test decide when the program may end.
 * Covered are waiting with a live event loop, running on unwaited, passing arguments, open files,
 * and the errors for programs that cannot start or are killed.
 */
#include "platform/os/process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Counts its repaints, the evidence that the event loop delivered paint events while a program was
// being waited for.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(Process, WaitedForProgramGivesItsExitCodeWhileTheWindowKeepsGoing)
{
    PaintCounter window;
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window already painted it, so the count from here is what later repaints are
    // measured against.
    const int paintsBefore = window.paints;
    // The program ends only after the window's timer has fired three times.
    QTemporaryDir dir;
    const QString gate = dir.filePath(QStringLiteral("go"));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&] {
        window.update();
        if (++ticks == 3)
            QFile(gate).open(QIODevice::WriteOnly);
    });
    timer.start(10);

    // The word after a -c script becomes its $0, here the gate file. If runProgram blocked the
    // event loop, the timer would never create the gate, and this call would hang instead of
    // failing a check.
    const os::ProcessResult r = os::runProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.01; done; exit 7"), gate },
        os::Wait::UntilEnd);

    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_GE(ticks, 3);
    EXPECT_GT(window.paints, paintsBefore);
}

// The words hold blanks, a semicolon, a command substitution, quotes and an empty string, all of
// which a shell would alter if it read them as a command line. The shell started here gets them as
// ready-made parameters.
TEST(Process, ArgumentsReachTheProgramAsWordsWithoutAShell)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QStringList words { QStringLiteral("dos palabras"), QStringLiteral("a;b"),
        QStringLiteral("$(touch hecho)"), QStringLiteral("\"comillas\" 'y' ñandú"), QString() };
    // The output file takes $0 and the words take $@. printf repeats its format for each argument,
    // so every word ends up in its own brackets, the empty one as []. The last argument is the
    // folder the program runs in.
    const os::ProcessResult r = os::runProgram(QStringLiteral("/bin/sh"),
        QStringList { QStringLiteral("-c"), QStringLiteral("printf '[%s]\\n' \"$@\" > \"$0\""), out } + words,
        os::Wait::UntilEnd, dir.path());
    ASSERT_TRUE(r.finished) << r.error.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
        QStringLiteral("[dos palabras]\n[a;b]\n[$(touch hecho)]\n[\"comillas\" 'y' ñandú]\n[]\n"));
    // Had the substitution been executed, touch would have left this file in the program's working
    // folder.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("hecho"))));
}

TEST(Process, ProgramNotWaitedForRunsOnAndLeavesNoZombie)
{
    QTemporaryDir dir;
    const QString gate = dir.filePath(QStringLiteral("go"));
    const QString done = dir.filePath(QStringLiteral("done"));
    const os::ProcessResult r = os::runProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.02; done; touch \"$1\""),
            gate, done },
        os::Wait::No);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(QFile::exists(done)); // it waits for the gate, so we did not wait for it
    QFile(gate).open(QIODevice::WriteOnly);
    // The script touches its file only after seeing the gate, so this proves that it was still
    // running after runProgram returned. The limit of 20 seconds leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 20000));
    // The program is not our child: nothing is left for us to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // Reads the errno that waitpid left, so no other system call may come between the two. With
    // WNOHANG a child still running would give 0; -1 with ECHILD means there is no child at all.
    EXPECT_EQ(errno, ECHILD);
}

// Our tables' locks live on their open files: a program that kept one open
// would hold the locks for as long as it runs.
TEST(Process, StartedProgramsInheritNoOpenFile)
{
    const int fd = ::open("/dev/null", O_RDONLY); // without O_CLOEXEC on purpose
    // Descriptors 0 to 2 are the standard streams, which the started program has anyway, so the
    // check means something only from 3 on.
    ASSERT_GE(fd, 3);
    // The test command's status becomes the exit code: 0 if the shell has no descriptor of that
    // number, 1 if it inherited ours.
    const os::ProcessResult r = os::runProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("[ ! -e /proc/self/fd/%1 ]").arg(fd) }, os::Wait::UntilEnd);
    ::close(fd);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
}

TEST(Process, ProgramsThatCannotRunAreReportedClearly)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    // Created without execute permission, so the file exists but cannot be started.
    QFile(plain).open(QIODevice::WriteOnly);
    const struct {
        QString program;
        QString error;
    } cases[] = {
        { QStringLiteral("/no/existe/programa"),
            QStringLiteral("No se encontró el programa «/no/existe/programa».") },
        { QStringLiteral("qd-programa-que-no-existe"),
            QStringLiteral("No se encontró el programa «qd-programa-que-no-existe».") },
        { dir.path(),
            QStringLiteral("El archivo «%1» no es un programa que se pueda iniciar.").arg(dir.path()) },
        { plain, QStringLiteral("El archivo «%1» no es un programa que se pueda iniciar.").arg(plain) },
        { QString(), QStringLiteral("No se indicó el programa que se debe iniciar.") },
    };
    for (const auto& c : cases) {
        // Both ways of starting must report the same error, so a caller that does not wait still
        // learns that nothing ran.
        for (const os::Wait wait : { os::Wait::UntilEnd, os::Wait::No }) {
            const os::ProcessResult r = os::runProgram(c.program, {}, wait);
            EXPECT_FALSE(r.started) << c.program.toStdString();
            EXPECT_EQ(r.error, c.error);
        }
    }
}

// The shell kills itself by its own process id. It did start, but it has no exit code of its own,
// so finished stays false and the message carries the signal number.
TEST(Process, ProgramKilledBySignalIsNotAFinish)
{
    const os::ProcessResult r = os::runProgram(QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("kill -9 $$") }, os::Wait::UntilEnd);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.error, QStringLiteral("El programa iniciado terminó de forma anormal (señal 9)."));
}

} // namespace

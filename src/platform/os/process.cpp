/*
 * Starts outside programs through GLib and, when asked, waits for their end without freezing the
 * windows. A start first passes a check that yields a readable message, then the spawn; a program
 * to be waited for stays our unreaped child, and its pid goes on to the wait. The wait has two
 * steps: an event loop runs until the child has ended, then waitpid collects the status, which
 * becomes an exit code or an error. A status can be collected only once, so no other code may reap
 * the same pid.
 */
#include "platform/os/process.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <glib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

QString quoted(const QString& s)
{
    return QStringLiteral("«%1»").arg(s);
}

// A program that cannot be run, told in words a user understands.
QString checkProgram(const QString& program, const QString& workingFolder)
{
    if (program.isEmpty())
        return QStringLiteral("No se indicó el programa que se debe iniciar.");
    // A name with a slash is taken relative to the working folder; an empty working folder stands
    // for the current one.
    const QString path = program.contains(QLatin1Char('/')) ? QDir(workingFolder).absoluteFilePath(program)
                                                            : QStandardPaths::findExecutable(program);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QStringLiteral("No se encontró el programa %1.").arg(quoted(program));
    if (info.isDir() || !info.isExecutable())
        return QStringLiteral("El archivo %1 no es un programa que se pueda iniciar.").arg(quoted(program));
    return {};
}

// Returns once the child has ended or cannot be waited for. On the pidfd path `status` and
// `reaped` stay untouched and the caller reaps; the polling path reaps by itself and sets both.
void endLoopWhenExited(QEventLoop& loop, int pid, int& status, bool& reaped)
{
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        // Readable once the child has ended (also when it ended already).
        QSocketNotifier notifier(pidfd, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        ::close(pidfd);
        return;
    }
    // Kernels without pidfd: look every 50 ms.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int r = ::waitpid(pid, &status, WNOHANG);
        // 0 means the child still runs; an error other than EINTR will not go away, so it ends the
        // loop too.
        if (r == pid || (r < 0 && errno != EINTR)) {
            reaped = r == pid;
            loop.quit();
        }
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

ProcessResult waitForChild(int pid)
{
    ProcessResult result;
    result.started = true;
    int status = 0;
    bool reaped = false;
    {
        QEventLoop loop;
        endLoopWhenExited(loop, pid, status, reaped);
    }
    // After a pidfd wait this collects the ended child at once; EINTR just tries again.
    while (!reaped) {
        const int r = ::waitpid(pid, &status, 0);
        if (r == pid)
            reaped = true;
        else if (r < 0 && errno != EINTR)
            break;
    }
    if (!reaped) {
        result.error = QStringLiteral("No se pudo esperar el final del programa iniciado.");
    } else if (WIFEXITED(status)) {
        result.finished = true;
        result.exitCode = WEXITSTATUS(status);
    } else {
        result.error = QStringLiteral("El programa iniciado terminó de forma anormal (señal %1).")
                           .arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    return result;
}

ProcessResult runProgram(
    const QString& program, const QStringList& arguments, Wait wait, const QString& workingFolder)
{
    ProcessResult result;
    result.error = checkProgram(program, workingFolder);
    if (!result.error.isEmpty())
        return result;

    // argv points into these byte arrays, so `words` must be complete before the pointers are
    // taken and must outlive the spawn.
    std::vector<QByteArray> words;
    words.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        words.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(workingFolder);

    // Without DO_NOT_REAP_CHILD GLib starts the program through an intermediate
    // child, so a program not waited for leaves no zombie behind.
    const int flags = G_SPAWN_SEARCH_PATH | (wait == Wait::UntilEnd ? G_SPAWN_DO_NOT_REAP_CHILD : 0);
    GPid pid = 0;
    GError* err = nullptr;
    const gboolean ok = g_spawn_async(workingFolder.isEmpty() ? nullptr : folder.constData(), argv.data(),
        nullptr, GSpawnFlags(flags), nullptr, nullptr, &pid, &err);
    if (!ok) {
        result.error = QStringLiteral("No se pudo iniciar el programa %1: %2")
                           .arg(quoted(program), QString::fromUtf8(err ? err->message : ""));
        if (err)
            g_error_free(err);
        return result;
    }
    if (wait == Wait::No) {
        // Only the start is known here: `finished` stays false and `exitCode` -1.
        result.started = true;
        return result;
    }
    return waitForChild(pid);
}

} // namespace os

// A second process for the tests: appends, writes until it is killed, or
// holds a lock until its standard input closes.

#include "platform/dbf/table.h"
#include "worker_records.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using dbftest::body;
using dbftest::note;

void waitForEndOfInput()
{
    char buffer[64];
    while (::read(0, buffer, sizeof buffer) > 0) { }
}

int run(int argc, char** argv)
{
    if (argc < 3)
        return 64;
    const QString command = QString::fromUtf8(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (command == QLatin1String("append") && argc == 5) { // path tag count
        const QString tag = QString::fromUtf8(argv[3]);
        const int count = std::atoi(argv[4]);
        auto t = dbf::Table::open(path);
        using clock = std::chrono::steady_clock;
        clock::duration longest {};
        for (int i = 1; i <= count; ++i) {
            const auto asked = clock::now();
            t->append();
            longest = std::max(longest, clock::now() - asked);
            t->set(QStringLiteral("tag"), tag);
            t->set(QStringLiteral("seq"), i);
            t->set(QStringLiteral("body"), body(tag, i));
            t->set(QStringLiteral("note"), note(tag, i));
            // As the program does after each write: an append leaves its record
            // locked, and the other appender's table lock would wait for it.
            t->unlock();
        }
        std::printf("%lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
        return 0;
    }
    // path generations: rewrites record 1 under its lock, field by field
    if (command == QLatin1String("rewrite") && argc == 4) {
        const int generations = std::atoi(argv[3]);
        auto t = dbf::Table::open(path);
        t->goTo(1);
        std::printf("ready\n");
        std::fflush(stdout);
        for (int g = 1; g <= generations; ++g) {
            while (!t->tryLockRecord()) { }
            t->set(QStringLiteral("text"), dbftest::probeText(g));
            t->set(QStringLiteral("number"), dbftest::probeNumber(g));
            t->set(QStringLiteral("note"), dbftest::probeNote(g));
            t->unlock();
        }
        return 0;
    }
    if (command == QLatin1String("crash")) { // writes until killed, saying how far it got
        auto t = dbf::Table::open(path);
        for (int k = 1;; ++k) {
            t->append();
            t->set(QStringLiteral("tag"), QStringLiteral("K"));
            t->set(QStringLiteral("seq"), k);
            t->set(QStringLiteral("body"), body(QStringLiteral("K"), k));
            t->set(QStringLiteral("note"), note(QStringLiteral("K"), k));
            t->goTo(1);
            t->set(QStringLiteral("hits"), k);
            std::printf("%d\n", k);
            std::fflush(stdout);
        }
    }
    if (command == QLatin1String("lock") && argc == 4) { // path record-number | table | exclusive
        const QString what = QString::fromUtf8(argv[3]);
        const bool exclusive = what == QLatin1String("exclusive");
        auto t = dbf::Table::open(path, {}, exclusive ? dbf::OpenMode::Exclusive : dbf::OpenMode::Shared);
        bool ok = true;
        if (what == QLatin1String("table")) {
            ok = t->tryLockTable();
        } else if (!exclusive) {
            t->goTo(what.toInt());
            ok = t->tryLockRecord();
        }
        std::printf(ok ? "locked\n" : "refused\n");
        std::fflush(stdout);
        waitForEndOfInput();
        return 0;
    }
    return 64;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const dbf::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// Several processes on one table: appends, unlocked reads of a record being
// rewritten, locks and a writer killed half-way.

#include "dbf_test_util.h"
#include "platform/dbf/table.h"
#include "worker_records.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

using namespace dbftest;
using dbf::Table;

namespace {

class Processes : public TableTest {
protected:
    void SetUp() override
    {
        Table::create(
            file("bitacora.dbf"), { C("tag", 1), N("seq", 6), C("body", 40), M("note"), N("hits", 8) });
    }

    std::unique_ptr<QProcess> start(const QStringList& args)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(DBF_WORKER), args);
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }

    // Starts a worker that takes a lock and holds it until its input closes.
    std::unique_ptr<QProcess> holding(const QString& what)
    {
        auto p = start({ "lock", file("bitacora.dbf"), what });
        EXPECT_TRUE(p->waitForReadyRead(30000));
        EXPECT_EQ(p->readLine().trimmed(), "locked") << what.toStdString();
        return p;
    }

    static void release(QProcess& p)
    {
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
    }
};

TEST_F(Processes, FourAppendersLoseAndInterleaveNothing)
{
    constexpr int kEach = 10000;
    const QStringList tags { "A", "B", "C", "D" };
    std::vector<std::unique_ptr<QProcess>> appenders;
    for (const QString& tag : tags)
        appenders.push_back(start({ "append", file("bitacora.dbf"), tag, QString::number(kEach) }));
    long long longest = 0;
    for (const auto& p : appenders) {
        ASSERT_TRUE(p->waitForFinished(100000));
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p->exitCode(), 0) << "an append was refused";
        longest = std::max(longest, p->readAllStandardOutput().trimmed().toLongLong());
    }
    std::printf("The longest wait of an append: %lld ms\n", longest);
    auto t = Table::open(file("bitacora.dbf"));
    ASSERT_EQ(t->recCount(), int(tags.size()) * kEach);
    // Each appender's records, whole and in its own order.
    std::map<QString, int> last;
    for (t->goTop(); !t->eof(); t->skip()) {
        const QString tag = t->text("tag");
        ASSERT_TRUE(tags.contains(tag)) << t->recNo();
        const int seq = t->integer("seq");
        ASSERT_EQ(seq, ++last[tag]) << t->recNo();
        ASSERT_EQ(t->text("body"), body(tag, seq)) << t->recNo();
        ASSERT_EQ(t->text("note"), note(tag, seq)) << t->recNo();
    }
    for (const QString& tag : tags)
        EXPECT_EQ(last[tag], kEach) << tag.toStdString();
}

TEST_F(Processes, AReaderWithoutALockSeesEveryFieldWholeWhileAnotherCopyRewritesIt)
{
    Table::create(file("sondeo.dbf"), { C("text", 254), N("number", 10), M("note") });
    Table::open(file("sondeo.dbf"))->append();
    auto w = start({ "rewrite", file("sondeo.dbf"), "20000" });
    ASSERT_TRUE(w->waitForReadyRead(30000));
    auto t = Table::open(file("sondeo.dbf"));
    t->goTo(1);
    int reads = 0, tornTexts = 0, tornNumbers = 0, foreignNotes = 0;
    std::set<int> generations; // of the notes read: how far the rewriter got meanwhile
    const QRegularExpression noteStart(QStringLiteral("^Nota (\\d+): "));
    while (!w->waitForFinished(0)) {
        for (int i = 0; i < 1000; ++i, ++reads) {
            const QString text = t->text("text");
            if (!text.isEmpty() && (text.size() != 254 || text.count(text[0]) != 254))
                ++tornTexts;
            const double number = t->get("number").toNumber();
            const double digit = number / 11111111.0;
            if (number != 0 && (digit != std::floor(digit) || digit < 1 || digit > 9))
                ++tornNumbers;
            const QString note = t->text("note");
            if (note.isEmpty())
                continue;
            const QRegularExpressionMatch m = noteStart.match(note);
            if (m.hasMatch() && note == probeNote(m.captured(1).toInt()))
                generations.insert(m.captured(1).toInt());
            else
                ++foreignNotes;
        }
    }
    ASSERT_EQ(w->exitCode(), 0);
    std::printf("%d reads while %zu generations were written\n", reads, generations.size());
    EXPECT_EQ(tornTexts, 0);
    EXPECT_EQ(tornNumbers, 0);
    EXPECT_EQ(foreignNotes, 0);
}

TEST_F(Processes, AWriterKilledHalfWayLeavesEveryCompletedWrite)
{
    Table::open(file("bitacora.dbf"))->append(); // record 1 counts the writer's steps
    struct Run {
        int first, reported; // its first record; the last k it reported
    };
    std::vector<Run> runs;
    for (int stopAfter : { 50, 311, 1200 }) {
        const int first = Table::open(file("bitacora.dbf"))->recCount() + 1;
        auto w = start({ "crash", file("bitacora.dbf") });
        int reported = 0;
        while (reported < stopAfter) {
            if (!w->canReadLine()) {
                ASSERT_TRUE(w->waitForReadyRead(30000)) << "the writer stopped";
            }
            while (w->canReadLine())
                reported = w->readLine().trimmed().toInt();
        }
        w->kill(); // SIGKILL, wherever the writer is
        ASSERT_TRUE(w->waitForFinished(30000));
        // It may have gone on a few steps before the signal landed.
        for (const QByteArray& line : w->readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                reported = line.trimmed().toInt();
        runs.push_back({ first, reported });

        auto t = Table::open(file("bitacora.dbf"));
        t->goTo(1);
        EXPECT_GE(t->integer("hits"), reported);
        EXPECT_LE(t->integer("hits"), reported + 1);
        // Every reported record of every run so far is whole. The writer
        // reports record k once it is written whole, and appends k + 1 only
        // after that: the kill may tear that one record, which it had not
        // reported, and no other, so it is the only one left unread.
        for (size_t i = 0; i < runs.size(); ++i) {
            const int end = i + 1 < runs.size() ? runs[i + 1].first : t->recCount() + 1;
            const int written = end - runs[i].first;
            ASSERT_GE(written, runs[i].reported) << "run " << i;
            ASSERT_LE(written, runs[i].reported + 1) << "run " << i;
            for (int k = 1; k <= runs[i].reported; ++k) {
                t->goTo(runs[i].first + k - 1);
                ASSERT_EQ(t->text("tag"), "K") << t->recNo();
                ASSERT_EQ(t->integer("seq"), k) << t->recNo();
                ASSERT_EQ(t->text("body"), body("K", k)) << t->recNo();
                ASSERT_EQ(t->text("note"), note("K", k)) << t->recNo();
            }
        }
        t->goTo(1);
        t->set("hits", 0);
    }
}

TEST_F(Processes, RecordAndTableLocksExcludeEachOther)
{
    {
        auto t = Table::open(file("bitacora.dbf"));
        for (int i = 0; i < 5; ++i)
            t->append();
    }
    auto t = Table::open(file("bitacora.dbf"));
    {
        auto other = holding("3");
        t->goTo(3);
        EXPECT_FALSE(t->tryLockRecord());
        t->goTo(4);
        EXPECT_TRUE(t->tryLockRecord());
        EXPECT_FALSE(t->tryLockTable());
        t->unlock();
        release(*other);
    }
    t->goTo(3);
    EXPECT_TRUE(t->tryLockRecord());
    t->unlock();
    {
        auto other = holding("table");
        for (int r : { 1, 5 }) {
            t->goTo(r);
            EXPECT_FALSE(t->tryLockRecord()) << r;
        }
        EXPECT_FALSE(t->tryLockTable());
        // An append waits for the table lock a while, then gives up.
        const QString message = errorOf([&] { t->append(); });
        EXPECT_TRUE(message.contains(file("bitacora.dbf")) && message.contains("bloqueada"))
            << message.toStdString();
        EXPECT_EQ(t->recCount(), 5);
        release(*other);
    }
    EXPECT_TRUE(t->tryLockTable());
    t->append(); // under the caller's own table lock
    EXPECT_EQ(t->recCount(), 6);
    t.reset();
    {
        auto other = holding("exclusive");
        EXPECT_TRUE(errorOf([&] { Table::open(file("bitacora.dbf")); }).contains("en exclusiva"));
        release(*other);
    }
    auto again = Table::open(file("bitacora.dbf"));
    EXPECT_EQ(again->recCount(), 6);
}

} // namespace

/*
 * Drives the record lock call RL and the table lock call FL against a lock that is free, freed in
 * time or held to the end. The fixture opens one table twice in this process and can start a
 * Python process that locks a byte of the same file. A callback handed to RL or FL stands in for
 * the pause between attempts, so pauses are counted without waiting. The question after a failed
 * series holds up the call, so the timer-driven helper has to be alive beforehand to answer it.
 */
#include "common/locking.h"
#include "platform/dbf/table.h"
#include "support/windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Answers every "Confirmación" question that shows, in turn, with the next
// button caption of the list (an empty one: the close box), and keeps the
// first line each one asked.
class Answerer {
public:
    explicit Answerer(QStringList answers) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    QStringList asked;

private:
    // Runs from the timer, so it can act while the call under test waits for its answer. With the
    // list "Sí", "No" the first question gets index 0, the second index 1, and a later one the
    // default "No", so an unexpected question does not hang the test.
    void look()
    {
        QWidget* q = testsupport::findWindow([](QWidget* w) {
            return w->windowTitle() == QStringLiteral("Confirmación") && !w->property("answered").toBool();
        });
        if (!q)
            return;
        // Marked before it is answered, since the window can still be found at the next tick and
        // would be counted twice.
        q->setProperty("answered", true);
        const QList<QLabel*> lines = q->findChildren<QLabel*>();
        asked << (lines.isEmpty() ? QString() : lines.first()->text());
        const QString answer = answers_.value(asked.size() - 1, QStringLiteral("No"));
        if (answer.isEmpty())
            q->close();
        if (QPushButton* b = testsupport::buttonNamed(q, answer))
            testsupport::clickAsUser(b);
    }
    QStringList answers_;
    QTimer timer_;
};

class Locking : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.filePath(QStringLiteral("acumulad.dbf"));
        dbf::Table::create(path_, {{QStringLiteral("nombre"), dbf::FieldType::Character, 10, 0}});
        table_ = dbf::Table::open(path_);
        for (int i = 0; i < 3; ++i)
            table_->append();
        table_->goTo(2);
        other_ = dbf::Table::open(path_, QStringLiteral("otra")); // another copy of the program
        other_->goTo(2);
    }

    // Another process that holds a lock on bytes of the table until told to go.
    std::unique_ptr<QProcess> holdElsewhere(qint64 offset, double seconds = -1)
    {
        // The script prints only once it has the lock, so the line read back means that the byte
        // is held. Negative seconds make it read its input until closeWriteChannel() ends it;
        // otherwise it sleeps that long and exits, which frees the lock.
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import fcntl, os, sys, time\n"
                                 "fd = os.open(sys.argv[1], os.O_RDWR)\n"
                                 "fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, int(sys.argv[2]))\n"
                                 "print('locked', flush=True)\n"
                                 "time.sleep(float(sys.argv[3])) if float(sys.argv[3]) >= 0 else sys.stdin.read()\n"),
                  path_, QString::number(offset), QString::number(seconds)});
        EXPECT_TRUE(p->waitForReadyRead(30000));
        EXPECT_EQ(p->readLine().trimmed(), "locked");
        return p;
    }

    // Declared first and so destroyed last: both tables go before their directory is removed.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<dbf::Table> table_, other_;
};

// The byte locked for record 2, the record SetUp leaves both tables on: a base of 1000000000 plus
// the record number.
constexpr qint64 kRecordTwo = 1000000000 + 2;

} // namespace

TEST_F(Locking, AFreeLockIsGrantedAtOnce)
{
    int pauses = 0;
    Answerer answerer({});
    EXPECT_TRUE(common::RL(*table_, QStringLiteral("Acumulad"), nullptr, [&] { ++pauses; }));
    EXPECT_FALSE(other_->tryLockRecord()) << "the record is held";
    table_->unlock();
    EXPECT_TRUE(common::FL(*table_, QStringLiteral("Acumulad"), nullptr, [&] { ++pauses; }));
    EXPECT_FALSE(other_->tryLockTable());
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(answerer.asked.isEmpty());
}

// Attempts one to three fail with a pause after each; the third pause frees the record.
TEST_F(Locking, ALockFreedDuringTheThirdPauseIsGrantedAtTheFourthAttempt)
{
    ASSERT_TRUE(other_->tryLockRecord());
    int pauses = 0;
    Answerer answerer({});
    EXPECT_TRUE(common::RL(*table_, QStringLiteral("Acumulad"), nullptr, [&] {
        if (++pauses == 3)
            other_->unlock();
    }));
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(answerer.asked.isEmpty()) << "no question";
}

TEST_F(Locking, SixRefusedAttemptsAskWhetherToRetry)
{
    // Another process holds the record; "Sí" gives six more attempts, "No" gives up.
    const auto holder = holdElsewhere(kRecordTwo);
    // The sixth refusal leads to the question with no pause before it, hence five pauses in a
    // series.
    int pauses = 0;
    Answerer answerer({QStringLiteral("Sí"), QStringLiteral("No")});
    EXPECT_FALSE(common::RL(*table_, QStringLiteral("  Acumulad  "), nullptr, [&] { ++pauses; }));
    EXPECT_EQ(pauses, 10) << "two series of six attempts, five pauses each";
    EXPECT_EQ(answerer.asked, QStringList(2, QStringLiteral("Acumulad no puede ser actualizado.")));
    EXPECT_FALSE(table_->tryLockRecord()) << "a failed call holds no lock, the other still does";
    holder->closeWriteChannel();
    EXPECT_TRUE(holder->waitForFinished(30000));
}

TEST_F(Locking, TheFileLockAsksWithItsOwnWordsAndTheCloseBoxGivesUp)
{
    const auto holder = holdElsewhere(kRecordTwo); // one record held blocks the whole table
    int pauses = 0;
    // An empty answer closes the window, which ends the call as "No" does, after one series.
    Answerer answerer({QString()});
    EXPECT_FALSE(common::FL(*table_, QStringLiteral(" Bitacora"), nullptr, [&] { ++pauses; }));
    EXPECT_EQ(pauses, 5);
    EXPECT_EQ(answerer.asked, QStringList{QStringLiteral("Bitacora bloqueado.")});
    holder->closeWriteChannel();
    EXPECT_TRUE(holder->waitForFinished(30000));
}

TEST_F(Locking, WaitsRealSecondsForALockThatAnotherProcessReleases)
{
    // With no pause function given the call waits by itself, and its series has to outlast these
    // 1.5 seconds.
    const auto holder = holdElsewhere(kRecordTwo, 1.5);
    Answerer answerer({});
    EXPECT_TRUE(common::RL(*table_, QStringLiteral("Permisos"), nullptr));
    EXPECT_TRUE(answerer.asked.isEmpty());
    EXPECT_TRUE(holder->waitForFinished(30000));
}

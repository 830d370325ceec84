#pragma once

#include "app/session.h"
#include "common/locking.h"
#include "common/random.h"
#include "common/registered_programs.h"
#include "common/sound.h"
#include "data/tables.h"
#include "platform/eval/evaluator.h"
#include "platform/eval/registry.h"
#include "platform/os/clock.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/report_viewer.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace app {

class Program;

// Windows of folders that come after this one in the build order; main.cpp
// fills them in, so that app never includes their headers.
struct Hooks {
    std::function<bool(Program&)> V1;                // the course window
    std::function<bool(Program&, int student)> V5;   // the registration form
};

// The installation's settings, read at start (configuration is data).
struct Settings {
    QString supervisorHash; // empty: no supervisor entry
    bool bannersOn = false;
    // The search address to which the word lookup appends a word; empty: the
    // word marking's own.
    QString encyclopedia;
};

// Everything the program shares: the session, the tables and the services.
// Passed by reference to the functions that need it; no globals.
class Program {
public:
    explicit Program(const os::Folders& folders);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // Ends the program at once, after the open tables are flushed.
    [[noreturn]] void AppQuit(int code = 0);
    // Lock the current record (RL) or the whole table (FL) before a write;
    // when the student gives up the program ends, since nothing may be
    // written without its lock. The caller unlocks after the write.
    void lockRecordOrQuit(dbf::Table& table, const QString& label, QWidget* owner);
    void lockTableOrQuit(dbf::Table& table, const QString& label, QWidget* owner);
    // The pause between two attempts of those locks: one second when empty.
    common::LockPause lockPause;

    os::Folders folders;
    os::PathResolver paths;
    Session session;
    data::Tables tables;
    eval::Registry registry;
    eval::Evaluator evaluator;
    common::Random random;
    common::RegisteredPrograms programs;
    common::Sound sound;
    ui::ProgramEnd end;
    // The one periodic timer: the one-second tick of the elapsed-time
    // displays and of the countdowns. Starting it replaces what it did; the
    // window that starts it stops it when it closes.
    ui::PeriodicTimer timer;
    // Every elapsed time of the exercise windows (common::SECONDS is the time
    // of day, for the tables and for what is shown as such).
    os::MonotonicClock clock;
    Settings settings;
    Hooks hooks;
    std::unique_ptr<ui::HelpViewer> oHelp1; // family help, made at start
    std::unique_ptr<ui::HelpViewer> oHelp2; // edition help, made by each exercise window
    // Notepad's and the printing program's places, which the reports call.
    ui::ReportViewers viewers;
    // The course window while it is open: the owner of the lock questions.
    QPointer<QWidget> oDlgV1;
};

} // namespace app

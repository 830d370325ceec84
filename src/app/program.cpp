/*
 * Builds the shared services in one object and ends the program through one place, the ProgramEnd
 * member, whose hook closes the tables.
 */
#include "app/program.h"

#include "common/dialogs.h"
#include "common/locking.h"

namespace app {

Program::Program(const os::Folders& f)
    : folders(f)
    , paths(f)
    , evaluator(registry, [this] { return tables.workspace().exact(); })
    , programs(paths, [](const QString& l1, const QString& l2) { common::PanelDiagnostico(l1, l2); })
    , sound(paths)
{
    session.cDirUsu = f.userData;
    session.cDirectorioTemporal = f.work;
    session.installDir = f.installation;
    end.setHook([this] { tables.workspace().closeAll(); });
}

Program::~Program() = default;

void Program::AppQuit(int code)
{
    // Never returns, so when either lock function below comes back to its caller, the lock is
    // held.
    end.now(code);
}

void Program::lockRecordOrQuit(dbf::Table& table, const QString& label, QWidget* owner)
{
    // A null owner is possible here, since oDlgV1 is empty while no course window is open.
    if (!common::RL(table, label, owner, lockPause))
        AppQuit();
}

void Program::lockTableOrQuit(dbf::Table& table, const QString& label, QWidget* owner)
{
    if (!common::FL(table, label, owner, lockPause))
        AppQuit();
}

} // namespace app

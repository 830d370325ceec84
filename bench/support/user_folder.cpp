/*
 * Sets up a temporary installation for a benchmark, fills its tables and opens a program on it;
 * the UserFolder must outlive the program, as its directory is removed with it.
 */
#include "support/user_folder.h"

#include "data/installation.h"
#include "data/layouts.h"
#include "support/table_files.h"

#include <QDir>

namespace benchsupport {

// dir is declared before user, so the directory exists when its path is read here.
UserFolder::UserFolder()
    : user(QDir(dir.path()).filePath("QuivoDorveta7"))
{
    data::createEmptyUserFolder(user);
}

void UserFolder::fill(
    const char* name, int count, const std::function<QString(const dbf::Field&, int)>& value) const
{
    // The name must be one that findTable knows, since its result is dereferenced.
    fillTable(data::tableFile(user, *data::findTable(name)), data::layout(name), count, value);
}

std::unique_ptr<app::Program> openProgram(const UserFolder& folder)
{
    auto p = std::make_unique<app::Program>(
        os::Folders { folder.dir.path(), folder.user, QDir(folder.user).filePath("Temp") });
    p->tables.open(folder.user);
    return p;
}

} // namespace benchsupport

#pragma once

#include "app/program.h"
#include "platform/dbf/table.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace benchsupport {

// A temporary installation whose user folder holds every table, empty.
struct UserFolder {
    UserFolder();
    // Writes `count` records into the table `name` (see fillTable).
    void fill(const char* name, int count, const std::function<QString(const dbf::Field&, int)>& value) const;

    QTemporaryDir dir; // the installation
    QString user;
};

// A program on the folder, its tables open.
std::unique_ptr<app::Program> openProgram(const UserFolder& folder);

} // namespace benchsupport

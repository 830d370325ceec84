/*
 * Owns the open tables and remembers the selected one by alias, not by pointer, so each use looks
 * it up again. Opening a table selects it, and closing the selected one leaves none selected. A
 * reference handed out lasts until its table is closed.
 */
#include "platform/dbf/table.h"

namespace dbf {
namespace {

bool sameAlias(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

Workspace::Workspace() = default;
Workspace::~Workspace() = default;

Table& Workspace::open(const QString& path, const QString& alias, OpenMode mode)
{
    std::unique_ptr<Table> t = Table::open(path, alias, mode);
    // The alias may come from the path, so it is known only once the table is open. On a clash the
    // new table is destroyed and the selection stays as it was.
    if (find(t->alias()))
        throw Error(t->path(), QStringLiteral("el alias %1 ya está en uso").arg(t->alias()));
    tables_.push_back(std::move(t));
    selected_ = tables_.back()->alias();
    return *tables_.back();
}

Table* Workspace::find(const QString& alias)
{
    for (const auto& t : tables_)
        if (sameAlias(t->alias(), alias))
            return t.get();
    return nullptr;
}

Table& Workspace::table(const QString& alias)
{
    if (Table* t = find(alias))
        return *t;
    throw Error(alias, QStringLiteral("no hay ninguna tabla abierta con ese alias"));
}

void Workspace::close(const QString& alias)
{
    for (auto it = tables_.begin(); it != tables_.end(); ++it) {
        if (sameAlias((*it)->alias(), alias)) {
            if (sameAlias(selected_, alias))
                selected_.clear();
            tables_.erase(it);
            return;
        }
    }
}

void Workspace::closeAll()
{
    tables_.clear();
    selected_.clear();
}

void Workspace::select(const QString& alias)
{
    // An unknown alias throws here, before the selection changes.
    selected_ = table(alias).alias();
}

Table& Workspace::selected()
{
    if (selected_.isEmpty())
        throw Error(QStringLiteral("(ninguna)"), QStringLiteral("no hay ninguna tabla seleccionada"));
    return table(selected_);
}

QString Workspace::selectedAlias() const
{
    return selected_;
}

} // namespace dbf

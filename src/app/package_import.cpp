/*
 * Brings course packages, sets of dbf files whose names share a suffix, into the program's own
 * tables under a new course number. CargaCursos starts the import and shows its notices;
 * importPackages tries each c-file of the folder, and importOne does the work for one. The files
 * are opened, checked and locked before the counter or a course table is written, so a package
 * turned down at those stages has changed nothing there. A Skip or a dbf::Error ends one package,
 * and the loop goes on with the next.
 */
#include "app/package_import.h"

#include "app/program.h"
#include "common/dialogs.h"
#include "common/locking.h"
#include "data/installation.h"

#include <QDir>

#include <memory>

namespace app {

namespace {

// The open table is used for checking, locking and numbering; the path is kept as well because
// appendFrom reads its source by path.
struct PackageFile {
    data::PackagePart part;
    QString path;
    std::unique_ptr<dbf::Table> table;
};

// A package was left for a later start.
struct Skip {
    QString reason;
};

// Ignores case but returns the name as the folder spells it, so that "xab.dbf" finds "XAB.DBF"
// where file names are case-sensitive. An empty result means no match.
QString findFile(const QDir& folder, const QString& name)
{
    for (const QString& f : folder.entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(f);
    return {};
}

// Character and memo fields count as one kind, so either may feed the other in an append.
bool isText(dbf::FieldType t)
{
    return t == dbf::FieldType::Character || t == dbf::FieldType::Memo;
}

// What the appends and the numbering need of a package file: a numeric nCurso,
// fields of the types of the course table, and records that read.
void checkPackageFile(dbf::Table& t, const data::TableDef& target)
{
    const QString fileName = QFileInfo(t.path()).fileName();
    // Field positions count from 1, with 0 for a missing field, while layout counts from 0; hence
    // the subtraction.
    const int course = t.fieldPos(QStringLiteral("nCurso"));
    if (course == 0 || t.layout()[size_t(course - 1)].type != dbf::FieldType::Numeric)
        throw Skip { QStringLiteral("%1 no tiene el campo numérico nCurso.").arg(fileName) };
    for (const dbf::Field& want : target.layout) {
        const int pos = t.fieldPos(want.name);
        // A field the package lacks is accepted; just those present must agree in type.
        if (pos == 0)
            continue;
        const dbf::FieldType have = t.layout()[size_t(pos - 1)].type;
        if (have != want.type && !(isText(have) && isText(want.type)))
            throw Skip { QStringLiteral("En %1 el campo %2 es de tipo %3 y debe ser de tipo %4.")
                             .arg(fileName, want.name, QChar(char(have)), QChar(char(want.type))) };
    }
    // The values are thrown away: the pass makes an unreadable record show up before a course
    // table is touched.
    for (t.goTop(); !t.eof(); t.skip())
        for (int i = 1; i <= t.fieldCount(); ++i)
            t.get(i);
    // importOne goes on to test for an empty c-file and to read nCurso, and needs the first record
    // for both.
    t.goTop();
}

// The locks of one package's import, released together.
class Locks {
public:
    // Runs on a throw too, so a package skipped halfway gives back the locks it had obtained. A
    // table enters the list after its lock is granted, not before.
    ~Locks()
    {
        for (dbf::Table* t : held_)
            t->unlock();
    }
    void table(dbf::Table& t, const QString& label, QWidget* owner)
    {
        if (!common::FL(t, label, owner))
            throw Skip { QStringLiteral("%1 está en uso; se importará en otro inicio.").arg(label) };
        held_.push_back(&t);
    }
    void record(dbf::Table& t, const QString& label, QWidget* owner)
    {
        if (!common::RL(t, label, owner))
            throw Skip { QStringLiteral("%1 está en uso; se importará en otro inicio.").arg(label) };
        held_.push_back(&t);
    }

private:
    std::vector<dbf::Table*> held_;
};

void stamp(dbf::Table& t, int course)
{
    t.forEach([&] { t.set(QStringLiteral("nCurso"), course); });
}

// Imports one package; throws Skip when it is left for a later start. Returns
// the course number, or 0 for a package imported before.
int importOne(Program& p, const QDir& folder, const QString& entry)
{
    const QString cPath = folder.filePath(entry);
    auto c = dbf::Table::open(cPath, QStringLiteral("cpaquete"));
    checkPackageFile(*c, *data::findTable(QStringLiteral("cursos")));
    if (c->eof())
        throw Skip { QStringLiteral("%1 no tiene el registro del curso.").arg(entry) };
    // The number is written here as the last step of an import, so a nonzero value marks a
    // finished one. It is passed over without a notice.
    if (c->number(QStringLiteral("nCurso")) != 0)
        return 0;

    QString name = entry;
    name.remove(name.indexOf(QLatin1String(".dbf"), 0, Qt::CaseInsensitive), 4);
    // "cAB.dbf" becomes "cAB" and then "AB", cut to the longest suffix allowed; a part with prefix
    // x is then looked for as "xAB.dbf".
    const QString suffix = name.mid(1, data::kMaxPackageSuffix);

    std::vector<PackageFile> files;
    for (const data::PackagePart& part : data::packageParts()) {
        if (part.prefix == QLatin1Char('c')) {
            // The c-file is already open and checked, so its table is moved in. It has to be the
            // first part, since the steps below treat files[0] as the course file.
            files.push_back({ part, cPath, std::move(c) });
            continue;
        }
        const QString wanted = part.prefix + suffix + QStringLiteral(".dbf");
        const QString path = findFile(folder, wanted);
        if (path.isEmpty())
            throw Skip { QStringLiteral("Falta el archivo %1.").arg(wanted) };
        auto t = dbf::Table::open(path, QStringLiteral("%1paquete").arg(part.prefix));
        checkPackageFile(*t, *data::findTable(part.table));
        files.push_back({ part, path, std::move(t) });
    }

    // Both label lists are read by position and must keep the order and number of the package
    // parts.
    static const QStringList fileLabels
        = { QStringLiteral("cur"), QStringLiteral("eje"), QStringLiteral("ond"), QStringLiteral("vava") };
    static const QStringList tableLabels = { QStringLiteral("Cursos"), QStringLiteral("Ejercici"),
        QStringLiteral("Condicio"), QStringLiteral("Evalua2") };
    QWidget* owner = p.oDlgV1;
    // Declared after files, so it is destroyed first and its pointers still lead to open tables
    // when it unlocks them.
    Locks locks;
    for (size_t i = 0; i < files.size(); ++i)
        locks.table(*files[i].table, fileLabels[int(i)], owner);
    for (size_t i = 0; i < files.size(); ++i)
        locks.table(p.tables.table(files[i].part.table), tableLabels[int(i)], owner);

    dbf::Table& configur = p.tables.configur();
    configur.goTop();
    if (configur.eof())
        throw Skip { QStringLiteral("configur no tiene su registro de contadores.") };
    locks.record(configur, QStringLiteral("Configur"), owner);
    // The counter holds the last number given: 7 makes this course 8, and 8 is stored. It is read
    // under the lock, so two stations cannot take the same number.
    const int course = configur.integer(QStringLiteral("nUltCur")) + 1;
    configur.set(QStringLiteral("nUltCur"), course);
    configur.unlock();

    // Exercises, rules and questions first, the course record last, and the
    // number in the c-file, which marks the package imported, after all.
    for (size_t i = 1; i < files.size(); ++i) {
        // Numbered before the append, so the copied rows arrive with the new course number.
        stamp(*files[i].table, course);
        p.tables.table(files[i].part.table).appendFrom(files[i].path);
    }
    dbf::Table& cursos = p.tables.cursos();
    const int added = cursos.appendFrom(cPath);
    const int last = cursos.recCount();
    // The c-file still carries 0, so its copies are numbered in cursos instead. They are the last
    // rows: with 2 added and 10 in total, records 9 and 10.
    for (int r = last - added + 1; r <= last; ++r) {
        cursos.goTo(r);
        cursos.set(QStringLiteral("nCurso"), course);
    }
    stamp(*files[0].table, course);
    return course;
}

} // namespace

ImportResult importPackages(Program& p)
{
    ImportResult result;
    const QDir folder(QDir(p.session.cDirUsu).filePath(data::kPackagesFolder));
    // Sorted by name, which fixes the order in which new course numbers are given out.
    for (const QString& entry : folder.entryList(QDir::Files, QDir::Name)) {
        if (!entry.startsWith(QLatin1Char('c'), Qt::CaseInsensitive)
            || !entry.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
            continue;
        const auto notice = [&](const QString& reason) {
            result.notices.push_back(
                { QStringLiteral("El paquete de curso %1 no se importó.").arg(entry), reason });
        };
        try {
            // A result of 0, imported before, adds neither a course nor a notice.
            if (const int course = importOne(p, folder, entry))
                result.courses << course;
        } catch (const Skip& s) {
            notice(s.reason);
        } catch (const dbf::Error& e) {
            notice(QStringLiteral("%1: %2").arg(QFileInfo(e.file()).fileName(), e.fault()));
        }
    }
    return result;
}

bool CargaCursos(Program& p)
{
    // The whole import has run before the first panel appears. The result is true even when
    // packages failed, so the panels are what reports them.
    for (const ImportNotice& n : importPackages(p).notices)
        common::PanelDiagnostico(n.line1, n.line2);
    return true;
}

} // namespace app

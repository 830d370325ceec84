/*
 * Builds a whole installation inside a temporary folder next to the target, then renames it into
 * place as the last step. buildInstallation drives the other functions in a fixed order: tables,
 * course packages, copied trees, generated media, reading folder and marker, and then a
 * completeness check. They share no state except the work folder on disk, so a file written by an
 * earlier step makes a later one that wants the same name fail. Faults are thrown as Error, and
 * unwinding lets QTemporaryDir delete the unfinished work.
 */
#include "builder/builder.h"

#include "builder/media.h"
#include "data/installation.h"
#include "data/layouts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <system_error>

namespace builder {

namespace {

namespace fs = std::filesystem;

// Goes through encodeName so that std::filesystem gets the name in the same 8-bit encoding that Qt
// uses for file names.
fs::path nativePath(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// mkpath also makes missing parents and succeeds when the folder is already there, so callers may
// ask for the same folder more than once.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("%1: no se puede crear la carpeta").arg(path));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // NewOnly makes the open fail if the file exists, which keeps a later step from replacing an
    // earlier one's output. The flush brings out errors of buffered data, such as a full disk,
    // while they can still be thrown; the destructor's close could not report them.
    if (!f.open(QIODevice::NewOnly) || f.write(bytes) != bytes.size() || !f.flush())
        throw Error(QStringLiteral("%1: no se puede escribir (%2)").arg(path, f.errorString()));
}

// Every .json file of a folder, by base name.
QFileInfoList jsonFiles(const QString& folder)
{
    // Sorting by name makes the first fault reported the same on each run. A folder that does not
    // exist gives an empty list, not an error.
    return QDir(folder).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// Refuses the first record that gives the field (named in any case) a value
// that `bad` picks out, naming the source and the record.
void refuseValues(const QJsonArray& records, const QString& source, QLatin1StringView field,
    const std::function<bool(const QJsonValue&)>& bad, const QString& fault)
{
    // Goes through the keys instead of looking the field up, because the lookup in QJsonObject is
    // case-sensitive and one object can hold both "nCurso" and "NCURSO". A record that is not an
    // object reads as empty here and is left for writeTable to refuse. Records are numbered from 1
    // in the message, so index 0 is "registro 1".
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject r = records[i].toObject();
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it.key().compare(field, Qt::CaseInsensitive) == 0 && bad(it.value()))
                throw Error(QStringLiteral("%1, registro %2: ").arg(source).arg(i + 1) + fault);
    }
}

// Passwords never come from the sources: a password written there would be
// one that every installation knows. Demo students go without one.
void checkNoPasswords(const QJsonArray& records, const QString& source)
{
    // Blanks count as no password. A value that is not a string reads as empty here and is left to
    // the type check in RecordReader::convert.
    refuseValues(records, source, QLatin1StringView("cContrase"),
        [](const QJsonValue& v) { return !v.toString().trimmed().isEmpty(); },
        QStringLiteral("las fuentes no llevan contraseñas; deje cContrase vacío (el alumno entra sin "
                       "contraseña)"));
}

// The supervisor password is a setting of the installation, stored only as a
// salted hash (libsodium's crypto_pwhash_str); a password written as typed
// would be readable by anyone who can read the table.
void checkSupervisorHash(const QJsonArray& records, const QString& source)
{
    // An empty value is accepted and means that no hash is given. Otherwise only the "$argon2"
    // prefix is tested, not the rest of the hash; blanks alone are refused, since nothing is
    // trimmed here.
    refuseValues(records, source, QLatin1StringView("cClaveSup"),
        [](const QJsonValue& v) {
            return !v.toString().isEmpty() && !v.toString().startsWith(QLatin1String("$argon2"));
        },
        QStringLiteral("cClaveSup lleva el hash de la contraseña de supervisor (crypto_pwhash_str), "
                       "nunca la contraseña"));
}

void writeTables(const QString& sources, const QString& out)
{
    // Looks for unknown file names before creating anything: the main loop below goes by table
    // definitions, so a misspelt source would otherwise be ignored and its table written empty.
    const QString folder = QDir(sources).filePath(QStringLiteral("tables"));
    for (const QFileInfo& f : jsonFiles(folder))
        if (!data::findTable(f.completeBaseName()))
            throw Error(QStringLiteral("%1: no hay una tabla con ese nombre").arg(f.filePath()));
    // Both folders must exist before the loop, as writeTable creates files but no folders.
    makeFolder(QDir(out).filePath(data::folderName(data::Folder::Bd)));
    makeFolder(QDir(out).filePath(data::folderName(data::Folder::Sctl)));
    for (const data::TableDef& def : data::tableDefs()) {
        const QString source = QDir(folder).filePath(def.name + QStringLiteral(".json"));
        // Each defined table gets a file, with or without a source; without one it has its
        // structure and no records.
        if (!QFileInfo::exists(source)) {
            writeTable(data::tableFile(out, def), def);
            continue;
        }
        const QJsonArray records = readRecords(source);
        // These checks need the raw JSON and the source's name, so they run before writeTable
        // converts the records.
        if (def.name == QLatin1String("alumnos"))
            checkNoPasswords(records, source);
        if (def.name == QLatin1String("parame"))
            checkSupervisorHash(records, source);
        writeTable(data::tableFile(out, def), def, records, source);
    }
}

// A package's records carry course number 0 until the import numbers them.
QJsonArray packageRecords(const QString& source)
{
    QJsonArray records = readRecords(source);
    // A record may leave nCurso out or give it as 0; another number is refused instead of being
    // silently replaced by the loop below.
    refuseValues(records, source, QLatin1StringView("nCurso"),
        [](const QJsonValue& v) { return v.toDouble() != 0; },
        QStringLiteral("nCurso debe quedar en 0 (lo da la importación)"));
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records[i].isObject())
            continue; // writeTable names the fault
        QJsonObject r = records[i].toObject();
        // Sets the field even where the source omits it, so that the stored 0 does not depend on
        // what a new record holds by default. toObject gives a copy, hence the assignment back
        // into the array.
        r.insert(QStringLiteral("nCurso"), 0);
        records[i] = r;
    }
    return records;
}

// Turns one source folder into a set of tables that share the folder's name as suffix. The name
// and the list of files are checked first, so a badly named package writes nothing.
void writePackage(const QFileInfo& folder, const QString& out)
{
    const QString suffix = folder.fileName();
    // The suffix becomes part of each table's file name, which is why its length and letters are
    // limited. The expression is static, so it is built once for all packages.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]{1,%1}$").arg(data::kMaxPackageSuffix));
    if (!valid.match(suffix).hasMatch())
        throw Error(
            QStringLiteral("%1: el nombre de un paquete es de 1 a %2 letras minúsculas, cifras o \"_\"")
                .arg(folder.filePath())
                .arg(data::kMaxPackageSuffix));
    // The file names allowed in the folder come from packageParts, so the check and the writing
    // loop below follow the same list.
    QStringList expected;
    for (const data::PackagePart& part : data::packageParts())
        expected << part.table + QStringLiteral(".json");
    for (const QFileInfo& f : jsonFiles(folder.filePath()))
        if (!expected.contains(f.fileName()))
            throw Error(QStringLiteral("%1: un paquete tiene sólo %2")
                            .arg(f.filePath(), expected.join(QStringLiteral(", "))));

    for (const data::PackagePart& part : data::packageParts()) {
        // The result is dereferenced directly, so packageParts must name only tables that
        // findTable knows.
        const data::TableDef& def = *data::findTable(part.table);
        const QString source = QDir(folder.filePath()).filePath(part.table + QStringLiteral(".json"));
        // A part without a source becomes an empty table, except cursos: its missing file counts
        // as 0 records and fails the test for exactly one.
        const QJsonArray records = QFileInfo::exists(source) ? packageRecords(source) : QJsonArray();
        if (part.table == QLatin1String("cursos") && records.size() != 1)
            throw Error(QStringLiteral("%1: un paquete lleva exactamente un registro de curso").arg(source));
        // The part's prefix and the suffix are joined with nothing between them: with suffix
        // "agua", a prefix "x" would give "xagua.dbf" in the packages folder.
        const QString file = QDir(out).filePath(
            QStringLiteral("%1/%2%3.dbf").arg(data::kPackagesFolder, part.prefix, suffix));
        writeTable(file, def, records, source);
    }
}

void writePackages(const QString& sources, const QString& out)
{
    // The folder is made even when the sources have no packages. Only subfolders of cursos are
    // read as packages; loose files there are passed over.
    makeFolder(QDir(out).filePath(data::kPackagesFolder));
    const QDir folder(QDir(sources).filePath(QStringLiteral("cursos")));
    for (const QFileInfo& f : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        writePackage(f, out);
}

// Reduces CR LF to LF first so that an existing pair does not become CR CR LF: "a\r\nb\n" goes to
// "a\nb\n" and then to "a\r\nb\r\n". Final line ends are kept, unlike in the crlf function for
// table texts.
QByteArray withCrlf(QByteArray bytes)
{
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    return bytes;
}

// Copies a source tree into the installation, leaving out hidden files (editor
// and version-control leftovers); never over a file written before.
void copyTree(const QString& from, const QString& to)
{
    // Both trees are optional, so a missing source folder is no error.
    if (!QFileInfo(from).isDir())
        return;
    // Asking for folders as well as files lets empty folders reach the installation. QDir::Hidden
    // is not given, and that is what leaves hidden entries out.
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo src(it.next());
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(src.filePath()));
        if (src.isDir()) {
            makeFolder(target);
            continue;
        }
        // Makes the parent here so that the copy does not depend on the iterator giving a folder
        // before its files.
        makeFolder(QFileInfo(target).path());
        if (QFileInfo::exists(target))
            throw Error(QStringLiteral("%1: la instalación ya tiene %2")
                            .arg(src.filePath(), QDir(to).relativeFilePath(target)));
        // Only .txt files, in any case of the suffix, have their line ends changed; other files
        // are copied byte for byte, since the replacement would damage binary data.
        if (src.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
            QFile f(src.filePath());
            if (!f.open(QIODevice::ReadOnly))
                throw Error(QStringLiteral("%1: no se puede leer (%2)").arg(src.filePath(), f.errorString()));
            writeFile(target, withCrlf(f.readAll()));
            continue;
        }
        std::error_code ec;
        // The error_code form reports failure without throwing, so the message can name the source
        // file. With no options given, copy_file also refuses an existing target.
        fs::copy_file(nativePath(src.filePath()), nativePath(target), ec);
        if (ec)
            throw Error(QStringLiteral("%1: no se puede copiar (%2)")
                            .arg(src.filePath(), QString::fromStdString(ec.message())));
    }
}

// One range serves pixels and milliseconds alike, and it bounds the memory used: the largest
// picture, 4000 by 4000, takes 48,000,054 bytes. A missing key is not a double, so it gets the
// same message as a value out of range.
int mediaSize(const QJsonObject& r, const char* key, const QString& where)
{
    const QJsonValue v = r.value(QLatin1String(key));
    if (!v.isDouble() || v.toDouble() < 1 || v.toDouble() > 4000)
        throw Error(where + QStringLiteral(": «%1» debe ser un número entre 1 y 4000").arg(QLatin1String(key)));
    return v.toInt();
}

// The pictures and sounds that media.json lists, made by code: records
// {"file": a path below the installation, "picture": "water cycle", "width",
// "height"} or {"file", "notes": [Hz, ...], "milliseconds"}.
void writeMedia(const QString& sources, const QString& out)
{
    // The list is optional; without it no media is made.
    const QString source = QDir(sources).filePath(QStringLiteral("media.json"));
    if (!QFileInfo::exists(source))
        return;
    const QJsonArray records = readRecords(source);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject r = records[i].toObject();
        const QString where = QStringLiteral("%1, registro %2").arg(source).arg(i + 1);
        const QString file = r.value(QLatin1String("file")).toString();
        // Splitting at "/" finds ".." only as a whole step of the path, so a name like "a..b.bmp"
        // is accepted. A missing or non-string «file» reads as empty and is refused here too, as
        // is a record that is not an object.
        if (file.isEmpty() || file.split(QLatin1Char('/')).contains(QLatin1String("..")) || QDir::isAbsolutePath(file))
            throw Error(where + QStringLiteral(": «file» debe nombrar un archivo dentro de la instalación"));
        QByteArray bytes;
        // If a record has both keys, "picture" wins and "notes" is not looked at.
        if (r.contains(QLatin1String("picture"))) {
            if (r.value(QLatin1String("picture")).toString() != QLatin1String("water cycle"))
                throw Error(where + QStringLiteral(": la única imagen que se dibuja es «water cycle»"));
            bytes = waterCyclePicture(mediaSize(r, "width", where), mediaSize(r, "height", where));
        } else if (r.contains(QLatin1String("notes"))) {
            QList<int> notes;
            for (const QJsonValue& v : r.value(QLatin1String("notes")).toArray())
                notes << v.toInt();
            bytes = notesWave(notes, mediaSize(r, "milliseconds", where));
        } else {
            throw Error(where + QStringLiteral(": falta «picture» o «notes»"));
        }
        const QString target = QDir(out).filePath(file);
        makeFolder(QFileInfo(target).path());
        // Refuses a file that exists, so a media entry cannot replace a table, a copied file or an
        // earlier entry.
        writeFile(target, bytes);
    }
}

void checkComplete(const QString& out)
{
    // Compares the work folder with what the first-run copy will ask for. An item that stands for
    // every file of a folder needs only the folder, which may be empty; the others must be files.
    for (const data::CopyItem& item : data::firstRunCopy()) {
        const QFileInfo f(QDir(out).filePath(item.relativePath()));
        if (item.everyFile() ? !f.isDir() : !f.isFile())
            throw Error(QStringLiteral("a la instalación le falta %1").arg(item.relativePath()));
    }
}

void checkOutput(const QString& output)
{
    const QFileInfo info(output);
    if (!info.exists())
        return;
    if (!info.isDir())
        throw Error(QStringLiteral("%1: existe y no es una carpeta").arg(output));
    // Hidden and system entries are counted too, so a folder that merely looks empty is refused.
    if (!QDir(output).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw Error(
            QStringLiteral("%1: la carpeta no está vacía; no se escribe sobre una instalación existente")
                .arg(output));
}

} // namespace

void buildInstallation(const QString& sources, const QString& output)
{
    if (!QFileInfo(sources).isDir())
        throw Error(QStringLiteral("%1: no existe la carpeta de las fuentes").arg(sources));
    const QString target = QFileInfo(output).absoluteFilePath();
    checkOutput(target);
    const QString parent = QFileInfo(target).path();
    // QTemporaryDir does not create missing parents, so the parent folder has to exist first.
    makeFolder(parent);

    // Working in the target's own parent keeps both on one file system in the usual case, where a
    // rename needs no copying. For a target "demo" the folder is ".demo-" plus six characters that
    // Qt puts in place of the X's. Until the rename, leaving this function by an exception deletes
    // it.
    QTemporaryDir work(QDir(parent).filePath(QStringLiteral(".%1-XXXXXX").arg(QFileInfo(target).fileName())));
    if (!work.isValid())
        throw Error(QStringLiteral("%1: no se puede crear una carpeta de trabajo (%2)")
                        .arg(parent, work.errorString()));
    const QString out = work.path();

    makeFolder(QDir(out).filePath(data::kControlFolder));
    writeTables(sources, out);
    writePackages(sources, out);
    // The trees come after the tables and packages, so a copied file that clashes with one of
    // those is reported by copyTree with its source path.
    copyTree(QDir(sources).filePath(QStringLiteral("help")), out);
    copyTree(QDir(sources).filePath(QStringLiteral("files")), out);
    writeMedia(sources, out);
    makeFolder(QDir(out).filePath(data::kReadingTextsFolder));
    writeFile(QDir(out).filePath(data::kMarkerFile), QByteArrayLiteral("Quivo Dorveta\r\n"));
    // Has to come after all the writing and before the rename, so that an incomplete installation
    // never reaches the target.
    checkComplete(out);

    // QTemporaryDir makes its folder for its owner alone.
    QFile::setPermissions(out,
        QFile::permissions(out) | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    std::error_code ec;
    // The target is either absent or an empty folder, as checkOutput made sure; a POSIX rename can
    // replace an empty folder.
    fs::rename(nativePath(out), nativePath(target), ec);
    if (ec)
        throw Error(QStringLiteral("%1: no se puede poner la instalación en su lugar (%2)")
                        .arg(target, QString::fromStdString(ec.message())));
    // The folder now belongs to the caller under its new name, so the destructor must no longer
    // try to remove the old path.
    work.setAutoRemove(false);
}

} // namespace builder

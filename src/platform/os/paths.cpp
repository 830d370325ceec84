/*
 * Turns a loosely written file name into a path confined to two root folders, or into a refusal in
 * Spanish. The constructor normalises both roots once; resolving then runs in stages: tidy the
 * text, pick a root, walk the parts from left to right while matching each against the disk, and
 * at last follow symbolic links to see where the result lands. The order matters, since each stage
 * relies on the form the earlier one left. Nothing is created, and the answer reflects the disk at
 * the moment of the call.
 */
#include "platform/os/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace os {

namespace {

// The added slash stops a mere shared prefix from matching: "/opt/app2" is not inside "/opt/app".
// Both arguments must be clean already, as this compares text alone.
bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// Where a path really leads: symbolic links followed (dangling ones too), and
// the part that does not exist yet appended to the real place of its folder.
QString physical(const QString& path, int links = 0)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    // exists() follows links, so a dangling link gets here. The limit of 40 ends a loop such as a
    // → b → a.
    if (info.isSymLink() && links < 40)
        return physical(info.symLinkTarget(), links + 1);
    const QString parent = QFileInfo(path).path();
    if (parent == path || parent.isEmpty() || parent == QLatin1String("."))
        return path;
    // With /data/x linking to /mnt/y and "new" missing, /data/x/new/a.txt climbs to /data/x and
    // comes back as /mnt/y/new/a.txt.
    return QDir::cleanPath(physical(parent, links) + QLatin1Char('/') + info.fileName());
}

// The entry of `folder` named `name` without regard to case; the exact name
// first, then the first match in name order.
QString matchEntry(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The link test counts a dangling link as an entry, which exists() alone would miss.
    if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
        return name;
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

QString folderName(PathResolver::Base base)
{
    return base == PathResolver::Base::Installation ? QStringLiteral("la carpeta de la instalación")
                                                    : QStringLiteral("la carpeta de datos");
}

} // namespace

PathResolver::PathResolver(const QString& installation, const QString& userData)
    : installation_(QDir::cleanPath(QDir(installation).absolutePath()))
    , userData_(QDir::cleanPath(QDir(userData).absolutePath()))
{ }

PathResolver::Result PathResolver::resolve(const QString& name, Base base) const
{
    Result r;
    const QString given = name.trimmed();
    const auto refuse = [&](const QString& why) {
        // One arg call fills both places, so a "%2" inside the name is not taken for a
        // placeholder.
        r.error = QStringLiteral("No se puede usar la ruta «%1»: %2").arg(given, why);
        return r;
    };
    if (given.isEmpty())
        return refuse(QStringLiteral("está vacía."));
    if (given.contains(QChar(0)))
        return refuse(QStringLiteral("contiene caracteres no válidos."));

    QString text = given;
    const int mainDir = text.indexOf(QLatin1String("%MAINDIR%"));
    if (mainDir >= 0)
        text.replace(mainDir, 9, installation_ + QLatin1Char('/'));
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));

    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QString outside
        = QStringLiteral("está fuera de la carpeta de la instalación y de la carpeta de datos.");
    // Without this, "C:/x" would pass for a relative name, as it does not start with a slash.
    if (drive.match(text).hasMatch())
        return refuse(outside);

    QString root;
    QString rest;
    if (text.startsWith(QLatin1Char('/'))) {
        const QString clean = QDir::cleanPath(text);
        // The more specific folder first, should one lie inside the other.
        QStringList roots { installation_, userData_ };
        if (userData_.size() > installation_.size())
            std::swap(roots[0], roots[1]);
        for (const QString& candidate : roots) {
            if (isInside(clean, candidate)) {
                root = candidate;
                rest = clean.mid(candidate.size());
                break;
            }
        }
        if (root.isEmpty())
            return refuse(outside);
        base = root == installation_ ? Base::Installation : Base::UserData;
    } else {
        root = base == Base::Installation ? installation_ : userData_;
        rest = text;
    }

    QStringList real;
    for (const QString& part : rest.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // "a/../../b" empties the list at the first ".." and is refused at the second.
            if (real.isEmpty())
                return refuse(QStringLiteral("sale de %1.").arg(folderName(base)));
            real.removeLast();
            continue;
        }
        // Earlier parts already carry their real spelling, so this folder can be listed as it
        // stands.
        const QString folder = real.isEmpty() ? root : root + QLatin1Char('/') + real.join(QLatin1Char('/'));
        real.append(matchEntry(folder, part));
    }
    const QString path = real.isEmpty() ? root : root + QLatin1Char('/') + real.join(QLatin1Char('/'));

    const QString where = physical(path);
    // The roots are resolved too: if a root is itself reached through a link, its unresolved form
    // would not match a resolved path.
    if (!isInside(where, physical(installation_)) && !isInside(where, physical(userData_)))
        return refuse(
            QStringLiteral("un enlace simbólico lleva fuera de la carpeta de la instalación y de la "
                           "carpeta de datos."));
    r.path = path;
    r.exists = QFileInfo::exists(path);
    return r;
}

} // namespace os

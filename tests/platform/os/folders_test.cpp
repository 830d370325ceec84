/*
 * Feeds findFolders hand-made environments, so the variables of the machine running the tests have
 * no say, and compares the installation, user data and work folders or the error it returns. The
 * cases run from a table in which an empty expected path means failure. A second test asks
 * creationTime about a folder that exists and a name that does not.
 */
#include "platform/os/folders.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// The table fixes the precedence: UserProfile wins over HOME and XDG_DATA_HOME, an absolute
// XDG_DATA_HOME wins over HOME, and a relative one is passed over. HOME must name a folder that
// exists, which is why a real temporary one is used for the cases that succeed through it.
TEST(Folders, UserFolderComesFromUserProfileOrTheUsersDataFolder)
{
    QTemporaryDir home;
    const QString h = home.path();
    const struct {
        QStringList env; // name=value pairs
        QString userData; // empty: an error is expected
    } cases[] = {
        { { QStringLiteral("UserProfile=/perfiles/ana"), QStringLiteral("HOME=") + h },
            QStringLiteral("/perfiles/ana/QuivoDorveta7") },
        { { QStringLiteral("UserProfile=/perfiles/ana/"), QStringLiteral("XDG_DATA_HOME=/xdg") },
            QStringLiteral("/perfiles/ana/QuivoDorveta7") },
        { { QStringLiteral("XDG_DATA_HOME=/xdg/datos"), QStringLiteral("HOME=") + h },
            QStringLiteral("/xdg/datos/QuivoDorveta7") },
        { { QStringLiteral("XDG_DATA_HOME=relativa"), QStringLiteral("HOME=") + h },
            h + QStringLiteral("/.local/share/QuivoDorveta7") },
        { { QStringLiteral("HOME=") + h }, h + QStringLiteral("/.local/share/QuivoDorveta7") },
        { { QStringLiteral("HOME=/no/existe") }, QString() },
        { { QStringLiteral("HOME=") }, QString() },
        { {}, QString() },
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        // The second section runs from the first equals sign to the end, so "HOME=" inserts a
        // variable that is set but empty, a different case from one that is absent.
        for (const QString& pair : c.env)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        const os::FoldersResult r = os::findFolders(env, QStringLiteral("/opt/curso"));
        const std::string what = c.env.join(QLatin1Char(' ')).toStdString();
        // Checked before the error branch because the installation folder is filled in even when
        // no user data folder can be found.
        EXPECT_EQ(r.folders.installation, QStringLiteral("/opt/curso")) << what;
        if (c.userData.isEmpty()) {
            EXPECT_FALSE(r.ok()) << what;
            EXPECT_TRUE(
                r.error.contains(QLatin1String("UserProfile")) && r.error.contains(QLatin1String("HOME")))
                << r.error.toStdString();
            continue;
        }
        EXPECT_TRUE(r.ok()) << what << r.error.toStdString();
        EXPECT_EQ(r.folders.userData, c.userData) << what;
        EXPECT_EQ(r.folders.work, c.userData + QStringLiteral("/Temp")) << what;
    }
    // Without a second argument the installation falls back to the current directory. The empty
    // environment still yields an error here, but that is not what this line looks at.
    EXPECT_EQ(os::findFolders(QProcessEnvironment()).folders.installation, QDir::currentPath());
}

TEST(Folders, CreationTimeOfWhatExists)
{
    QTemporaryDir dir;
    EXPECT_TRUE(os::creationTime(dir.path()).isValid());
    EXPECT_FALSE(os::creationTime(dir.filePath(QStringLiteral("no_existe"))).isValid());
}

} // namespace

/*
 * Finds the program registered for a file or an address through GIO and starts it. openFile() goes
 * from name to content type to program, openAddress() from scheme to program; both then hand a URI
 * to launch(), which starts the program and, when asked, waits for its process. GLib objects and
 * strings that the code owns are held in GRef and GText, which release them on every return path.
 */
#include "platform/os/desktop.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <memory>

namespace os {

namespace {

struct GObjectUnref {
    void operator()(gpointer p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using GRef = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFree>;

QString text(const char* s)
{
    // GLib may return null for a field that a program does not define; it becomes an empty string.
    return s ? QString::fromUtf8(s) : QString();
}

RegisteredProgram describe(GAppInfo* app)
{
    return { text(g_app_info_get_id(app)), text(g_app_info_get_name(app)),
        text(g_app_info_get_commandline(app)) };
}

// GIO calls this back with the process it has spawned; user points to the pid variable in
// launch().
void keepPid(GDesktopAppInfo*, GPid pid, gpointer user)
{
    *static_cast<GPid*>(user) = pid;
}

// The program that the desktop registers for a content type or an address
// scheme; null when there is none.
GRef<GAppInfo> defaultForType(const QString& contentType)
{
    if (contentType.isEmpty())
        return nullptr;
    return GRef<GAppInfo>(g_app_info_get_default_for_type(contentType.toUtf8().constData(), false));
}

GRef<GAppInfo> defaultForScheme(const QString& scheme)
{
    if (scheme.isEmpty())
        return nullptr;
    return GRef<GAppInfo>(g_app_info_get_default_for_uri_scheme(scheme.toLower().toUtf8().constData()));
}

ProcessResult launch(GAppInfo* app, const QByteArray& uri, Wait wait)
{
    ProcessResult result;
    // The list borrows the bytes of uri, so uri must live through the launch, and g_list_free()
    // below frees the nodes alone.
    GList* uris = g_list_append(nullptr, const_cast<char*>(uri.constData()));
    GError* err = nullptr;
    GPid pid = 0;
    gboolean ok = false;
    if (G_IS_DESKTOP_APP_INFO(app)) {
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib takes care of the ended process itself, and
        // waitForChild() could not collect its exit status. The flag is set only when somebody
        // will wait, as otherwise the ended child would stay a zombie.
        const int flags = G_SPAWN_SEARCH_PATH | (wait == Wait::UntilEnd ? G_SPAWN_DO_NOT_REAP_CHILD : 0);
        ok = g_desktop_app_info_launch_uris_as_manager(G_DESKTOP_APP_INFO(app), uris, nullptr,
            GSpawnFlags(flags), nullptr, nullptr, keepPid, &pid, &err);
    } else {
        // This call reports no pid, so pid stays 0 and the function returns at once even with
        // Wait::UntilEnd.
        ok = g_app_info_launch_uris(app, uris, nullptr, &err);
    }
    g_list_free(uris);
    if (!ok) {
        result.error = QStringLiteral("No se pudo iniciar el programa «%1»: %2")
                           .arg(text(g_app_info_get_name(app)), text(err ? err->message : nullptr));
        if (err)
            g_error_free(err);
        return result;
    }
    if (wait == Wait::UntilEnd && pid > 0)
        return waitForChild(pid);
    // Not waited for, or started through D-Bus with no process of ours to watch.
    result.started = true;
    return result;
}

} // namespace

QString contentTypeForName(const QString& fileName)
{
    gboolean uncertain = false;
    // With no data passed, the guess rests on the name alone and the file need not exist. The
    // returned string belongs to the caller, hence GText.
    GText type(g_content_type_guess(QFile::encodeName(fileName).constData(), nullptr, 0, &uncertain));
    if (!type || g_content_type_is_unknown(type.get()))
        return {};
    return text(type.get());
}

std::optional<RegisteredProgram> programForType(const QString& contentType)
{
    const GRef<GAppInfo> app = defaultForType(contentType);
    if (!app)
        return std::nullopt;
    return describe(app.get());
}

std::optional<RegisteredProgram> programForScheme(const QString& scheme)
{
    const GRef<GAppInfo> app = defaultForScheme(scheme);
    if (!app)
        return std::nullopt;
    return describe(app.get());
}

ProcessResult openFile(const QString& path, Wait wait)
{
    ProcessResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = QStringLiteral("No se encontró el archivo «%1».").arg(path);
        return result;
    }
    const GRef<GAppInfo> app = defaultForType(contentTypeForName(info.fileName()));
    if (!app) {
        result.error
            = QStringLiteral("No hay ningún programa registrado para abrir «%1».").arg(info.fileName());
        return result;
    }
    // The URI form percent-encodes special characters, so a space in the name travels as %20 and
    // cannot split the argument.
    GRef<GFile> file(g_file_new_for_path(QFile::encodeName(info.absoluteFilePath()).constData()));
    GText uri(g_file_get_uri(file.get()));
    return launch(app.get(), QByteArray(uri.get()), wait);
}

ProcessResult openAddress(const QString& address, Wait wait)
{
    ProcessResult result;
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // An address without a scheme is refused even when QUrl accepts it as a relative reference,
    // since the scheme is what selects the program.
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("La dirección «%1» no es válida.").arg(address.trimmed());
        return result;
    }
    GRef<GAppInfo> app = defaultForScheme(url.scheme());
    if (!app)
        app = defaultForType(QStringLiteral("text/html"));
    if (!app) {
        result.error
            = QStringLiteral("No hay ningún navegador registrado para abrir «%1».").arg(address.trimmed());
        return result;
    }
    // toEncoded() makes a temporary that lasts until launch() returns, which covers the list that
    // borrows its bytes.
    return launch(app.get(), url.toEncoded(), wait);
}

} // namespace os

/*
 * Turns a typed password into a storable hash and checks one against it; both ways start libsodium
 * first and pass it the UTF-8 bytes.
 */
#include "app/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace app {

namespace {

void initSodium()
{
    // Runs once; sodium_init gives 1 when already started, so only a negative result counts as
    // failure, and every later call then throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("no se pudo iniciar la biblioteca de contraseñas");
}

} // namespace

QString hashPassword(const QString& typed)
{
    initSodium();
    const QByteArray bytes = typed.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("no hay memoria para proteger la contraseña");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& typed)
{
    const QByteArray h = hash.trimmed().toLatin1();
    // The size limit includes the closing zero, so 127 characters still pass.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES)
        return false;
    initSodium();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace app

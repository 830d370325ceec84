#pragma once

#include <QString>

namespace app {

// Passwords are kept only as salted slow hashes (libsodium's password hash,
// at most 128 characters), never as typed.
QString hashPassword(const QString& typed);
// Whether the typed password matches the stored hash; an empty hash or one
// that is not a password hash never matches.
bool verifyPassword(const QString& hash, const QString& typed);

} // namespace app

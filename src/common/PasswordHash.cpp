#include "common/PasswordHash.h"

#include <sodium.h>

namespace PasswordHash {

namespace {

unsigned long long opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
int verifications = 0;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QString> hashPassword(const QString& plain)
{
    if (!sodiumReady())
        return std::nullopt;
    const QByteArray password = plain.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.constData(), static_cast<unsigned long long>(password.size()), opsLimit,
                          memLimit) != 0)
        return std::nullopt;
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& plain, const QString& stored)
{
    ++verifications;
    if (!sodiumReady())
        return false;
    // The library reads the stored text up to its terminating zero within a fixed buffer, so anything
    // that could not be one of its hash strings is refused before it gets there.
    const QByteArray hash = stored.toUtf8();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES || hash.contains('\0'))
        return false;
    const QByteArray password = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

int verificationCount()
{
    return verifications;
}

void useLeastCostForTests()
{
    opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    memLimit = crypto_pwhash_MEMLIMIT_MIN;
}

} // namespace PasswordHash

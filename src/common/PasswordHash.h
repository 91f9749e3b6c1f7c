#pragma once

#include <QString>

#include <optional>

// Program users' passwords are kept only as Argon2id hash strings, never in a form that can be turned
// back into the password.
namespace PasswordHash {

// The hash string of a password (about 97 characters, with its own salt and cost settings), or nothing
// when the hashing library cannot work (it could not start, or memory ran out).
std::optional<QString> hashPassword(const QString& plain);

// True when the password is the one the stored hash string was made from. Letter case counts. A stored
// text that is not a hash string is refused.
bool verifyPassword(const QString& plain, const QString& stored);

// How many password checks this process has run; the logon's tests read it to see that a refusal costs the
// same work whichever of name or password was wrong.
int verificationCount();

// New hashes take the library's least work from now on. Only a test run does this: it makes and checks
// hundreds of passwords, and each hash string keeps its own cost, so checking stays correct.
void useLeastCostForTests();

} // namespace PasswordHash

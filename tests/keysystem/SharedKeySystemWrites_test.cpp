// The key-system writes while another installation on the same file is writing: each waits its turn,
// then, the lock still held, stores nothing and says why in the program's words.
#include "common/ProgramState.h"
#include "keysystem/CreateKeySystem.h"
#include "keysystem/PinSizes.h"
#include "support/GeneratedSystem.h"
#include "support/OtherInstallation.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// These tables are read through the other installation before its lock is taken and again after it
// is released. A write that stored anything in any of them makes the two readings differ.
const QStringList kTables{QStringLiteral("KeySystem"), QStringLiteral("Patterns"), QStringLiteral("Manufacturer")};

class SharedKeySystemWrites : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        bool added = false;
        // "Acme" is added before the lock so the brand delete has a brand to remove and the
        // pin-size save names one that exists. ASSERT stops SetUp if the add fails.
        ASSERT_TRUE(addLockBrandIfNew(*ps().keyDb, QStringLiteral("Acme"), &added));
        other.emplace(ps().keyDbPath);
        waitBrieflyForLocks(*ps().keyDb);
    }

    // Kept optional so it can be built in SetUp, once WindowTest::SetUp has set up ps() and its
    // key database path.
    std::optional<OtherInstallation> other;
};

TEST_F(SharedKeySystemWrites, EveryWriteUnderAnotherInstallationsLockStoresNothingAndNamesTheLock)
{
    const db::Database& keyDb = *ps().keyDb;
    const db::TypedFields lengths{{bottomLengthField(0), QStringLiteral(" "), QStringLiteral(".115")}};
    const struct
    {
        const char* write;
        std::function<bool(QString*)> run;
    } writes[] = {
        {"create",
         [&](QString* e) { return CreateKeySystem(keyDb, nullptr, typedKeySystem("North", 4, "2468"), nullptr, e); }},
        {"pin sizes save", [&](QString* e) { return savePinLengths(keyDb, QStringLiteral("Acme"), lengths, e); }},
        {"lock brand delete", [&](QString* e) { return deleteLockBrand(keyDb, QStringLiteral("Acme"), e); }},
        {"lock brand add",
         [&](QString* e) {
             bool added = false;
             return addLockBrandIfNew(keyDb, QStringLiteral("Bolt"), &added, e);
         }},
    };
    // The snapshot is read while no installation holds the lock.
    const QString before = other->contents(kTables);
    other->holdWriteLock();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.write);
        QString error;
        EXPECT_FALSE(w.run(&error));
        EXPECT_EQ(error, QStringLiteral("Another installation of Corvanta II is writing to the database just now, so "
                                        "nothing was stored. Try again in a moment."));
        // A refused write must also leave no transaction open, so the next write in the loop
        // starts as the first did.
        EXPECT_FALSE(keyDb.inTransaction());
    }
    other->release();
    // The same contents after release show that none of the four writes stored anything.
    EXPECT_EQ(other->contents(kTables), before);
}

} // namespace

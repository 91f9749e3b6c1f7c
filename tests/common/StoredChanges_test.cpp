/*
 * Tests StoredChanges::follow, which reconciles a box the user may have edited with a value
 * another window may have stored. A box still showing what was shown takes the stored value
 * through the callback and is not marked typed. A box the user changed keeps its text and is
 * marked typed; it is a conflict only when the stored value also moved and differs from the
 * typing.
 */
#include "common/StoredChanges.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StoredChanges, ABoxLeftAsShownFollowsTheStoreATypedOneKeepsItsTypingAndBothChangedIsAConflict)
{
    struct Case
    {
        const char* what;
        QString shown;
        QString stored;
        QString box;
        QString boxAfter;
        bool typed;
        bool conflict;
    };
    const std::vector<Case> cases{
        {"nothing changed", "SALES", "SALES", "SALES", "SALES", false, false},
        {"changed elsewhere only", "SALES", "RETAIL", "SALES", "RETAIL", false, false},
        {"typed here only", "SALES", "SALES", "STORES", "STORES", true, false},
        {"both, to the same", "SALES", "RETAIL", "RETAIL", "RETAIL", true, false},
        {"both, each to its own", "SALES", "RETAIL", "STORES", "STORES", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredChanges changes;
        // The callback writes into this copy, so boxAfter shows whether follow replaced the box.
        QString box = c.box;
        changes.follow(c.shown, c.stored, c.box, [&box](const QString& stored) { box = stored; });
        EXPECT_EQ(box, c.boxAfter);
        EXPECT_EQ(changes.isTyped, c.typed);
        EXPECT_EQ(changes.isConflict, c.conflict);
    }
}

} // namespace

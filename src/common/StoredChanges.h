#pragma once

// A window brought forward again shows what other windows (or other installations) stored meanwhile, and keeps
// what the operator typed into it and has not saved. Field by field: the row as the window showed it, the row
// as it is stored now, and what the box holds.
//
// A box the operator left as shown takes the stored value. A box the operator changed keeps the typing. The
// field is in conflict when both changed it, each to something else: the window then keeps the row as it
// showed it, so that the save is refused as changed elsewhere rather than overwriting either change unseen.
struct StoredChanges
{
    bool isTyped = false;    // some box holds what the operator typed over the row as shown
    bool isConflict = false; // some field was changed both in its box and in the stored row

    // Takes one field: set(storedNow) when the box still holds the field as shown.
    template <typename T, typename Set> void follow(const T& shownBefore, const T& storedNow, const T& inBox, Set set)
    {
        if (inBox == shownBefore) {
            if (storedNow != shownBefore)
                set(storedNow);
            return;
        }
        isTyped = true;
        if (storedNow != shownBefore && storedNow != inBox)
            isConflict = true;
    }
};

#pragma once

#include "common/picker/TwoListPicker.h"

#include <QList>
#include <QString>

// What the pinning charts print of one chosen key, kept when it is added to the print list.
struct PinningEntry
{
    QString entry;       // the Key ID in 12 characters, "- " and the key's cuts
    QString description; // as stored
};
Q_DECLARE_METATYPE(PinningEntry)

namespace db {
class Recordset;
}

// The candidates of the report windows, read from the patterns handed (the shared set, in the order its last
// opener left); the id of each is its `Label` as stored. None when the set is not open.

// Every labelled pattern, masters included; the special rows never.
QList<PickerItem> keyIssueCandidates(db::Recordset& patterns);
// Every labelled change key, with its print entry (its cuts for a system of pinCount pins); the special rows
// never.
QList<PickerItem> pinningCandidates(db::Recordset& patterns, int pinCount);

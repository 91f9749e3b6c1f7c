#pragma once

#include <QString>

#include <optional>

// Slot codes (`Position`) of stored key patterns, the master levels they stand for and the key type a
// system's rows reveal: the one reading of `Position` that every window shares.

enum class KeyType
{
    Standard,
    AngledCut,
    IcCore23,
};

enum class KeyLevel
{
    ChangeKey,
    BlockMaster,
    LineMaster,
    AreaMaster,
    ColumnMaster,
    PageMaster,
    BaseMaster,
    GroupMaster,
    SystemMaster,
    GrandMaster,
};

inline constexpr int kSlotsPerPage = 105;
inline constexpr int kFirstLineMasterPosition = 80;
inline constexpr int kFirstColumnMasterPosition = 100;
inline constexpr int kPageMasterPosition = 104;
inline constexpr int kAngleRowPosition = 190;
inline constexpr int kControlKeyRowPosition = 200;
inline constexpr int kMinPinCount = 4;
inline constexpr int kMaxPinCount = 7;

// The grand master sits just above the higher masters that its pin count allows: 105 to 108.
constexpr int grandMasterPosition(int pinCount)
{
    return 101 + pinCount;
}

// A page as the Page View shows it: one cell per `Position` 0 to 108.
inline constexpr int kPageCellCount = 109;

// What a cell of the Page View stands for, with its grid place (column, block, row, each 0 to 3, where
// the kind has them).
enum class PageCellKind
{
    ChangeKey,    // 20c + 5b + r
    BlockMaster,  // 20c + 5b + 4
    LineMaster,   // 80 + 5b + r
    AreaMaster,   // 84 + 5b
    ColumnMaster, // 100 + c
    PageMaster,   // 104
    HigherMaster, // 105 to 108: base, group, system and grand master as the pin count gives them
};

struct PageCellPlace
{
    PageCellKind kind = PageCellKind::ChangeKey;
    int column = 0;
    int block = 0;
    int row = 0;
};

// The kind and grid place of cell 0 to 108.
PageCellPlace pageCellPlace(int cell);

// True for every master slot, the special rows included.
bool CheckMaster(int position);

// The level of a generated slot in a system of pinCount pins; none for the special rows and for codes that
// no such system uses.
std::optional<KeyLevel> keyLevelOf(int position, int pinCount);

// The caption the main window shows for a level; empty for a change key.
QString keyLevelCaption(KeyLevel level);

// The key type told by the greatest `Position` among a system's rows.
KeyType keyTypeOfLastPosition(int lastPosition);

// The fixed Key ID of a special row ("éZZYYZZé" angle row, "éZZZZZZé" control-key row); empty for Standard.
QString specialRowLabel(KeyType type);

// `Position` of a special row; none for Standard.
std::optional<int> specialRowPosition(KeyType type);

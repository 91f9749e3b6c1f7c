/*
 * Maps a stored slot code to what it stands for: a Page View cell kind with its grid place, a key
 * level for a given pin count and that level's caption, and maps between the key type and the
 * special row codes. Codes 0 to 79 form four columns of four blocks of five, 80 to 99 four blocks
 * of line and area masters, 100 to 103 the column masters and 104 the page master. What lies above
 * 104 depends on the pin count through grandMasterPosition.
 */
#include "keysystem/KeyLevels.h"

PageCellPlace pageCellPlace(int cell)
{
    if (cell < kFirstLineMasterPosition) {
        // Cell 37 gives rest 17 and row 2, a change key in column 1, block 3, row 2; cell 39 gives
        // row 4, the block master of column 1, block 3, whose row is reported as 0.
        const int rest = cell % 20;
        const int row = rest % 5;
        return {row == 4 ? PageCellKind::BlockMaster : PageCellKind::ChangeKey, cell / 20, rest / 5,
                row == 4 ? 0 : row};
    }
    if (cell < kFirstColumnMasterPosition) {
        // Line masters carry no column: cell 87 gives rest 7, so block 1, row 2; cell 84 is the
        // area master of block 0.
        const int rest = cell - kFirstLineMasterPosition;
        const int row = rest % 5;
        return {row == 4 ? PageCellKind::AreaMaster : PageCellKind::LineMaster, 0, rest / 5, row == 4 ? 0 : row};
    }
    if (cell < kPageMasterPosition) {
        return {PageCellKind::ColumnMaster, cell - kFirstColumnMasterPosition, 0, 0};
    }
    return {cell == kPageMasterPosition ? PageCellKind::PageMaster : PageCellKind::HigherMaster, 0, 0, 0};
}

bool CheckMaster(int position)
{
    // Below 80 only every fifth code (4, 9, 14 ...) counts; from 80 up every code does, the
    // special rows included.
    return position >= kFirstLineMasterPosition || (position + 1) % 5 == 0;
}

std::optional<KeyLevel> keyLevelOf(int position, int pinCount)
{
    if (pinCount < kMinPinCount || pinCount > kMaxPinCount || position < 0) {
        return std::nullopt;
    }
    if (position < kFirstLineMasterPosition) {
        return (position + 1) % 5 == 0 ? KeyLevel::BlockMaster : KeyLevel::ChangeKey;
    }
    if (position < kFirstColumnMasterPosition) {
        return (position - kFirstLineMasterPosition) % 5 == 4 ? KeyLevel::AreaMaster : KeyLevel::LineMaster;
    }
    if (position < kPageMasterPosition) {
        return KeyLevel::ColumnMaster;
    }
    if (position == kPageMasterPosition) {
        return KeyLevel::PageMaster;
    }
    // With 4 pins the grand master is 105, so no code reaches the switch; with 5 pins 105 is base
    // master; with 6 pins 105 and 106 are base and group master; with 7 pins 107 also falls to the
    // default, system master.
    if (position == grandMasterPosition(pinCount)) {
        return KeyLevel::GrandMaster;
    }
    if (position > grandMasterPosition(pinCount)) {
        return std::nullopt;
    }
    switch (position) {
    case 105:
        return KeyLevel::BaseMaster;
    case 106:
        return KeyLevel::GroupMaster;
    default:
        return KeyLevel::SystemMaster;
    }
}

QString keyLevelCaption(KeyLevel level)
{
    switch (level) {
    case KeyLevel::ChangeKey:
        return {};
    case KeyLevel::BlockMaster:
        return QStringLiteral("Block Master");
    case KeyLevel::LineMaster:
        return QStringLiteral("Line Master");
    case KeyLevel::AreaMaster:
        return QStringLiteral("Area Master");
    case KeyLevel::ColumnMaster:
        return QStringLiteral("Column Master");
    case KeyLevel::PageMaster:
        return QStringLiteral("Page Master");
    case KeyLevel::BaseMaster:
        return QStringLiteral("Base Master");
    case KeyLevel::GroupMaster:
        return QStringLiteral("Group Master");
    case KeyLevel::SystemMaster:
        return QStringLiteral("System Master");
    case KeyLevel::GrandMaster:
        return QStringLiteral("Grand Master");
    }
    return {};
}

KeyType keyTypeOfLastPosition(int lastPosition)
{
    switch (lastPosition) {
    case kAngleRowPosition:
        return KeyType::AngledCut;
    case kControlKeyRowPosition:
        return KeyType::IcCore23;
    default:
        return KeyType::Standard;
    }
}

QString specialRowLabel(KeyType type)
{
    switch (type) {
    case KeyType::AngledCut:
        return QStringLiteral("\u00e9ZZYYZZ\u00e9");
    case KeyType::IcCore23:
        return QStringLiteral("\u00e9ZZZZZZ\u00e9");
    case KeyType::Standard:
        break;
    }
    return {};
}

std::optional<int> specialRowPosition(KeyType type)
{
    switch (type) {
    case KeyType::AngledCut:
        return kAngleRowPosition;
    case KeyType::IcCore23:
        return kControlKeyRowPosition;
    case KeyType::Standard:
        break;
    }
    return std::nullopt;
}

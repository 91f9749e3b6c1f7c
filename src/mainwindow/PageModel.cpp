#include "mainwindow/PageModel.h"

#include "common/TextScrambler.h"
#include "platform/vb/VbText.h"

namespace {

constexpr int kMasterCellCount = 5;
constexpr int kFirstMasterAbovePage = 104;

QString decoded(QString text)
{
    DecodeText(text);
    return text;
}

QString encoded(QString text)
{
    EncodeText(text);
    return text;
}

bool fail(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
    return false;
}

} // namespace

PageCellPlace pageCellPlace(int cell)
{
    if (cell < 80) {
        const int rest = cell % 20;
        const int row = rest % 5;
        return {row == 4 ? PageCellKind::BlockMaster : PageCellKind::ChangeKey, cell / 20, rest / 5,
                row == 4 ? 0 : row};
    }
    if (cell < 100) {
        const int rest = cell - 80;
        const int row = rest % 5;
        return {row == 4 ? PageCellKind::AreaMaster : PageCellKind::LineMaster, 0, rest / 5, row == 4 ? 0 : row};
    }
    if (cell < 104) {
        return {PageCellKind::ColumnMaster, cell - 100, 0, 0};
    }
    return {cell == 104 ? PageCellKind::PageMaster : PageCellKind::HigherMaster, 0, 0, 0};
}

std::array<std::optional<QString>, 5> mastersAbovePage(QStringView pageFirstCuts, QStringView grandMaster,
                                                       int pinCount)
{
    std::array<std::optional<QString>, kMasterCellCount> masters;
    const int pageChambers = pinCount - 3;
    for (int level = 0; level <= pageChambers && level < kMasterCellCount; ++level) {
        const int kept = pageChambers - level;
        masters[level] = pageFirstCuts.left(kept).toString() + grandMaster.mid(kept, pinCount - kept).toString();
    }
    return masters;
}

QString cellToolTipText(const QString& label, QStringView tag, const QString& description, bool showCuts)
{
    const QString blank = QStringLiteral(" ");
    if (showCuts) {
        return vb::rtrim(label) + blank + tag.toString() + blank + vb::rtrim(description);
    }
    return vb::rtrim(label) + blank + vb::rtrim(description);
}

PageModel::PageModel()
{
    for (int cell = 0; cell < kPageCellSlots; ++cell) {
        emptyCell(cell);
    }
}

void PageModel::emptyCell(int cell)
{
    cellTag[cell] = kEmptyCellTag.toString();
    cellIsEmpty[cell] = true;
    cellToolTip[cell].clear();
    cellLabel[cell] = QString(kCellLabelWidth, u' ');
    cellKeyway[cell] = QString(kCellKeywayWidth, u' ');
    cellDescription[cell] = QString(kCellDescriptionWidth, u' ');
    cellDateCreated[cell].clear();
    cellSerial[cell] = 0;
    cellIsMaster[cell] = false;
}

void PageModel::ClearPageCells()
{
    for (int cell = 0; cell < kPageCellSlots; ++cell) {
        emptyCell(cell);
        cellStates[cell] = 0;
    }
}

void PageModel::setCellLabel(int cell, const QString& text)
{
    cellLabel.at(cell) = vb::padRight(text, kCellLabelWidth);
}

void PageModel::setCellKeyway(int cell, const QString& text)
{
    cellKeyway.at(cell) = vb::padRight(text, kCellKeywayWidth);
}

void PageModel::setCellDescription(int cell, const QString& text)
{
    cellDescription.at(cell) = vb::padRight(text, kCellDescriptionWidth);
}

std::optional<int> PageModel::LoadPage(const PageLoadSource& source, int page, QString* error)
{
    if (page == 0) {
        page = 1;
    }
    const int pins = source.pinCount;
    const QString systemText = QString::number(source.systemId);

    // Later readers (door lists, reports) walk the system's patterns in serial order as the page load
    // leaves them.
    if (source.rsPatterns) {
        QString reason;
        if (!source.rsPatterns->open(source.keyDb, QStringLiteral("Patterns"),
                                     QStringLiteral("WHERE SystemNumber = ? ORDER BY Serial"), {source.systemId},
                                     &reason)) {
            fail(error, reason);
            return std::nullopt;
        }
        if (source.sqlPatterns) {
            *source.sqlPatterns = QStringLiteral(" SELECT * FROM Patterns  WHERE Patterns.SystemNumber = ") +
                                  systemText + QStringLiteral(" ORDER BY Serial ");
        }
    }

    // The masters above the page live on other pages and are found by their cuts. The scramble keeps each
    // character in its place, so the stored cuts begin with the scrambled master cuts exactly when the
    // decoded ones begin with the master cuts: SQLite can pick the few rows that matter.
    QString reason;
    const auto firstCuts = source.keyDb.scalar(
        QStringLiteral("SELECT Cuts FROM Patterns WHERE SystemNumber = ? AND PageNumber = ? AND Position = 0 "
                       "ORDER BY Serial DESC, rowid DESC LIMIT 1"),
        {source.systemId, page}, &reason);
    if (!firstCuts) {
        fail(error, reason);
        return std::nullopt;
    }
    std::array<std::optional<QString>, kMasterCellCount> masters;
    if (firstCuts->isValid()) {
        masters = mastersAbovePage(decoded(firstCuts->toString()), source.grandMaster, pins);
    }
    QVariantList params{source.systemId, page, pins};
    for (const auto& master : masters) {
        params.append(master ? QVariant(encoded(*master)) : QVariant());
    }
    db::Recordset rows;
    if (!rows.openSnapshot(source.keyDb,
                           QStringLiteral("SELECT PageNumber, Position, Master, Cuts, Serial, Label, KeyWay, "
                                          "Department, Description FROM Patterns WHERE SystemNumber = ? AND "
                                          "((PageNumber = ? AND Position < 189) OR "
                                          "substr(Cuts, 1, ?) IN (?, ?, ?, ?, ?)) ORDER BY Serial, rowid"),
                           params, &reason)) {
        fail(error, reason);
        return std::nullopt;
    }

    // A cell that this page does not fill must not keep what the previous page put there.
    for (int cell = 0; cell < kPageCellSlots; ++cell) {
        emptyCell(cell);
        if (source.cellDepartment) {
            (*source.cellDepartment)[cell] = QString(kCellDepartmentWidth, u' ');
        }
    }

    const auto fillCell = [&](int cell, const QString& plainCuts) {
        const QString label = rows.text(QStringLiteral("Label"));
        const QString description = rows.text(QStringLiteral("Description"));
        cellTag[cell] = plainCuts.left(pins + 1);
        cellIsEmpty[cell] = false;
        cellToolTip[cell] = cellToolTipText(label, cellTag[cell], description, source.showCuts);
        setCellLabel(cell, label);
        setCellKeyway(cell, rows.text(QStringLiteral("KeyWay")));
        setCellDescription(cell, description);
        cellSerial[cell] = float(rows.number(QStringLiteral("Serial")));
        cellIsMaster[cell] = rows.boolean(QStringLiteral("Master"));
        if (source.cellDepartment) {
            (*source.cellDepartment)[cell] = vb::padRight(rows.text(QStringLiteral("Department")),
                                                          kCellDepartmentWidth);
        }
    };

    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QString plainCuts = decoded(rows.text(QStringLiteral("Cuts")));
        const QString cuts = plainCuts.left(pins);
        for (int level = 0; level < kMasterCellCount; ++level) {
            if (masters[level] && cuts == *masters[level]) {
                fillCell(kFirstMasterAbovePage + level, plainCuts);
                break;
            }
        }
        const qint64 position = rows.integer(QStringLiteral("Position"));
        // Every row of the page but the angle and control-key rows has its cell.
        if (rows.integer(QStringLiteral("PageNumber")) == page && position >= 0 && position < kPageCellCount) {
            fillCell(int(position), plainCuts);
        }
    }

    if (source.rsAllKeys && source.rsAllKeys->isOpen()) {
        db::Recordset& allKeys = *source.rsAllKeys;
        for (allKeys.moveFirst(); !allKeys.eof(); allKeys.moveNext()) {
            const qint64 position = allKeys.integer(QStringLiteral("Position"));
            // A register row of a position no cell has is left alone rather than written past the arrays.
            if (allKeys.integer(QStringLiteral("PageNumber")) == page && position >= 0 &&
                position < kPageCellSlots) {
                cellDateCreated[position] = allKeys.text(QStringLiteral("CustomCuts"));
            }
        }
    }
    isPageJustLoaded = true;
    return page;
}

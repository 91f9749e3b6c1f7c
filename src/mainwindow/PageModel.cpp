#include "mainwindow/PageModel.h"

#include "common/PatternRow.h"
#include "common/SystemRecordsets.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/WritePath.h"
#include "platform/vb/VbText.h"

#include <algorithm>

namespace {

constexpr int kMasterCellCount = 5;
constexpr int kFirstMasterAbovePage = 104;

// As ORDER BY Position, rowid.
template <typename Place> bool placedAfter(const Place& a, const Place& b)
{
    return a.position != b.position ? a.position > b.position : a.rowid > b.rowid;
}

} // namespace

std::array<std::optional<QString>, 5> mastersAbovePage(QStringView pageFirstCuts, QStringView grandMaster, int pinCount)
{
    std::array<std::optional<QString>, kMasterCellCount> masters;
    const int pageChambers = pinCount - 3;
    for (int level = 0; level <= pageChambers && level < kMasterCellCount; ++level) {
        const int kept = pageChambers - level;
        masters[level] = pageFirstCuts.left(kept).toString() + grandMaster.mid(kept, pinCount - kept).toString();
    }
    return masters;
}

std::optional<int> lastPageNumber(const db::Database& keyDb, SystemNumber systemNumber, QString* error)
{
    const std::optional<QVariant> lastPage = keyDb.scalar(
        QStringLiteral("SELECT MAX(PageNumber) FROM Patterns WHERE SystemNumber = ?"), {systemNumber}, error);
    return lastPage ? std::optional<int>(lastPage->toInt()) : std::nullopt;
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
    cellRowid[cell] = 0;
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
    cellLabel.at(cell) = text.leftJustified(kCellLabelWidth);
}

void PageModel::setCellKeyway(int cell, const QString& text)
{
    cellKeyway.at(cell) = text.leftJustified(kCellKeywayWidth);
}

void PageModel::setCellDescription(int cell, const QString& text)
{
    cellDescription.at(cell) = text.leftJustified(kCellDescriptionWidth);
}

bool PageModel::ReadSystemPatterns(const PageLoadSource& source, QString* error)
{
    const bool holdsSystem = m_patterns.systemNumber == source.systemNumber && m_patterns.pinCount == source.pinCount;
    if (holdsSystem) {
        const std::optional<bool> unchanged = isUnchanged(source, error);
        if (!unchanged) {
            return false;
        }
        if (*unchanged) {
            return true;
        }
    }
    return readPatterns(source, error);
}

// The rows are only added by a new system and removed by deleting one, so their count and last row id tell
// whether the rows held are still the system's. Counting them costs as much as the system is large, so they are
// counted only when something has been written to the file, here or by another installation, since they last
// were: a page change then costs the same whatever the system's size.
std::optional<bool> PageModel::isUnchanged(const PageLoadSource& source, QString* error)
{
    const quint64 stamp = source.keyDb.changeStamp(QStringLiteral("Patterns"));
    if (m_patterns.checkedAtStamp == stamp) {
        return true;
    }
    QString reason;
    db::Recordset extent;
    if (!extent.openSnapshot(source.keyDb,
                             QStringLiteral("SELECT COUNT(*), MAX(rowid) FROM Patterns WHERE SystemNumber = ?"),
                             {source.systemNumber}, &reason)) {
        db::refuse(error, reason);
        return std::nullopt;
    }
    const QStringList columns = extent.fieldNames();
    const bool unchanged = m_patterns.rowCount == extent.integer(columns.value(0)) &&
                           m_patterns.lastRowid == extent.integer(columns.value(1));
    if (unchanged) {
        m_patterns.checkedAtStamp = stamp;
    }
    return unchanged;
}

bool PageModel::readPatterns(const PageLoadSource& source, QString* error)
{
    // Taken before the read, so that a write made while it runs is looked at by the next load.
    const quint64 stamp = source.keyDb.changeStamp(QStringLiteral("Patterns"));
    QString reason;
    // Every row of the system is read here (27,000 in the largest), so the rows come as a stream and are
    // put in serial order here: sorting them with their cuts in the query costs more than reading them.
    struct Read
    {
        PatternPlace place;
        std::optional<int> serial; // Null first, as SQL orders it
    };
    std::vector<Read> read;
    if (!readPatternRows(
            source.keyDb, patternPlaceFields(), QStringLiteral("WHERE SystemNumber = ?"), {source.systemNumber},
            [&](const PatternRow& row) {
                read.push_back(
                    {{row.rowid, row.pageNumber, row.position, row.cuts.left(source.pinCount + 1)}, row.serial});
                return true;
            },
            &reason)) {
        return db::refuse(error, reason);
    }
    // As ORDER BY Serial, rowid.
    std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return a.serial != b.serial ? a.serial < b.serial : a.place.rowid < b.place.rowid;
    });

    SystemPatterns fresh;
    fresh.systemNumber = source.systemNumber;
    fresh.pinCount = source.pinCount;
    fresh.checkedAtStamp = stamp;
    fresh.rowCount = qint64(read.size());
    fresh.lastRowid = 0; // as MAX(rowid) of no rows reads
    fresh.rows.reserve(read.size());
    // Rows in serial order come a page at a time, so the page's list is looked up only when the page changes.
    std::vector<int>* onPage = nullptr;
    for (Read& row : read) {
        const int index = int(fresh.rows.size());
        if (!onPage || row.place.page != fresh.rows.back().page) {
            onPage = &fresh.byPage[row.place.page];
        }
        onPage->push_back(index);
        fresh.lastRowid = std::max(fresh.lastRowid, row.place.rowid);
        fresh.lastPage = std::max(fresh.lastPage, row.place.page);
        if (fresh.lastByPosition < 0 || placedAfter(row.place, fresh.rows[fresh.lastByPosition])) {
            fresh.lastByPosition = index;
        }
        fresh.rows.push_back(std::move(row.place));
    }
    m_patterns = std::move(fresh);
    return true;
}

const PageModel::SystemPatterns::CutsIndex& PageModel::cutsIndex()
{
    if (m_patterns.byCuts) {
        return *m_patterns.byCuts;
    }
    SystemPatterns::CutsIndex& index = m_patterns.byCuts.emplace();
    const int rowCount = int(m_patterns.rows.size());
    index.nextWithCuts.assign(m_patterns.rows.size(), -1);
    index.firstWithCuts.reserve(rowCount);
    // Chained from the last row back, so each chain runs in serial order.
    for (int row = rowCount - 1; row >= 0; --row) {
        // One look-up per row: a size that did not grow means the cuts were there already.
        const qsizetype known = index.firstWithCuts.size();
        int& first = index.firstWithCuts[m_patterns.cutsOf(row)];
        if (index.firstWithCuts.size() == known) {
            index.nextWithCuts[row] = first;
        }
        first = row;
    }
    return index;
}

namespace {

// Later readers (door lists, reports) walk the system's patterns in serial order as the page load leaves
// them. Every opener of the shared recordset records what it opened, and the set of a system's patterns never
// changes while it is open, so when it already holds them in that order it only goes back to its first row;
// otherwise it is opened on the rows just read, which are in that order already.
// serialOrder gives the row ids of the rows read, in serial order; it is asked only when the set is opened.
template <typename RowIds>
bool leavePatternsInSerialOrder(const PageLoadSource& source, const RowIds& serialOrder, QString* error)
{
    if (!source.rsPatterns) {
        return true;
    }
    const RecordsetQuery query = patternsInSerialOrder(source.systemNumber);
    const bool isOpenInSerialOrder = source.rsPatterns->isOpen() && !source.rsPatterns->isSnapshot() &&
                                     source.sqlPatterns && *source.sqlPatterns == query;
    if (isOpenInSerialOrder) {
        source.rsPatterns->moveFirst();
        return true;
    }
    QString reason;
    if (!source.rsPatterns->openRows(source.keyDb, query.table, serialOrder(), &reason)) {
        return db::refuse(error, reason);
    }
    if (source.sqlPatterns) {
        *source.sqlPatterns = query;
    }
    return true;
}

} // namespace

std::optional<int> PageModel::LoadPage(const PageLoadSource& source, int page, QString* error)
{
    if (page == 0) {
        page = 1;
    }
    if (!ReadSystemPatterns(source, error) || !leavePatternsInSerialOrder(
                                                  source, [this] { return rowidsInSerialOrder(); }, error)) {
        return std::nullopt;
    }
    const std::vector<int>& onPage = rowsOnPage(page);
    const MastersAbovePage masters = mastersOfPage(onPage, source);
    const std::vector<int> filling = rowsFillingPage(onPage, masters);
    const std::optional<QHash<qint64, PatternRow>> detailsOf = readDetails(source.keyDb, filling, error);
    if (!detailsOf) {
        return std::nullopt;
    }
    const std::optional<QHash<int, QString>> datesCreated = readDatesCreated(source, page, error);
    if (!datesCreated) {
        return std::nullopt;
    }
    emptyPageCells(source);
    fillPageCells(source, page, filling, masters, *detailsOf);
    for (auto date = datesCreated->constBegin(); date != datesCreated->constEnd(); ++date) {
        cellDateCreated[date.key()] = date.value();
    }
    isPageJustLoaded = true;
    return page;
}

std::vector<qint64> PageModel::rowidsInSerialOrder() const
{
    std::vector<qint64> rowids;
    rowids.reserve(m_patterns.rows.size());
    for (const PatternPlace& place : m_patterns.rows) {
        rowids.push_back(place.rowid);
    }
    return rowids;
}

std::optional<PageModel::LastPattern> PageModel::lastByPosition() const
{
    if (m_patterns.lastByPosition < 0) {
        return std::nullopt;
    }
    const PatternPlace& place = m_patterns.rows[m_patterns.lastByPosition];
    return LastPattern{place.position, place.tag.left(m_patterns.pinCount)};
}

const std::vector<int>& PageModel::rowsOnPage(int page) const
{
    static const std::vector<int> none;
    const auto pageRows = m_patterns.byPage.constFind(page);
    return pageRows == m_patterns.byPage.constEnd() ? none : *pageRows;
}

// The masters above the page live on other pages and are found by their cuts.
PageModel::MastersAbovePage PageModel::mastersOfPage(const std::vector<int>& onPage, const PageLoadSource& source) const
{
    std::optional<QString> firstCuts;
    for (int index : onPage) {
        if (m_patterns.rows[index].position == 0) {
            firstCuts = m_patterns.rows[index].tag;
        }
    }
    if (!firstCuts) {
        return {};
    }
    return mastersAbovePage(*firstCuts, source.grandMaster, source.pinCount);
}

// Only the page's own rows and the rows with a master's cuts can fill a cell; they are taken in serial
// order, so a later row overwrites an earlier one in the same cell as it always has.
std::vector<int> PageModel::rowsFillingPage(const std::vector<int>& onPage, const MastersAbovePage& masters)
{
    std::vector<int> filling = onPage;
    const bool isFirstPage = m_patterns.pagesLoaded++ == 0;
    const bool hasMasters =
        std::any_of(masters.begin(), masters.end(), [](const auto& master) { return master.has_value(); });
    if (hasMasters && isFirstPage) {
        // The page the rows were read for (the one a system opens on) finds its masters in one walk over the rows,
        // which costs a fraction of building the index by cuts; the index is built when a second page is loaded, as
        // paging through the system looks masters up with every page at a cost that must not grow with its size.
        for (int index = 0; index < int(m_patterns.rows.size()); ++index) {
            const QStringView cuts = m_patterns.cutsOf(index);
            if (std::any_of(masters.begin(), masters.end(), [cuts](const auto& master) { return master == cuts; })) {
                filling.push_back(index);
            }
        }
    } else if (hasMasters) {
        const SystemPatterns::CutsIndex& index = cutsIndex();
        for (const auto& master : masters) {
            if (master) {
                for (int row = index.firstWithCuts.value(*master, -1); row >= 0; row = index.nextWithCuts[row]) {
                    filling.push_back(row);
                }
            }
        }
    }
    std::sort(filling.begin(), filling.end());
    filling.erase(std::unique(filling.begin(), filling.end()), filling.end());
    return filling;
}

std::optional<QHash<qint64, PatternRow>> PageModel::readDetails(const db::Database& keyDb,
                                                                const std::vector<int>& filling, QString* error) const
{
    QHash<qint64, PatternRow> detailsOf;
    if (filling.empty()) {
        return detailsOf;
    }
    QString marks;
    QVariantList rowids;
    for (int index : filling) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        rowids.append(m_patterns.rows[index].rowid);
    }
    QString reason;
    if (!readPatternRows(
            keyDb, patternCellFields(), QStringLiteral("WHERE rowid IN (") + marks + QLatin1Char(')'), rowids,
            [&detailsOf](const PatternRow& row) {
                detailsOf.insert(row.rowid, row);
                return true;
            },
            &reason)) {
        db::refuse(error, reason);
        return std::nullopt;
    }
    return detailsOf;
}

// A cell that this page does not fill must not keep what the previous page put there.
void PageModel::emptyPageCells(const PageLoadSource& source)
{
    for (int cell = 0; cell < kPageCellSlots; ++cell) {
        emptyCell(cell);
        if (source.cellDepartment) {
            (*source.cellDepartment)[cell] = QString(kCellDepartmentWidth, u' ');
        }
    }
}

void PageModel::fillPageCells(const PageLoadSource& source, int page, const std::vector<int>& filling,
                              const MastersAbovePage& masters, const QHash<qint64, PatternRow>& detailsOf)
{
    for (int index : filling) {
        const PatternPlace& place = m_patterns.rows[index];
        const auto row = detailsOf.constFind(place.rowid);
        if (row == detailsOf.constEnd()) {
            continue; // deleted since the system's rows were read
        }
        const QString cuts = place.tag.left(source.pinCount);
        for (int level = 0; level < kMasterCellCount; ++level) {
            if (masters[level] && cuts == *masters[level]) {
                fillCell(source, kFirstMasterAbovePage + level, place.rowid, place.tag, *row);
                break;
            }
        }
        // Every row of the page but the angle and control-key rows has its cell.
        if (place.page == page && place.position >= 0 && place.position < kPageCellCount) {
            fillCell(source, place.position, place.rowid, place.tag, *row);
        }
    }
}

void PageModel::fillCell(const PageLoadSource& source, int cell, qint64 rowid, const QString& tag,
                         const PatternRow& row)
{
    cellTag[cell] = tag;
    cellRowid[cell] = rowid;
    cellIsEmpty[cell] = false;
    cellToolTip[cell] = cellToolTipText(row.label, tag, row.description, source.showCuts);
    setCellLabel(cell, row.label);
    setCellKeyway(cell, row.keyWay);
    setCellDescription(cell, row.description);
    cellSerial[cell] = float(row.serial.value_or(0));
    cellIsMaster[cell] = row.master;
    if (source.cellDepartment) {
        (*source.cellDepartment)[cell] = row.department.leftJustified(kCellDepartmentWidth);
    }
}

// Only the page's own register rows: the system's register is as large as the system.
std::optional<QHash<int, QString>> PageModel::readDatesCreated(const PageLoadSource& source, int page, QString* error)
{
    QHash<int, QString> dates;
    const bool read = readRegisterRows(
        source.keyDb, QStringLiteral("WHERE SystemNumber = ? AND PageNumber = ? ORDER BY rowid"),
        {source.systemNumber, page},
        [&dates](const RegisterRow& row) {
            // A register row of a position no cell has is left alone rather than written past the arrays.
            if (row.position >= 0 && row.position < kPageCellSlots) {
                dates.insert(row.position, row.dateGiven);
            }
            return true;
        },
        error);
    if (!read) {
        return std::nullopt;
    }
    return dates;
}

#pragma once

#include "common/PatternRow.h"
#include "common/RecordsetQuery.h"
#include "common/SystemNumber.h"
#include "keysystem/KeyLevels.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// One page of the open key system as the Page View shows it: the key pattern of each of the 109 cells
// (index = `Position`), the masters above the page found by their cuts, and the per-cell data that the
// selection, the key editor, the list panes and the printouts read and write. No window in here.

inline constexpr int kPageCellSlots = 110; // the per-cell arrays hold entries 0 to 109
inline constexpr QStringView kEmptyCellTag = u"0000000 ";
inline constexpr int kCellLabelWidth = 20;
inline constexpr int kCellKeywayWidth = 8;
inline constexpr int kCellDescriptionWidth = 250;
inline constexpr int kCellDepartmentWidth = 34;

// The cuts (first pinCount characters) of the masters shown in cells 104 to 108, from the cuts C of the
// page's pattern at `Position` 0 and the grand master G: level k takes the first F - k cuts of C and the
// rest of G (F = pinCount - 3). Cells above 101 + pinCount get none.
std::array<std::optional<QString>, 5> mastersAbovePage(QStringView pageFirstCuts, QStringView grandMaster,
                                                       int pinCount);

// The tool tip of a cell: Key ID, cuts (only for users who may read them) and description.
QString cellToolTipText(const QString& label, QStringView tag, const QString& description, bool showCuts);

// Where a page load reads and what it leaves behind in the shared recordsets.
struct PageLoadSource
{
    db::Database keyDb;
    SystemNumber systemNumber = 0;
    int pinCount = 0;
    // The decoded grand master: its pinCount digits.
    QString grandMaster;
    bool showCuts = false; // permReadPrintPinning
    // Re-opened on the system's patterns in `Serial` order, for every later reader.
    db::Recordset* rsPatterns = nullptr;
    RecordsetQuery* sqlPatterns = nullptr;
    // The program state's departments of the cells.
    std::array<QString, kPageCellSlots>* cellDepartment = nullptr;
};

// The Page View model, one array per cell property. Fixed-width texts are kept padded to their width (the
// setters do that), readers right-trim them. A text another program stored wider is kept whole: the key's
// save hands it back as it was when its box was not typed in.
class PageModel
{
public:
    PageModel();

    // Loads page `page` (0 is taken as 1): every cell the page fills is filled, every other cell is
    // emptied. Returns the page loaded; nothing when the database could not be read (error says why).
    std::optional<int> LoadPage(const PageLoadSource& source, int page, QString* error = nullptr);
    // Empties every cell and sets every state to 0 (the main window's first load).
    void ClearPageCells();

    // Reads where each pattern of the system sits, unless the rows held are still the system's (every page
    // load does so first); false when they cannot be read (error says why). The window's load reads the
    // system's extent from them, so the patterns are read once on open.
    bool ReadSystemPatterns(const PageLoadSource& source, QString* error = nullptr);
    qsizetype patternCount() const { return qsizetype(m_patterns.rows.size()); }
    // The highest page number of the patterns read; 0 when there are none.
    int lastPage() const { return m_patterns.lastPage; }
    // The pattern last in `Position` order (the angle or control-key row where the system has one).
    struct LastPattern
    {
        int position = 0;
        QString cuts; // pinCount characters, decoded
    };
    std::optional<LastPattern> lastByPosition() const;

    // True for a cell that no pattern fills. Kept apart from the tag, since a real key may have all
    // cuts 0 and so the tag of an empty cell.
    bool isCellEmpty(int cell) const { return cellIsEmpty.at(cell); }

    // The key editor's writes, padded or cut to the widths of the arrays.
    void setCellLabel(int cell, const QString& text);
    void setCellKeyway(int cell, const QString& text);
    void setCellDescription(int cell, const QString& text);

    // Per cell, entries 0 to 109 (cells 0 to 108 used). `cellDepartment` is program state.
    std::array<QString, kPageCellSlots> cellTag;         // N cuts and marker; kEmptyCellTag when empty
    std::array<bool, kPageCellSlots> cellIsEmpty;        // no pattern in the cell
    std::array<QString, kPageCellSlots> cellToolTip;     // Key ID, cuts, description
    std::array<QString, kPageCellSlots> cellLabel;       // Key ID, 20 characters
    std::array<QString, kPageCellSlots> cellKeyway;      // 8 characters
    std::array<QString, kPageCellSlots> cellDescription; // 250 characters
    std::array<QString, kPageCellSlots> cellDateCreated; // date text the Key ID was registered, or empty
    std::array<float, kPageCellSlots> cellSerial{};      // `Serial`
    std::array<qint64, kPageCellSlots> cellRowid{};      // the Patterns row shown; 0 for an empty cell
    std::array<bool, kPageCellSlots> cellIsMaster{};     // `Master`
    std::array<qint16, kPageCellSlots> cellStates{};     // CellState of the last selection

    // Set by every page load, cleared by the first selection after it (the key save then does not ask).
    bool isPageJustLoaded = false;

private:
    // Where each pattern of the open system sits and its cuts. The generator writes pages, positions,
    // serial numbers and cuts once and nothing changes them, so they are read once per system; the texts
    // the key editor changes are read afresh with every page.
    struct PatternPlace
    {
        qint64 rowid = 0;
        int page = 0;
        int position = 0;
        QString tag; // the first N + 1 characters of the decoded cuts
    };
    struct SystemPatterns
    {
        SystemNumber systemNumber = -1;
        int pinCount = 0;
        qint64 rowCount = -1;
        qint64 lastRowid = -1;
        // The key database's change stamp when the rows were last found to be the system's.
        std::optional<quint64> checkedAtStamp;
        std::vector<PatternPlace> rows; // serial order
        int lastPage = 0;
        int lastByPosition = -1; // index in rows
        QHash<int, std::vector<int>> byPage;
        // Pages loaded from these rows; the first finds its masters without the index by cuts.
        int pagesLoaded = 0;
        // The rows with the same cuts, chained in serial order: the first by the cuts, each to the next.
        // The keys view the tags in rows, which stay where they are for as long as the rows are kept.
        struct CutsIndex
        {
            QHash<QStringView, int> firstWithCuts;
            std::vector<int> nextWithCuts;
        };
        std::optional<CutsIndex> byCuts;

        QStringView cutsOf(int index) const { return QStringView(rows[index].tag).left(pinCount); }
    };

    using MastersAbovePage = std::array<std::optional<QString>, 5>;

    void emptyCell(int cell);
    // Whether the rows held are still the system's; nothing when that cannot be read.
    std::optional<bool> isUnchanged(const PageLoadSource& source, QString* error);
    bool readPatterns(const PageLoadSource& source, QString* error);
    std::vector<qint64> rowidsInSerialOrder() const;
    // The steps of a page load.
    const std::vector<int>& rowsOnPage(int page) const;
    MastersAbovePage mastersOfPage(const std::vector<int>& onPage, const PageLoadSource& source) const;
    std::vector<int> rowsFillingPage(const std::vector<int>& onPage, const MastersAbovePage& masters);
    const SystemPatterns::CutsIndex& cutsIndex();
    std::optional<QHash<qint64, PatternRow>> readDetails(const db::Database& keyDb, const std::vector<int>& filling,
                                                         QString* error) const;
    void emptyPageCells(const PageLoadSource& source);
    void fillPageCells(const PageLoadSource& source, int page, const std::vector<int>& filling,
                       const MastersAbovePage& masters, const QHash<qint64, PatternRow>& detailsOf);
    void fillCell(const PageLoadSource& source, int cell, qint64 rowid, const QString& tag, const PatternRow& row);
    static std::optional<QHash<int, QString>> readDatesCreated(const PageLoadSource& source, int page, QString* error);

    SystemPatterns m_patterns;
};

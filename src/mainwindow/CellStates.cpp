/*
 * Computes the Page View's cell states and maps each state to its icon. MarkCellRelations gives
 * every cell its relation to the selected cell, and CompleteCellStates then adds the ID and
 * not-recommended amounts to the states already in the model, so those must hold the relations
 * first. cellIconOf reads the units digit as the relation, the parity of the tens as the ID mark,
 * and any value from kNotRecommendedState up as not recommended. The not-recommended warning keeps
 * session-wide flags, so it can be silenced and its question is asked only until answered.
 */
#include "mainwindow/CellStates.h"

#include "common/CompanyTexts.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "keysystem/CutsText.h"
#include "platform/dialogs/Dialogs.h"

#include <cstdlib>

namespace {

// In the page-master case, among cells 104 to 108 those after the selected cell count as its
// pre-masters and those before it as its sub-masters.
constexpr int kFirstMasterAbovePage = 104;
constexpr int kLastMasterAbovePage = 108;
constexpr int kRelationsPerSet = 5;

} // namespace

void MarkCellRelations(int p, std::array<qint16, kPageCellSlots>& states)
{
    // Every cell is reset first, so no mark from an earlier selection remains.
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        states[cell] = kUnselected;
    }
    // p must index a cell of the slot array; it is marked selected before any relation is set.
    states[p] = kSelected;
    // Each cell is marked at most once, so a mark is simply set.
    const auto mark = [&states](int cell, CellRelation relation) { states[cell] = relation; };

    // For any cell on the page proper, the five masters above the page are all pre-masters; each
    // case below marks the rest.
    if (p < kFirstMasterAbovePage) {
        for (int cell = kFirstMasterAbovePage; cell <= kLastMasterAbovePage; ++cell) {
            mark(cell, kActivePreMaster);
        }
    }
    const PageCellPlace place = pageCellPlace(p);
    const int c = place.column;
    const int b = place.block;
    const int r = place.row;
    switch (place.kind) {
    // A change key at column c, block b, row r marks its block master, its line master, its
    // block's area master and its column master; e.g. column 1, block 1, row 2 marks 29, 87, 89
    // and 101.
    case PageCellKind::ChangeKey:
        mark(20 * c + 5 * b + 4, kActivePreMaster);
        mark(80 + 5 * b + r, kActivePreMaster);
        mark(84 + 5 * b, kActivePreMaster);
        mark(100 + c, kActivePreMaster);
        break;
    case PageCellKind::BlockMaster:
        // The four cells just below a block master are its change keys.
        for (int below = 1; below <= 4; ++below) {
            mark(p - below, kActiveSubKey);
        }
        mark(84 + 5 * b, kActivePreMaster);
        mark(100 + c, kActivePreMaster);
        break;
    case PageCellKind::LineMaster:
        // A line master's sub keys are the same block and row in each of the four columns.
        for (int column = 0; column < 4; ++column) {
            mark(20 * column + 5 * b + r, kActiveSubKey);
        }
        mark(84 + 5 * b, kActivePreMaster);
        break;
    case PageCellKind::AreaMaster:
        // An area master covers block b in every column: its rows as sub keys, its block masters
        // as sub-masters, and the block's four line masters as sub-masters.
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                mark(20 * column + 5 * b + row, kActiveSubKey);
            }
            mark(20 * column + 5 * b + 4, kActiveSubMaster);
        }
        for (int row = 0; row < 4; ++row) {
            mark(80 + 5 * b + row, kActiveSubMaster);
        }
        break;
    case PageCellKind::ColumnMaster:
        // A column master covers every block of its column: rows as sub keys and block masters as
        // sub-masters.
        for (int block = 0; block < 4; ++block) {
            for (int row = 0; row < 4; ++row) {
                mark(20 * c + 5 * block + row, kActiveSubKey);
            }
            mark(20 * c + 5 * block + 4, kActiveSubMaster);
        }
        break;
    case PageCellKind::PageMaster:
    case PageCellKind::HigherMaster:
        // Every fifth cell among the first 80 is a block master and so a sub-master; cells 80 to
        // 103 are all sub-masters.
        for (int cell = 0; cell < 80; ++cell) {
            mark(cell, cell % 5 == 4 ? kActiveSubMaster : kActiveSubKey);
        }
        for (int cell = 80; cell < kFirstMasterAbovePage; ++cell) {
            mark(cell, kActiveSubMaster);
        }
        // e.g. p 106 marks 107 and 108 as pre-masters and 104 and 105 as sub-masters.
        for (int cell = kFirstMasterAbovePage; cell <= kLastMasterAbovePage; ++cell) {
            if (cell != p) {
                mark(cell, cell > p ? kActivePreMaster : kActiveSubMaster);
            }
        }
        break;
    }
}

void CompleteCellStates(PageModel& model, int pinCount, int safetyFactor)
{
    for (int cell = 0; cell < kPageCellCount; ++cell) {
        qint16& state = model.cellStates[cell];
        // An empty cell gets the empty state outright, which replaces its relation mark.
        if (model.isCellEmpty(cell)) {
            state = kEmptyCellState;
            continue;
        }
        const QString& tag = model.cellTag[cell];
        // A label counts as an ID unless it is empty or begins with a blank.
        if (!model.cellLabel[cell].startsWith(u' ') && !model.cellLabel[cell].isEmpty()) {
            state += kWithIdState;
        }
        // The not-recommended amount can be added more than once: once for the marker, and once
        // for each step between chambers in cells from 104 up.
        if (tag.contains(kNotRecommendedMarker)) {
            state += kNotRecommendedState;
        }
        if (cell >= kFirstMasterAbovePage) {
            // Neighbouring chambers are compared from 1 and 2 up to pinCount - 1 and pinCount;
            // e.g. depths 3 then 6 differ by 3, which exceeds a safety factor of 2; with one pin
            // or none nothing is compared.
            for (int chamber = 1; chamber < pinCount; ++chamber) {
                if (std::abs(cutDepthAt(tag, chamber + 1) - cutDepthAt(tag, chamber)) > safetyFactor) {
                    state += kNotRecommendedState;
                }
            }
        }
    }
}

CellIcon cellIconOf(qint16 state)
{
    // A negative state, the empty state, or a units digit of 5 or more gives the blank icon.
    const int relation = state % 10;
    if (state == kEmptyCellState || state < 0 || relation >= kRelationsPerSet) {
        return CellIcon::BlankKey;
    }
    const bool withId = (state / 10) % 2 == 1;
    const bool notRecommended = state >= kNotRecommendedState;
    // The icon index is the relation, plus five with an ID, plus ten when not recommended, which
    // is the layout drawKey decodes.
    return CellIcon(relation + (withId ? kRelationsPerSet : 0) + (notRecommended ? 2 * kRelationsPerSet : 0));
}

SafetyWarningFlags& safetyWarningFlags()
{
    // One flags object lives for the whole session and is shared by every caller.
    static SafetyWarningFlags flags;
    return flags;
}

bool isNotRecommendedWarningDue(const QString& keyIdText, QStringView tag, int pinCount, bool isPageViewEntered,
                                const SafetyWarningFlags& flags)
{
    // The warning is due only for an empty Key ID box, a pattern marked not recommended, an
    // entered Page View and a warning not yet silenced.
    return isKeyIdBoxEmpty(keyIdText) && isMarkedNotRecommended(tag, pinCount) && isPageViewEntered &&
           !flags.isSafetyWarningOff;
}

void WarnNotRecommended(const QString& keyIdText, QStringView tag, int pinCount, bool isPageViewEntered)
{
    SafetyWarningFlags& flags = safetyWarningFlags();
    if (!isNotRecommendedWarningDue(keyIdText, tag, pinCount, isPageViewEntered, flags)) {
        return;
    }
    dialogs::MsgBox(QStringLiteral("This Pattern is Not Recomended for use due to Safety Factor Limitation!"),
                    dialogs::vbOKOnly, appTitle());
    // A Yes silences the warning for the session; a No is remembered, so later warnings still show
    // but the question is not asked again.
    if (flags.isSafetyQuestionAsked) {
        return;
    }
    const int answer = dialogs::MsgBox(QStringLiteral("Silence this warning during this session?"), dialogs::vbYesNo,
                                       QStringLiteral("Turn off Warning"));
    if (answer == dialogs::vbYes) {
        flags.isSafetyWarningOff = true;
    } else {
        flags.isSafetyQuestionAsked = true;
    }
}

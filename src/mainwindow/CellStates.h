#pragma once

#include "mainwindow/PageModel.h"

#include <QString>
#include <QStringView>

#include <array>

// How each cell of the Page View relates to the selected cell, and the state code (relation, Key ID,
// not-recommended findings, or empty) from which its icon is chosen and which the page printout reads.

// The relation mark of a cell to the selected one; the last digit of a CellState.
enum CellRelation : qint16
{
    kUnselected = 0,
    kSelected = 1,
    kActiveSubKey = 2,    // a change key the selected master opens
    kActivePreMaster = 3, // a master that opens every key the selected cell opens
    kActiveSubMaster = 4, // a master all of whose keys the selected master opens
};

inline constexpr qint16 kEmptyCellState = 15;
inline constexpr qint16 kWithIdState = 10;
inline constexpr qint16 kNotRecommendedState = 20;

// Writes the relation marks of cells 0 to 108 for the selected cell p (0 to 108) into states.
void MarkCellRelations(int p, std::array<qint16, kPageCellSlots>& states);

// Completes each cell's state from its relation mark: 15 for an empty cell; else + 10 with a Key ID,
// + 20 for the marker "*", and for cells 104 to 108 + 20 for each pair of adjoining cuts further apart
// than the safety factor.
void CompleteCellStates(PageModel& model, int pinCount, int safetyFactor);

// The icon a state shows: the relation is its last digit, an odd number of tens means a Key ID, 20 and
// above is not recommended; 15 is the blank cell.
enum class CellIcon
{
    InactiveKey,
    ActiveKey,
    SubKey,
    PreKey,
    SubMaster,
    UsedInactiveKey,
    UsedActiveKey,
    UsedSubKey,
    UsedPreKey,
    UsedSubMaster,
    NRInactiveKey,
    NRActiveKey,
    NRSubKey,
    NRPreKey,
    NRSubMaster,
    NRUsedInactiveKey,
    NRUsedActiveKey,
    NRUsedSubKey,
    NRUsedPreKey,
    NRUsedSubMaster,
    BlankKey,
};
inline constexpr int kCellIconCount = 21;

CellIcon cellIconOf(qint16 state);

// The run's answers to the not-recommended warning; they last until the program ends.
struct SafetyWarningFlags
{
    bool isSafetyWarningOff = false;
    bool isSafetyQuestionAsked = false;
};
SafetyWarningFlags& safetyWarningFlags();

// True when selecting a cell with this tag should warn: the Key ID box is empty or begins with two
// blanks, the tag carries the marker after the cuts, the pointer has entered the Page View since the
// last page change, and the warning is not silenced.
bool isNotRecommendedWarningDue(const QString& keyIdText, QStringView tag, int pinCount, bool isPageViewEntered,
                                const SafetyWarningFlags& flags);

// The warning and, until answered once, the offer to silence it; a Yes silences it for the rest of the run.
void WarnNotRecommended(const QString& keyIdText, QStringView tag, int pinCount, bool isPageViewEntered);

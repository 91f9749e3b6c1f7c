#pragma once

#include "common/ActiveSystem.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// The keys a cross-keyed cylinder accepts: every combination of one depth per chamber from the depth
// lists of its pinning, sorted into the masters and change keys of the system with access and the
// phantom keys, combinations no pattern of the system carries.
//
// A combination is held as its cuts read as a decimal number (chamber 1 the highest digit), so that the
// up to 78,125 combinations of a seven-pin cylinder are walked and kept without a string each.

// The patterns of a key system, with their cuts as numbers in one ascending table, so that the
// combinations, which come in ascending order too, are matched in one pass over it.
class PatternIndex
{
public:
    struct Pattern
    {
        QString accessLine; // serial in 8 columns, "- ", Key ID, description
        bool isMaster = false;
    };

    explicit PatternIndex(int pinCount) : m_pinCount(pinCount) {}

    // Reads the system's patterns in Serial order, for its pins; nothing, with the database's text, when they
    // cannot be read.
    static std::optional<PatternIndex> ofSystem(const ActiveSystem& system, QString* error = nullptr);

    // Adds a pattern (in Serial order): a later one with the cuts of an earlier one is never found.
    void add(const QString& plainCuts, Pattern pattern);
    int pinCount() const { return m_pinCount; }
    // A pattern by its place in Serial order.
    const Pattern& pattern(int rank) const { return m_patterns[std::size_t(rank)]; }

    struct Entry
    {
        quint32 cuts;
        int rank;
    };
    // One entry per different cuts, ascending, each naming the first pattern that has them.
    const std::vector<Entry>& byCuts() const;

private:
    int m_pinCount;
    std::vector<Pattern> m_patterns;
    // Filled as patterns come, ordered when first asked for.
    mutable std::vector<Entry> m_byCuts;
    mutable bool m_ordered = true;
};

// The line by which the access lists show a pattern.
QString accessLine(const QVariant& serial, const QString& label, const QString& description);

struct KeysWithAccess
{
    std::vector<quint32> phantomKeys; // the cuts as numbers, ascending
    std::vector<int> changeKeys;      // patterns by Serial rank, in ascending cuts
    std::vector<int> masterKeys;      // patterns by Serial rank, in Serial order
};

// The text of a phantom key: its pinCount digits.
QString cutsText(quint32 cuts, int pinCount);

// Every combination of the depth lists (chamber 1 outermost), looked up in the index. progress is called
// now and then with the number of combinations done, so a window can show that it works.
KeysWithAccess CalcKeysWithAccess(const std::vector<std::vector<int>>& depths, const PatternIndex& patterns,
                                  const std::function<void(qsizetype)>& progress = {});

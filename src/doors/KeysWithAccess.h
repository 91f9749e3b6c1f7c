#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

// The keys a cross-keyed cylinder accepts: every combination of one depth per chamber from the depth
// lists of its pinning, sorted into the masters and change keys of the system with access and the
// phantom keys, combinations no pattern of the system carries.

// The patterns of a key system, indexed once by their plain cuts so that each combination is one look-up.
class PatternIndex
{
public:
    struct Pattern
    {
        QString accessLine; // serial in 8 columns, "- ", Key ID, description
        bool isMaster = false;
        int serialRank = 0; // place in Serial order
    };

    explicit PatternIndex(int pinCount) : m_pinCount(pinCount) {}

    // Reads the open system's patterns in Serial order; nothing, with the database's text, when they
    // cannot be read.
    static std::optional<PatternIndex> ofOpenSystem(int pinCount, QString* error = nullptr);

    // Adds a pattern (in Serial order): a later one with the cuts of an earlier one is never found.
    void add(const QString& plainCuts, Pattern pattern);
    const Pattern* find(QStringView cuts) const;
    int pinCount() const { return m_pinCount; }

private:
    int m_pinCount;
    std::vector<Pattern> m_patterns;
    QHash<QString, int> m_byCuts;
};

// The line by which the access lists show a pattern.
QString accessLine(const QVariant& serial, const QString& label, const QString& description);

struct KeysWithAccess
{
    QStringList phantomKeys; // ascending
    QStringList changeKeys;  // ascending cuts
    QStringList masterKeys;  // Serial order
};

// Every combination of the depth lists (chamber 1 outermost), looked up in the index. progress is called
// now and then with the number of combinations done, so a window can show that it works.
KeysWithAccess CalcKeysWithAccess(const std::vector<std::vector<int>>& depths, const PatternIndex& patterns,
                                  const std::function<void(qsizetype)>& progress = {});

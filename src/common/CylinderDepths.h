#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// What a cross-keyed cylinder is pinned for: per chamber every depth that the grand master or one of the door's
// cross keys has there. A key opens the cylinder when its cut in every chamber is one of those depths; the door
// lists, the key editor's windows and the cross-key page all judge a key by this one rule.

// The first pinCount cuts read as a decimal number (chamber 1 the highest digit); nothing when one is not a digit.
std::optional<quint32> cutsNumber(QStringView cuts, int pinCount);

class CylinderDepths
{
public:
    // keyCuts: the plain cuts of each cross key, empty for a slot that names no key. A character that is not a digit
    // adds no depth.
    CylinderDepths(int pinCount, const QString& grandMaster, const std::vector<QString>& keyCuts);

    int pinCount() const { return int(m_depths.size()); }
    // The depths of a chamber, ascending.
    std::vector<int> depthsOf(int chamber) const;
    // Whether the cylinder takes the depth (0 to 9) in the chamber.
    bool takesDepth(int chamber, int depth) const { return m_depths[std::size_t(chamber)] & (1u << depth); }
    // Whether a key of these plain cuts opens the cylinder.
    bool takes(QStringView cuts) const;
    // Calls visit with the place of every entry of an ascending table of cuts numbers that the cylinder takes. Only
    // the parts of the table whose leading chambers the cylinder takes are looked into, so the work follows the keys
    // found, not the size of the table.
    void forEachTaken(const std::vector<quint32>& ascendingCuts, const std::function<void(std::size_t)>& visit) const;

private:
    // Per chamber one bit per depth 0 to 9.
    std::vector<quint16> m_depths;
};

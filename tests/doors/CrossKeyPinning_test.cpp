/*
 * Checks how cross-key pinning is worked out from a grand master and its cross keys, and how every
 * cut combination of those pinnings is sorted into master keys, change keys and phantom keys.
 * CalcCrossKeyPinning turns each chamber's depths into bottom pins, wafer rows and optional
 * control and driver pins. Its depths then go to CalcKeysWithAccess, which matches each
 * combination against a PatternIndex. The small cases use hand-built indexes whose numbers can be
 * traced by hand. The last case opens the program's databases, generates a seven-pin system and
 * pins down its counts and MD5 fingerprints of the three lists.
 */
#include "doors/CrossKeyPinning.h"
#include "doors/KeysWithAccess.h"
#include "keysystem/KeyGenerator.h"
#include "support/GeneratedSystem.h"
#include "support/ProgramFolder.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

// An empty wafer row: eight blanks, the width of every row the expectations show.
const QString kBlankRow(8, u' ');

TEST(CrossKeyPinning, WaferRowsStackTheDepthsOfEachChamberFromTheBottomUp)
{
    // The one-chamber example: grand master 4, cross keys 2, 8 and 4; the second chamber has only the
    // grand master's depth, the third two keys of one depth.
    const CrossKeyPinning pinning = CalcCrossKeyPinning(
        3, QStringLiteral("455"), {QStringLiteral("257"), QStringLiteral("857"), QString(), QStringLiteral("4")},
        QStringLiteral("500"));
    // Each chamber's depths come sorted with duplicates merged, and empty keys add nothing:
    // chamber 1 takes grand master 4 and keys 2, 8 and 4, giving {2, 4, 8}.
    EXPECT_EQ(pinning.depths, (std::vector<std::vector<int>>{{2, 4, 8}, {5}, {5, 7}}));
    // The bottom pin of each chamber is its lowest depth: 2, 5 and 5.
    EXPECT_EQ(pinning.bottomPins, QStringLiteral("255"));
    // Rows hold the gaps between successive depths, one column per chamber: 4 - 2 = 2 in chamber 1
    // and 7 - 5 = 2 in chamber 3; chamber 2 has one depth and stays blank.
    EXPECT_EQ(pinning.waferRows[0], QStringLiteral("2 2     "));
    // The second gap of chamber 1 is 8 - 4 = 4; no other chamber has a third depth.
    EXPECT_EQ(pinning.waferRows[1], QStringLiteral("4       "));
    for (int row = 2; row < kWaferRows; ++row)
        EXPECT_EQ(pinning.waferRows[row], kBlankRow) << row;
    // Control pin c + 10 - highest, driver pin 23 - control - highest.
    EXPECT_EQ(pinning.controlPins, QStringLiteral("753"));
    // Chamber 1 has control 5 + 10 - 8 = 7 and driver 23 - 7 - 8 = 8; chamber 3 has control 0 + 10
    // - 7 = 3 and driver 23 - 3 - 7 = 13, written as the letter D.
    EXPECT_EQ(pinning.driverPins, QStringLiteral("8DD"));
}

TEST(CrossKeyPinning, GrandMasterAloneAndPinLetters)
{
    // With no cross keys and no control digits, the bottom pins are the grand master itself, every
    // wafer row is blank and no control pins are produced.
    const CrossKeyPinning alone = CalcCrossKeyPinning(4, QStringLiteral("9630"), {}, std::nullopt);
    EXPECT_EQ(alone.bottomPins, QStringLiteral("9630"));
    EXPECT_EQ(alone.waferRows[0], kBlankRow);
    EXPECT_TRUE(alone.controlPins.isEmpty());

    // Control digit 3 over depth 2 gives 11 and 10 ("B", "A"); digit 0 over depth 9 gives 1 and 13 ("D").
    const CrossKeyPinning ic = CalcCrossKeyPinning(2, QStringLiteral("29"), {}, QStringLiteral("30"));
    EXPECT_EQ(ic.controlPins, QStringLiteral("B1"));
    EXPECT_EQ(ic.driverPins, QStringLiteral("AD"));
}

// Builds an index whose patterns get serial numbers 1, 2, … in list order; each access line is
// made from that serial, the Key ID and "D", and carries the master flag.
PatternIndex indexOf(int pins, const std::vector<std::tuple<QString, bool, QString>>& patterns)
{
    PatternIndex index(pins);
    int serial = 1;
    for (const auto& [cuts, master, keyId] : patterns)
        index.add(cuts, {accessLine(QVariant(serial++), keyId, QStringLiteral("D")), master});
    return index;
}

// Each phantom key's cuts as text of the given pin count, in the order the result holds them.
QStringList phantoms(const KeysWithAccess& keys, int pins)
{
    QStringList texts;
    for (quint32 cuts : keys.phantomKeys)
        texts.append(cutsText(cuts, pins));
    return texts;
}

// The stored access line of each pattern rank, so a list can be compared as text.
QStringList lines(const std::vector<int>& patterns, const PatternIndex& index)
{
    QStringList texts;
    for (int rank : patterns)
        texts.append(index.pattern(rank).accessLine);
    return texts;
}

TEST(KeysWithAccess, CombinationsComeChamberOneOutermostAndSortIntoThreeLists)
{
    // The five-pin example: depth lists 2 | 3 5 | 4 | 1 7 | 6 give four combinations.
    const std::vector<std::vector<int>> depths{{2}, {3, 5}, {4}, {1, 7}, {6}};
    // The four combinations are 23416, 23476, 25416 and 25476. K1 (serial 2) and SECOND (serial 3)
    // both carry 23416, so K1 decides and makes it a change key. 25476 is GM's master, and the
    // other two match no pattern.
    const PatternIndex index = indexOf(5, {{QStringLiteral("25476 1"), true, QStringLiteral("GM          ")},
                                           {QStringLiteral("23416*1"), false, QStringLiteral("K1          ")},
                                           {QStringLiteral("23416 1"), true, QStringLiteral("SECOND      ")},
                                           {QStringLiteral("99999 1"), false, QStringLiteral("OTHER       ")}});
    const KeysWithAccess keys = CalcKeysWithAccess(depths, index);
    // Phantoms come out in ascending order of their cuts.
    EXPECT_EQ(phantoms(keys, 5), (QStringList{QStringLiteral("23476"), QStringLiteral("25416")}));
    // The first pattern in Serial order with the cuts is the match.
    EXPECT_EQ(lines(keys.changeKeys, index), QStringList{QStringLiteral("2       - K1          D")});
    EXPECT_EQ(lines(keys.masterKeys, index), QStringList{QStringLiteral("1       - GM          D")});
}

TEST(KeysWithAccess, FourPinsAreEnumeratedAndMastersFollowTheSerialOrder)
{
    const std::vector<std::vector<int>> depths{{1, 9}, {6}, {3}, {0, 2}};
    const PatternIndex index = indexOf(4, {{QStringLiteral("9632"), true, QStringLiteral("B")},
                                           {QStringLiteral("1630"), false, QStringLiteral("C")},
                                           {QStringLiteral("9630"), true, QStringLiteral("GM")}});
    int calls = 0;
    const KeysWithAccess keys = CalcKeysWithAccess(depths, index, [&](qsizetype) { ++calls; });
    EXPECT_EQ(phantoms(keys, 4), QStringList{QStringLiteral("1632")});
    EXPECT_EQ(lines(keys.changeKeys, index), QStringList{QStringLiteral("2       - CD")});
    EXPECT_EQ(lines(keys.masterKeys, index),
              (QStringList{QStringLiteral("1       - BD"), QStringLiteral("3       - GMD")}));
    // With four combinations the progress callback is never invoked.
    EXPECT_EQ(calls, 0);
}

TEST(KeysWithAccess, SevenPinsWithFiveDepthsEverywhereAreNotCappedAt32767)
{
    // Five depths in each of seven chambers give 5^7 = 78125 combinations. With an empty index,
    // all of them become phantoms.
    const std::vector<std::vector<int>> depths(7, {0, 2, 4, 6, 8});
    const QStringList keys = phantoms(CalcKeysWithAccess(depths, PatternIndex(7)), 7);
    ASSERT_EQ(keys.size(), 78125);
    EXPECT_EQ(keys.first(), QStringLiteral("0000000"));
    EXPECT_EQ(keys.last(), QStringLiteral("8888888"));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

// The lines of a list joined, as a short fingerprint that changes with any line or its place.
QByteArray fingerprint(const QStringList& lines)
{
    return QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Md5).toHex();
}

TEST(KeysWithAccess, SixKeysOverEveryDepthOfTheLargestSystem)
{
    ProgramFolder folder;
    QString failure;
    ASSERT_TRUE(folder.openDatabases(&failure)) << failure.toStdString();
    const QString grandMaster = QStringLiteral("9630241");
    // A system number of zero means the generated system could not be opened.
    ASSERT_NE(openGeneratedSystem(folder, typedKeySystem(QStringLiteral("Largest"), 7, grandMaster)), 0);
    // Each chamber's five depths spread over the six keys, the sixth repeating the first.
    std::vector<QString> keys(6);
    for (int chamber = 0; chamber < 7; ++chamber) {
        // The test requires five depths per chamber; the sixth key reuses the first key's depth
        // through key % 5.
        const std::vector<int> depths = chamberValues(0, 9, 2, grandMaster.at(chamber).digitValue());
        ASSERT_EQ(depths.size(), 5u);
        for (int key = 0; key < 6; ++key)
            keys[key] += QChar(u'0' + depths[key % 5]);
    }
    // No control digits are given, so only the depths and wafers matter here.
    const CrossKeyPinning pinning = CalcCrossKeyPinning(7, grandMaster, keys);
    ActiveSystem system = *activeSystem();
    // The index is built for seven pins so that its cuts line up with the pinning's seven
    // chambers.
    system.pinCount = 7;
    const std::optional<PatternIndex> index = PatternIndex::ofSystem(system, &failure);
    ASSERT_TRUE(index) << failure.toStdString();

    const KeysWithAccess access = CalcKeysWithAccess(pinning.depths, *index);
    // The three counts add up to 10581 + 16384 + 51160 = 78125 = 5^7, so every combination lands
    // in exactly one list.
    EXPECT_EQ(access.masterKeys.size(), 10581u);
    EXPECT_EQ(access.changeKeys.size(), 16384u);
    EXPECT_EQ(access.phantomKeys.size(), 51160u);
    EXPECT_EQ(fingerprint(lines(access.masterKeys, *index)), "5b06d025f3fd487a4f2d04e8b2e203d2");
    EXPECT_EQ(fingerprint(lines(access.changeKeys, *index)), "1a203d6b02fb909399804c7e4500bfd3");
    EXPECT_EQ(fingerprint(phantoms(access, 7)), "dd0aee94a5506f81eeb797a98e341f57");
}

} // namespace

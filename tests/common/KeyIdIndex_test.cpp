#include "common/KeyIdIndex.h"

#include <gtest/gtest.h>

namespace {

// Two texts have one number exactly when they name the same key: alike in capitals, blanks after and anything past the
// width of a Key ID, letters outside ASCII included.
TEST(KeyIdIndex, TextsShareANumberExactlyWhenTheyNameTheSameKey)
{
    const QStringList texts{
        QStringLiteral("K12"),
        QStringLiteral("k12"),
        QStringLiteral("K12         "),
        QStringLiteral("K12 "),
        QStringLiteral("K1"),
        QStringLiteral("ABCDEFGHIJKL"),
        QStringLiteral("abcdefghijklMORE"),
        QStringLiteral("ABCDEFGHIJK"),
        QString(),
        QStringLiteral("            "),
        QStringLiteral("Kı2"), // the dotless i is I in capitals
        QStringLiteral("KI2"),
        QStringLiteral("Tür 3"),
        QStringLiteral("TÜR 3"),
        QStringLiteral("ABCDEFGHIJKß"), // ß is SS in capitals, past the width
        QStringLiteral("ABCDEFGHIJKS"),
    };
    KeyIdIndex index;
    for (const QString& text : texts)
        index.add(text);
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            EXPECT_EQ(index.find(a) == index.find(b), namedKeyForm(a) == namedKeyForm(b))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
    QStringList forms;
    for (const QString& text : texts) {
        if (!forms.contains(namedKeyForm(text)))
            forms.append(namedKeyForm(text));
    }
    EXPECT_EQ(index.size(), forms.size());
    EXPECT_EQ(index.find(QStringLiteral("K13")), -1);
    EXPECT_EQ(index.find(QStringLiteral("TUR 3")), -1);
}

// Numbered in the order first added, each kept as the table grows; a text added again keeps its number.
TEST(KeyIdIndex, ThousandsOfKeysKeepTheirNumbers)
{
    KeyIdIndex index;
    EXPECT_EQ(index.find(QStringLiteral("K0")), -1);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(index.add(QStringLiteral("K%1").arg(i)), i);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(index.add(QStringLiteral("k%1").arg(i)), i);
        ASSERT_EQ(index.find(QStringLiteral("K%1").arg(i).leftJustified(kKeyIdWidth)), i);
    }
    EXPECT_EQ(index.size(), 5000);
    EXPECT_EQ(index.find(QStringLiteral("K5000")), -1);
}

} // namespace

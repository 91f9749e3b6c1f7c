/*
 * Checks that AppSettings reads the admin password and the system-info tool from settings text
 * exactly as written, and that what it stores reads back whole. Each case writes its own text
 * through WrittenSettings and then reads through AppSettings.
 */
#include "common/AppSettings.h"

#include "support/WrittenSettings.h"

#include <gtest/gtest.h>

namespace {

// Values are read as written: Qt's own reading would make a list of a value with a comma (whose text is
// empty) and cut one at a semicolon.
TEST(AppSettings, ValuesAreReadAsWritten)
{
    const struct
    {
        QByteArray lines;
        // Empty when the stored value is empty or a @ByteArray value; with no adminPassword under
        // [General], as in the empty and [Other] cases, the reader gives tulipbox.
        std::optional<QString> password;
        QString tool;
    } cases[] = {
        {"", QStringLiteral("tulipbox"), QString()},
        {"[General]\nadminPassword=secret,word\n", QStringLiteral("secret,word"), QString()},
        {"adminPassword = a;b#c \nsystemInfoTool=/opt/info,v2;x\n", QStringLiteral("a;b#c"),
         QStringLiteral("/opt/info,v2;x")},
        {"[General]\nadminPassword=\"quoted, \\\"value\\\"\"\n", QStringLiteral("quoted, \"value\""), QString()},
        {"[Other]\nadminPassword=elsewhere\n", QStringLiteral("tulipbox"), QString()},
        {"[General]\nadminPassword=\n", std::nullopt, QString()},
        {"[General]\nadminPassword=@ByteArray(secret)\n", std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.toStdString());
        const WrittenSettings settings(c.lines);
        EXPECT_EQ(AppSettings::adminPassword(), c.password);
        EXPECT_EQ(AppSettings::systemInfoTool(), c.tool);
    }
}

// Commas, semicolons and # in stored values must survive the round trip through the settings file.
TEST(AppSettings, AValueStoredByTheProgramReadsBackWhole)
{
    const WrittenSettings settings("");
    AppSettings::setAdminPassword(QStringLiteral("x,y;z#w"));
    AppSettings::setSystemInfoTool(QStringLiteral("/opt/a,b/info"));
    EXPECT_EQ(AppSettings::adminPassword(), QStringLiteral("x,y;z#w"));
    EXPECT_EQ(AppSettings::systemInfoTool(), QStringLiteral("/opt/a,b/info"));
}

} // namespace

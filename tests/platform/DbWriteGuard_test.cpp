#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/WriteGuard.h"
#include "platform/db/WritePath.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class DbWriteGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.createDatabase(QStringLiteral("KeySystem.cv2"),
                                     {QStringLiteral("CREATE TABLE Department (Department VARCHAR(34))"),
                                      QStringLiteral("INSERT INTO Department VALUES ('SHOP')")});
        ASSERT_FALSE(path.isEmpty());
        QString error;
        auto opened = db::Database::open(path, &error);
        ASSERT_TRUE(opened) << error.toStdString();
        mine = *opened;
        ASSERT_TRUE(departments.openTable(mine, QStringLiteral("Department"), &error)) << error.toStdString();
    }
    void TearDown() override { db::setOutsideWrites(before); }

    QString stored() const
    {
        return mine.scalar(QStringLiteral("SELECT group_concat(Department, ',') FROM Department"))->toString();
    }
    QString said(const QString& what) const { return db::outsideWriteText(mine.path(), what); }

    const db::OutsideWrites before = db::outsideWrites();
    TempFolder folder;
    QString path;
    db::Database mine;
    db::Recordset departments;
};

// Every way of writing refuses to run outside db::write, and refusing loses nothing: the edit is still
// there to be stored through the write path.
TEST_F(DbWriteGuard, AWriteOutsideTheWritePathIsRefusedWithTheReasonAndNothingIsStored)
{
    db::setOutsideWrites(db::OutsideWrites::Refuse);
    QString error;
    EXPECT_FALSE(mine.exec(QStringLiteral("INSERT INTO Department VALUES (?)"), {"HALL"}, &error));
    EXPECT_EQ(error, said(QStringLiteral("INSERT INTO Department VALUES (?)")));

    ASSERT_TRUE(departments.addNew());
    ASSERT_TRUE(departments.set(QStringLiteral("Department"), QStringLiteral("YARD")));
    EXPECT_FALSE(departments.update(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row added to Department")));
    EXPECT_TRUE(departments.isEditing());
    EXPECT_TRUE(db::write(
        mine, [&](QString* reason) { return departments.update(reason); }, &error))
        << error.toStdString();

    departments.moveFirst();
    ASSERT_TRUE(departments.edit());
    ASSERT_TRUE(departments.set(QStringLiteral("Department"), QStringLiteral("OFFICE")));
    EXPECT_FALSE(departments.update(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row edited in Department")));
    departments.cancelUpdate();
    EXPECT_FALSE(departments.remove(&error));
    EXPECT_EQ(error, said(QStringLiteral("a row deleted from Department")));

    // The write path of another handle on the same file is not this one's.
    std::optional<db::Database> other = db::Database::open(path);
    ASSERT_TRUE(other);
    EXPECT_FALSE(db::write(
        *other, [&](QString* reason) { return mine.exec(QStringLiteral("DELETE FROM Department"), {}, reason); },
        &error));
    EXPECT_EQ(error, said(QStringLiteral("DELETE FROM Department")));
    EXPECT_EQ(stored(), QStringLiteral("SHOP,YARD"));
}

// Debug builds stop at the faulty write, so that a test run names the store that forgot the write path.
TEST_F(DbWriteGuard, StoppingEndsTheProgramAtTheFaultyWrite)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    db::setOutsideWrites(db::OutsideWrites::Stop);
    EXPECT_DEATH(mine.exec(QStringLiteral("DELETE FROM Department")),
                 "outside its write path \\(DELETE FROM Department\\)");
    EXPECT_DEATH(departments.remove(), "outside its write path \\(a row deleted from Department\\)");
    EXPECT_EQ(stored(), QStringLiteral("SHOP"));
}

} // namespace

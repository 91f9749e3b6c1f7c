/*
 * Provides a gtest fixture shared by the key user window tests. SetUp creates a four-pin system
 * and fixes the clock at 2025-03-14 09:30:15. It gives the first four patterns of page 1 padded
 * Key IDs and descriptions. Helpers write and read the key database for the system in m_system.
 * Other helpers type, click and find list lines the way an operator would. Key IDs are
 * left-justified to 12 characters wherever they are written or searched, matching how labels are
 * stored.
 */
#pragma once

#include "common/Navigation.h"
#include "common/ProgramState.h"
#include "keyusers/FrmKeyUsers.h"
#include "platform/clock/Clock.h"
#include "support/Clicks.h"
#include "support/GeneratedSystem.h"
#include "support/KeySystemFixture.h"
#include "support/WindowTest.h"

#include <QListWidget>
#include <QTest>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A four-pin system whose first patterns carry the Key IDs A1, A10, A12 and B2, with the key users window
// open on it, and the operator moves the window tests make.
class KeyUsersTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // openSystem yields 0 on failure, so the assertion stops the test before any helper writes
        // rows under system 0.
        m_system = openSystem(typedKeySystem(QStringLiteral("North"), 4, QStringLiteral("9630")));
        ASSERT_NE(m_system, 0);
        Clock::setFixed(QDateTime(QDate(2025, 3, 14), QTime(9, 30, 15)));
        label(0, QStringLiteral("A1"), QStringLiteral("Front\r\ndoor"));
        label(1, QStringLiteral("A10"), QStringLiteral("Office"));
        label(2, QStringLiteral("A12"), QStringLiteral("Store"));
        label(3, QStringLiteral("B2"), QStringLiteral("Yard"));
    }

    void label(int position, const QString& keyId, const QString& description)
    {
        // The label is padded to 12 characters. A WHERE on the label, as in the tests, must use
        // the padded form.
        exec(QStringLiteral("UPDATE Patterns SET Label = ?, Description = ? WHERE SystemNumber = ? AND PageNumber = 1 "
                            "AND Position = ?"),
             {keyId.leftJustified(12), description, m_system, position});
    }

    // ASSERT_TRUE can only be used in a void function. A failed write ends this helper and records
    // the database error; the calling test keeps running.
    void exec(const QString& sql, const QVariantList& params = {})
    {
        QString error;
        ASSERT_TRUE(fixture::write(*ps().keyDb, sql, params, &error)) << error.toStdString();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        // A failed query gives an invalid QVariant, which converts to 0 or an empty string.
        return ps().keyDb->scalar(sql, params).value_or(QVariant());
    }
    int count(const QString& table)
    {
        // The table name is pasted into the SQL text, and only rows of this test's system are
        // counted.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SystemNumber = ?").arg(table), {m_system}).toInt();
    }

    void addKeyUser(int userId, const QString& idNumber, const QString& last, const QString& first,
                    const QString& department = QString())
    {
        exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Lastname, Firstname, Department, "
                            "SystemNumber) VALUES (?, ?, ?, ?, ?, ?)"),
             {userId, idNumber, last, first, department, m_system});
    }
    void addUnit(qint64 number, const QString& keyId, const QString& unitId)
    {
        exec(QStringLiteral("INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
             {number, unitId, keyId.leftJustified(12), m_system});
    }
    void addAssignment(const QString& keyId, const QString& unitId, const QString& userId, int utuid,
                       int date = 20250101)
    {
        // The date argument fills the KeyUsersID column, for example 20250314.
        exec(QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, KeyUsersID) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {keyId.leftJustified(12), unitId, userId, utuid, m_system, date});
    }

    FrmKeyUsers& open() { return frmKeyUsers(); }

public:
    // Select all and Delete empties the box with keystrokes, so the box's key filtering also
    // applies to the text typed next.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Returns the first line that begins with start. When no line does, it records a non-fatal
    // failure and returns nullptr.
    static QListWidgetItem* line(QListWidget* list, const QString& start)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(start))
                return list->item(i);
        }
        ADD_FAILURE() << "no line beginning " << start.toStdString() << " in " << list->objectName().toStdString();
        return nullptr;
    }
    static QStringList lines(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

protected:
    void chooseKey(FrmKeyUsers& w, const QString& keyId)
    {
        type(w.txtKeySearch, keyId);
        // Padding to 12 keeps "A1" from matching the lines of A10 or A12.
        clickListItem(line(w.lstKeyIDs, keyId.leftJustified(12)));
    }
    // The trailing space keeps ID "1" from matching the lines of 10 or 12.
    void chooseHolder(FrmKeyUsers& w, const QString& userId) { clickListItem(line(w.lstKeyHolders, userId + u' ')); }

    SystemNumber m_system = 0;
};

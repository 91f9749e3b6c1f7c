#pragma once

#include "lists/ListReportForm.h"
#include "platform/printer/RecordingBackend.h"
#include "support/WindowTest.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A four-pin system "North Campus" (grand master 9630) is open; tests label its keys and add doors, key
// users and units straight into the tables, then drive the report windows with the mouse.
class ListsTest : public WindowTest
{
protected:
    void SetUp() override;

    // Labels the pattern at a place of page 1 and registers the Key ID with its cuts.
    void labelKey(int position, const QString& keyId, const QString& description = QString(),
                  const QString& department = QString());
    // The stored Key ID of a labelled key.
    static QString stored(const QString& keyId);
    void addDoor(const QString& label, const QString& keyId, const QString& description = QString(),
                 const QString& location = QString(), bool crossKeyed = false, const QVariant& keyed = 0,
                 const QString& hardware = QString());
    void addKeyUser(const QString& userId, const QString& lastName, const QString& firstName,
                    const QString& department);
    void addUnit(const QString& userId, const QString& keyId, const QString& unitId);
    void addDepartment(const QString& name);
    void exec(const QString& sql, const QVariantList& values);

    // Picks candidates by the start of their line with mouse clicks and Add To; then Print.
    void addCandidate(ListReportForm& form, const QString& lineStart);
    void clickPrint(ListReportForm& form);
    // The only job handed to the printer; fails the test when there is not exactly one.
    printer::RecordedJob printedJob();
    QStringList pageLines(int page = 0);
    // The colour and boldness of the first run on a page whose text begins with start.
    const printer::TextRun* runStarting(const QString& start, int page = 0);

    QString today() const;
    // A line as the letter sheet of the recording printer holds it: 95 columns of 10 points, where a rule that
    // would run on ends.
    static QString onTheSheet(const QString& line) { return line.left(95); }

    SystemNumber system = 0;
    printer::RecordedJob m_job;
};

#pragma once

#include "common/ActiveSystem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace report {
class ReportJob;
}

// The sign-out sheets of the chosen keys: per key with units, its issued units in the order of their numbers,
// an assigned unit with its holder's TM ID, name and date issued and a line to sign on, an unassigned unit
// with its unit ID alone, and ruled blank rows to 28 on the page.
class KeyIssueChart
{
public:
    // Re-opens rsUsertoUnit (by unit ID), rsKeyUnit (by unit number) and rsKeyUsers on the system and reads
    // what the chart needs of them and of the charts' patterns; false with the reason when they cannot be read.
    bool load(const ActiveSystem& system, QString* error);
    // How many of the keys (stored Key IDs) have units, and so a section on the chart.
    int sectionCount(const QStringList& keyIds) const;
    // One copy of the chart for the keys (stored Key IDs) in their order, a step of the job per section.
    void print(report::ReportJob& job, const QStringList& keyIds) const;

    // The date issued of an assignment (a year-month-day number) as " - " and month/day/year; empty for none.
    static QString dateText(qint64 dateNumber);

private:
    struct KeyDetails
    {
        QString description;
        QString department;
    };
    struct Assignment
    {
        QString unitId;
        QString userId;
        qint64 dateNumber = 0;
    };
    struct Holder
    {
        QString tmId;
        QString name;
    };

    void printKeySection(report::ReportJob& job, const QString& keyId) const;
    void printHeading(report::ReportJob& job, const QString& keyId, bool continuation) const;

    QHash<QString, KeyDetails> m_details;            // by Label as stored
    QHash<QString, QStringList> m_units;             // by Key ID in 12 characters, in unit-number order
    QHash<QString, QList<Assignment>> m_assignments; // by Key ID and unit ID, each in 12 characters
    QHash<QString, Holder> m_holders;                // by UserIDNumber
};

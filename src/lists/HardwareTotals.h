#pragma once

#include "lists/ListRecords.h"

#include <QImage>
#include <QStringList>

#include <vector>

// The hardware types of the doors (their Text1, compared exactly) and the report of the doors of chosen types.

// Whether a door's type names one: a type that is empty or begins with a blank is none.
bool isHardwareType(const QString& type);

// Every type the doors carry, once each, in door order.
QStringList hardwareTypes(const std::vector<Door>& doors);

// How many doors carry exactly this type.
int doorCount(const std::vector<Door>& doors, const QString& type);

// The window's sentence about a type: the count line and the type, made plural for more than one door.
struct DoorCountText
{
    QString number;
    QString type;
};
DoorCountText doorCountText(const std::vector<Door>& doors, const QString& type);
// The sentence before a type is clicked: how many types the doors carry.
DoorCountText typeCountText(const QStringList& types);

// Prints copies documents of the report, each its own job with its pages numbered from 1: for each type, the
// doors that carry it in the order given (by door label). A printer failure aborts the document in progress
// through AbortPrintJob; documents already ended stay printed. False when a document failed.
bool printHardwareTotals(const QStringList& types, const std::vector<Door>& doors, int copies,
                         const QString& systemName, const QImage& logo);

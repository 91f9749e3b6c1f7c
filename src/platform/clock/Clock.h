#pragma once

#include <QDate>
#include <QDateTime>

// The program's one source of the date and time, so that tests can fix "today".
namespace Clock {

QDate currentDate();
QDateTime currentDateTime();

// Every later reading gives this local date and time, until reset.
void setFixed(const QDateTime& dateTime);
void reset();

} // namespace Clock

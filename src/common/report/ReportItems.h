#pragma once

#include "platform/printer/PrintItem.h"

#include <QString>
#include <QVariant>

// Items of print statements beyond the texts and numbers that PrintItem itself holds. The signed number text
// that printouts put inside their texts (" 7", "-3") is vb::str.
namespace report {

// The day's date in the computer's short-date form, read when the statement that prints it runs.
QString reportDate();

// A value whose kind is known only when printed (a database field): a text as it stands, a whole number as a
// number item, a single- or double-precision number as VB prints it (sign blank, digits, a trailing blank), a
// date in the short-date form; a field without a value prints nothing.
printer::PrintItem valueItem(const QVariant& value);

} // namespace report

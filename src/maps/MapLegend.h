#pragma once

#include "common/SystemNumber.h"
#include "platform/db/Database.h"
#include "platform/db/TypedField.h"

#include <QStringList>

// What each of the eight marker colours means on a site: one `Activity` row per key system, its texts in
// Form, Value1 to Value6 and LoggedUser.

inline constexpr int kLegendTextWidth = 50;

// The fields of the legend texts, colour 0 first.
QStringList legendFields();

// The texts of the system's first legend row, made (one blank each) when the system has none. More than two
// rows are cut back to the first.
bool readLegend(const db::Database& keyDb, SystemNumber system, QStringList* texts, QString* error = nullptr);

// Writes the texts typed (by their fields) into the system's first legend row, each cut to its width; a text not
// typed keeps what the row holds, another installation's text among them. Refused as changed elsewhere
// (changedRowText of a map legend) when a text typed no longer holds the text shown, and as gone when the row is.
// Then stored holds the eight texts as the row holds them now.
bool saveLegend(const db::Database& keyDb, SystemNumber system, const db::TypedFields& texts, QStringList* stored,
                QString* error = nullptr);

#pragma once

#include "common/CompanyTexts.h"

#include <QString>
#include <optional>

// Stores the data over the first row, or as the first row when there is none yet, provided that row is still
// as the window showed it (shown: the data as read, none when no row was read, as at a first start). When
// another installation stored company data meanwhile nothing is stored and error is changedRowText of the
// company row, so that the later of two saves never silently overwrites the earlier one (nor adds a row
// beside it at a first start of both). On failure the database's text.
bool storeCompanyData(const CompanyData& data, const std::optional<CompanyData>& shown, QString* error);

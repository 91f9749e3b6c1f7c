#pragma once

#include "platform/db/SchemaVersion.h"

#include <QLatin1String>
#include <QList>
#include <QString>

// The files that an installation starts with in the program folder: the three databases with every
// table (the key-system database also with the built-in administrator) and the blank map bitmaps.
// Start-up makes whichever of them is missing.
namespace DeliveredFiles {

inline constexpr QLatin1String settingsDbFileName("Sysinfo.cvx");
inline constexpr QLatin1String keyDbFileName("KeySystem.cv2");
inline constexpr QLatin1String mapDbFileName("MapSystem.pvx");
inline constexpr QLatin1String smallBlankMapFileName("SmallBlankMap.bmp");
inline constexpr QLatin1String mediumBlankMapFileName("MediumBlankMap.bmp");
inline constexpr QLatin1String largeBlankMapFileName("LargeBlankMap.bmp");

// Creates the program folder when needed and makes each delivered file that is missing from it. A file
// that exists is left as it is. Each file appears whole or not at all: it is made under a temporary name
// in the same folder and renamed into place when complete.
bool makeMissingDeliveredFiles(const QString& programFolder, QString* error);

// Each kind of database: the tables the program reads, each with every field the delivered schema gives
// it (a file that lacks one of them is refused with the name of what is missing), the steps that bring an
// older file up to date, and the tables read first, whose pages the look at a file reads. Every file made is
// stamped with its kind's version.
const db::Schema& settingsSchema();
const db::Schema& keySystemSchema();
const db::Schema& mapSchema();

} // namespace DeliveredFiles

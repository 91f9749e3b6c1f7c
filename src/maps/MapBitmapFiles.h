#pragma once

#include <QString>

// The bitmap files of the maps: copies of the blank templates in the map folder, and the editing copy in
// the program folder that the paint program works on. No operation here deletes a map's bitmap.

// The folder the map bitmaps go in: the map folder setting, or the folder of the map database it names;
// the program folder when it names none.
QString mapBitmapFolder();

// The blank template files in the program folder, by size: 0 small, 1 medium, 2 large.
QString blankMapTemplate(int size);

// "cv2map" + the number in five digits + ".bmp".
QString numberedMapFileName(int number);

// Copies the template to the first free numbered file of the folder; the new file's path, or an empty text
// with the reason (no number free, a failed copy).
QString copyBlankMap(const QString& templatePath, const QString& folder, QString* error = nullptr);

// The editing copy: "EditMapCorvantaII.bmp" in the program folder.
QString editingCopyPath();

// Replaces the editing copy with a copy of the map's bitmap.
bool makeEditingCopy(const QString& mapPath, QString* error = nullptr);

// Whether the file reads as a picture; when not, the reason (the reader's) comes back.
bool isReadablePicture(const QString& path, QString* reason = nullptr);

// Puts the editing copy in place of the map's bitmap. Refused unless the editing copy is a readable picture;
// the bitmap it replaces is kept beside it as a backup (the map's path + ".bak").
bool commitEditingCopy(const QString& mapPath, QString* error = nullptr);

// The default name of a new map: the file name without its ".bmp" (any letter case).
QString defaultMapName(const QString& bitmapPath);

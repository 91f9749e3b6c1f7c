#pragma once

#include <QString>
#include <QStringList>

// The outside program in which a map bitmap is edited: the installation's setting `paintProgram` when set,
// else the first of the usual bitmap editors found on the search path, else the desktop's default
// application for the file.

struct PaintCommand
{
    QString program; // empty: the desktop's default application
    QStringList arguments;
};

PaintCommand choosePaintCommand(const QString& bitmapPath);

// Starts it on the bitmap without a shell and without waiting for it; false with the reason when it
// could not be started.
bool startPaintProgram(const QString& bitmapPath, QString* error = nullptr);

#pragma once

#include "mainwindow/PageModel.h"

#include <QImage>
#include <QString>

#include <array>

// What the printouts started from the main window are handed of it: the captions of the open system, the page
// it shows with its cells, and the logo it holds. A copy taken when asked, so a printout never reaches into
// the window's controls.
struct MainWindowState
{
    QString systemName;         // lblSystem
    QString address;            // lblAddress
    QString lockBrand;          // lblBrand
    QString numberOfPins;       // lblNumofPins
    QString currentPageCaption; // lblCurrentPage
    QString controlKey;         // lblControlKey
    // The logo box: the company logo, or the box's own picture when no logo file was found.
    QImage logo;
    // The cells of the page shown, by `Position`: tag (cuts and marker), Key ID (20 characters), emptiness.
    std::array<QString, kPageCellSlots> cellTag;
    std::array<QString, kPageCellSlots> cellLabel;
    std::array<bool, kPageCellSlots> cellIsEmpty{};
    // The tag of cell pinCount + 101: the grand master's digits and a blank.
    QString grandMasterTag;
};

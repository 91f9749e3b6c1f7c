/*
 * Builds the IC Core pinning chart window. On top of the shared labels it adds driver and control
 * pin rows, a legend for the tall-pin letters and a column of tall-length labels. The colours are
 * set last, so they reach every label made before them. fill lets PinningChartForm fill the shared
 * rows first, then fills the two extra rows and the tall lengths.
 */
#include "keysystem/FrmPinningChartIC.h"

#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

using forms::place;

namespace {

// The first tall-length label is at y 3000 and each next one is 360 lower. For example, n = 2 is
// at 3000 + 2 × 360 = 3720.
constexpr int kTallTop = 3000;
constexpr int kTallStep = 360;

} // namespace

FrmPinningChartIC::FrmPinningChartIC() : PinningChartForm(QStringLiteral("frmPinningChartIC"))
{
    setWindowTitle(QStringLiteral("Corvanta - Pinning Pattern for IC Core"));
    setFixedSize(forms::px(6750), forms::px(7470));

    place(Picture1, 360, 240, 2775, 1815);
    place(lblSystem, 3240, 120, 3375, 255);
    place(lblAddress, 3240, 480, 3375, 255);
    place(lblDepartment, 3240, 720, 3375, 255);
    place(lblDescription, 3240, 1200, 3375, 735);

    const QFont caption = sansFont(12, true);
    lblKeyIDCaption = addLabel(QStringLiteral("Key ID"), caption, {120, 2040, 975, 495});
    place(lblKeyWay, 1080, 2040, 735, 615);
    place(lblKeyID, 1920, 2040, 2295, 615);
    place(lblCuts, 4320, 2040, 2175, 615);

    lblDrivePinsCaption = addLabel(QStringLiteral("Driver Pins"), caption, {120, 3000, 1335, 495});
    lblDrivePins = addPinRow(serifFont(27.75));
    placeRow(lblDrivePins, 1800, 2880, 375, 700);
    lblControlPinsCaption = addLabel(QStringLiteral("Control Pins"), caption, {120, 3960, 1575, 495});
    lblControlPins = addPinRow(serifFont(27.75));
    placeRow(lblControlPins, 1800, 3840, 375, 700);
    lblTopPinsCaption = addLabel(QStringLiteral("Top Pins"), caption, {120, 4920, 1335, 495});
    placeRow(lblTopPins, 1800, 4800, 375, 700);
    placeRow(lblTop, 1800, 5520, 435, 255);
    lblBottomPinsCaption = addLabel(QStringLiteral("Bottom Pins"), caption, {120, 5880, 1575, 495});
    placeRow(lblBottomPins, 1800, 5760, 375, 700);
    placeRow(lblBot, 1755, 6480, 435, 255);

    QFont legendFont(QStringLiteral("Arial"));
    legendFont.setStyleHint(QFont::SansSerif);
    legendFont.setPointSizeF(15.75);
    lblLegend = addLabel(QStringLiteral("A=10  B=11  C=12  D=13  E=14  F=15  G=16  H=17  I=18  J=19"), legendFont,
                         {5295, 2880, 900, 3705});
    // One entry a line, each beside its tall length.
    lblLegend->setWordWrap(true);
    // One label for each tall pin, in a column at x 6120 to the right of the legend.
    for (int n = 0; n < kTallPinCount; ++n) {
        lblTall[n] = addLabel(QString(), sansFont(9.75, true), {6120, kTallTop + n * kTallStep, 600, 255});
    }

    placeButtons(1200, 6960);

    // The window stands on the highlighted-text colour; its labels on the colour of a text field (the window
    // colour of the system's scheme), not the grey of a window's face, which would print as grey boxes.
    const QColor labelColor = palette().color(QPalette::Base);
    QPalette back = palette();
    back.setColor(QPalette::Window, back.color(QPalette::HighlightedText));
    setPalette(back);
    setAutoFillBackground(true);
    // findChildren returns only the QLabel children that exist now. A label added after this loop
    // would keep the window's colour instead of labelColor.
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette own = label->palette();
        own.setColor(QPalette::Window, labelColor);
        label->setPalette(own);
        label->setAutoFillBackground(true);
    }
}

void FrmPinningChartIC::fill(const PinningChartLayout& layout)
{
    // The base fill comes first, so the shared rows are filled before the rows only this chart
    // has.
    PinningChartForm::fill(layout);
    fillPinRow(lblDrivePins, layout, &PinningChartColumn::driverPin, true);
    fillPinRow(lblControlPins, layout, &PinningChartColumn::controlPin, true);
    // The label at index n shows tallLengths[n], so the layout must hold a text for each of the
    // kTallPinCount labels.
    for (int n = 0; n < kTallPinCount; ++n)
        lblTall[n]->setText(layout.tallLengths[n]);
}

FrmPinningChartIC& frmPinningChartIC()
{
    // As with the standard chart, one static slot serves every call.
    static forms::FormSlot<FrmPinningChartIC> slot;
    return slot();
}

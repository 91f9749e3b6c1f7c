/*
 * Builds the window showing the pinning chart for standard and angled-cut cylinders on a white
 * background. It places the labels shared through PinningChartForm (picture, system details, key
 * way, key ID, cuts, and the top and bottom pin rows with their lengths) and adds three captions
 * drawn in the highlight colour. frmPinningChart returns the form held by one static slot.
 */
#include "keysystem/FrmPinningChart.h"

#include "platform/forms/FormSlot.h"
#include "platform/forms/Twips.h"

using forms::place;

FrmPinningChart::FrmPinningChart() : PinningChartForm(QStringLiteral("frmPinningChart"))
{
    setWindowTitle(QStringLiteral("Corvanta II - Pinning Pattern"));
    setFixedSize(forms::px(6030), forms::px(5565));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    place(Picture1, 120, 0, 2775, 1815);
    place(lblSystem, 3240, 120, 2415, 255);
    place(lblAddress, 3240, 480, 2415, 255);
    place(lblDepartment, 3240, 840, 2415, 255);
    place(lblDescription, 3240, 1200, 2415, 735);

    const QFont caption = sansFont(12, true);
    lblKeyIDCaption = addLabel(QStringLiteral("Key ID"), caption, {120, 2040, 1095, 495});
    place(lblKeyWay, 1200, 2040, 975, 615);
    place(lblKeyID, 2280, 2040, 1815, 615);
    place(lblCuts, 4200, 2040, 1815, 615);

    lblTopPinsCaption = addLabel(QStringLiteral("Top Pins"), caption, {120, 2880, 1335, 495});
    // Each caption's top sits 120 below its pin row's top, and the length labels sit just under
    // each row.
    placeRow(lblTopPins, 1800, 2760, 375, 855);
    placeRow(lblTop, 1800, 3480, 435, 255);
    lblBottomPinsCaption = addLabel(QStringLiteral("Bottom Pins"), caption, {120, 3840, 1575, 495});
    placeRow(lblBottomPins, 1800, 3720, 375, 855);
    placeRow(lblBot, 1755, 4440, 435, 255);
    // The Highlight role gives the three captions the scheme's highlight colour against the white
    // window.
    for (QLabel* label : {lblKeyIDCaption, lblTopPinsCaption, lblBottomPinsCaption})
        label->setForegroundRole(QPalette::Highlight);

    placeButtons(840, 4920);
}

FrmPinningChart& frmPinningChart()
{
    // The slot is a function-local static, so every call goes through the same slot and gets the
    // same form.
    static forms::FormSlot<FrmPinningChart> slot;
    return slot();
}

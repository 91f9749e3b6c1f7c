/*
 * Builds and drives the parts every pinning chart window shares: the constructor creates the logo,
 * the heading, key-line and four pin-row labels and the three buttons, and subclasses place them
 * through placeRow, placeButtons and the positioned addLabel. showChart keeps the source, and
 * showKey, run at once and again by showWhatIsStored, reads the key from it, looks up its brand's
 * lengths and lays the chart out through fill. Printing hides the buttons, prints the window's
 * image and shows them again. Closing the chart returns to the main window.
 */
#include "keysystem/PinningChartForm.h"

#include "common/ActiveSystem.h"
#include "common/Navigation.h"
#include "common/PrintErrors.h"
#include "common/ProgramState.h"
#include "keysystem/PinSizes.h"
#include "platform/cursor/BusyCursor.h"
#include "platform/forms/Twips.h"
#include "platform/help/Help.h"
#include "platform/printer/PrintSetup.h"
#include "platform/printer/Printer.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Twips between neighbouring pin columns: column 3 of a row lies 1440 twips right of column 0.
constexpr int kColumnStep = 480;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
// A button's width plus a 345-twip gap, so Help, Print and OK start at firstLeft, firstLeft + 1560
// and firstLeft + 3120.
constexpr int kButtonStep = 1560;

// The charts' own picture, 187 by 119 pixels: a key blade under the program's name.
QPixmap chartLogo()
{
    QPixmap logo(187, 119);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor brass(181, 148, 62);
    painter.setPen(QPen(brass.darker(160), 2));
    painter.setBrush(brass);
    painter.drawEllipse(QRectF(12, 58, 48, 48));
    QPainterPath blade;
    blade.moveTo(58, 74);
    blade.lineTo(172, 74);
    // Depths in pixels below y = 90 of the six notches, drawn right to left, each 8 pixels wide
    // and 16 apart, from x = 160 down to 72.
    const int cuts[] = {4, 9, 2, 7, 5, 8};
    for (int i = 0; i < 6; ++i) {
        blade.lineTo(160 - i * 16, 90 + cuts[i]);
        blade.lineTo(152 - i * 16, 90 + cuts[i]);
    }
    blade.lineTo(58, 92);
    blade.closeSubpath();
    painter.drawPath(blade);
    painter.setBrush(Qt::white);
    // A white circle inside the brass one draws the hole in the key's head.
    painter.drawEllipse(QRectF(24, 74, 16, 16));
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QRect(0, 4, 187, 44), Qt::AlignCenter, QStringLiteral("Corvanta II"));
    return logo;
}

// Returns the label it got, so creating and styling chain in one expression; top-left alignment is
// a default that some callers then override.
QLabel* inChartLook(QLabel* label, const QFont& font)
{
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

PinningChartForm::PinningChartForm(const QString& name) : ActivityForm(name)
{
    // Fixed windows without a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    Picture1 = new QLabel(this);
    Picture1->setPixmap(chartLogo());
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The heading labels keep the window's own font and take the palette's highlight colour for
    // their text.
    const QFont heading = font();
    lblSystem = addLabel(QString(), heading);
    lblAddress = addLabel(QString(), heading);
    lblDepartment = addLabel(QString(), heading);
    lblDescription = addLabel(QString(), heading);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* label : {lblSystem, lblAddress, lblDepartment, lblDescription})
        label->setForegroundRole(QPalette::Highlight);

    const QFont keyLine = sansFont(18);
    lblKeyWay = addLabel(QString(), keyLine);
    lblKeyWay->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblKeyID = addLabel(QString(), keyLine);
    lblKeyID->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblCuts = addLabel(QString(), keyLine);
    lblCuts->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Pin letters use 36-point serif, the length rows under them 9.75-point bold sans.
    lblTopPins = addPinRow(serifFont(36));
    lblTop = addPinRow(sansFont(9.75, true));
    lblBottomPins = addPinRow(serifFont(36));
    lblBot = addPinRow(sansFont(9.75, true));

    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);

    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowContextHelp(this); });
    connect(cmdPrint, &QPushButton::clicked, this, &PinningChartForm::cmdPrint_Click);
    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    setCancelButtons({cmdOK});
}

QFont PinningChartForm::sansFont(double points, bool bold)
{
    // The chart's labels are sized for "MS Sans Serif", a Windows bitmap font; Arial (through its metric twin)
    // keeps the captions within them, where the desktop's default sans font would run past them.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont PinningChartForm::serifFont(double points)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

QLabel* PinningChartForm::addLabel(const QString& text, const QFont& font, forms::TwipsRect at)
{
    return inChartLook(forms::label(this, QString(), text, at), font);
}

QLabel* PinningChartForm::addLabel(const QString& text, const QFont& font)
{
    return inChartLook(new QLabel(text, this), font);
}

PinningChartForm::PinRow PinningChartForm::addPinRow(const QFont& font)
{
    PinRow row;
    // The reference lets the loop store each new label straight into its array slot.
    for (QLabel*& label : row)
        label = addLabel(QString(), font);
    return row;
}

void PinningChartForm::placeRow(const PinRow& row, int left, int top, int width, int height)
{
    for (int j = 0; j < kPinningChartColumns; ++j)
        forms::place(row[j], left + kColumnStep * j, top, width, height);
}

void PinningChartForm::placeButtons(int firstLeft, int top)
{
    forms::place(cmdHelp, firstLeft, top, kButtonWidth, kButtonHeight);
    forms::place(cmdPrint, firstLeft + kButtonStep, top, kButtonWidth, kButtonHeight);
    forms::place(cmdOK, firstLeft + 2 * kButtonStep, top, kButtonWidth, kButtonHeight);
}

void PinningChartForm::fillPinRow(const PinRow& row, const PinningChartLayout& layout,
                                  QString PinningChartColumn::*text, bool hideBeyondChambers)
{
    for (int j = 0; j < kPinningChartColumns; ++j) {
        const PinningChartColumn& column = layout.columns[j];
        // text is a pointer to member, so one loop serves all four rows: fill passes topPin,
        // topLength, bottomPin or bottomLength.
        row[j]->setText(column.*text);
        // The length labels of missing chambers stay in place, empty.
        if (hideBeyondChambers)
            row[j]->setVisible(column.visible);
    }
}

void PinningChartForm::fill(const PinningChartLayout& layout)
{
    lblSystem->setText(layout.systemName);
    lblAddress->setText(layout.address);
    lblDepartment->setText(layout.department);
    lblDescription->setText(layout.description);
    lblKeyWay->setText(layout.keyWay);
    lblKeyID->setText(layout.keyId);
    lblCuts->setText(layout.cuts);
    fillPinRow(lblTopPins, layout, &PinningChartColumn::topPin, true);
    fillPinRow(lblTop, layout, &PinningChartColumn::topLength, false);
    fillPinRow(lblBottomPins, layout, &PinningChartColumn::bottomPin, true);
    fillPinRow(lblBot, layout, &PinningChartColumn::bottomLength, false);
}

void PinningChartForm::showChart(const db::Database& keyDb, PinningChartSource source)
{
    // Opened by the main window, the chart reads its key and lengths itself: it depends on them as stored.
    const db::RecordingReads own = readingAsItsOwn();
    // Kept so that showWhatIsStored can call the source again later and redraw from what is
    // stored.
    m_source = std::move(source);
    showKey(keyDb);
}

void PinningChartForm::showKey(const db::Database& keyDb)
{
    // With no source, or a source that yields nothing, the chart keeps the texts it already shows.
    if (const std::optional<PinningChartInput> input = m_source ? m_source() : std::nullopt)
        fill(layoutPinningChart(*input, LookUpPinSizes(keyDb, input->lockBrand)));
}

bool PinningChartForm::showWhatIsStored()
{
    // Without an active system nothing is redrawn, yet true is returned in both cases.
    if (const std::optional<ActiveSystem> system = activeSystem())
        showKey(system->keyDb);
    return true;
}

void PinningChartForm::Form_Unload(bool& cancel)
{
    // cancel is never set, so the unload always goes ahead.
    Q_UNUSED(cancel)
    nav().showMainWindow();
}

void PinningChartForm::cmdPrint_Click()
{
    // Without the report permission the click does nothing and shows no message.
    if (!ps().permRunReports)
        return;
    bool printed = false;
    {
        // The busy cursor lasts only for this block, so it is gone before AbortPrintJob runs.
        BusyCursor busy;
        // The printout shows the chart without its buttons.
        const std::array buttons{cmdPrint, cmdOK, cmdHelp};
        for (QPushButton* button : buttons)
            button->hide();
        // A key without a Key ID leaves its name out, rather than a gap in it.
        const QString keyId = lblKeyID->text().trimmed();
        // A Key ID "AA1" names the job from "Pinning Chart AA1"; a blank one from "Pinning Chart"
        // alone, each together with the system label's text.
        const QString chart = QStringLiteral("Pinning Chart");
        printer::thePrinter().setDocumentName(
            printer::jobName(keyId.isEmpty() ? chart : chart + u' ' + keyId, lblSystem->text()));
        printed = printer::thePrinter().printWindowImage(this);
        // The buttons come back whether or not printing worked.
        for (QPushButton* button : buttons)
            button->show();
    }
    if (!printed)
        AbortPrintJob();
}

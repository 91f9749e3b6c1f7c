#pragma once

#include "common/Idle.h"
#include "keysystem/PinningChartLayout.h"
#include "platform/forms/Controls.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>

namespace db {
class Database;
}

// What the standard and the IC pinning chart windows share: the logo, the heading of the system and the key, the
// key line, the top and bottom pin rows with their lengths, the buttons, printing the window's image and
// the return to the main window when the chart goes.
class PinningChartForm : public ActivityForm
{
    Q_OBJECT

public:
    using PinRow = std::array<QLabel*, kPinningChartColumns>;

    // Shows the chart's texts; only the system's chambers keep their pin columns.
    virtual void fill(const PinningChartLayout& layout);
    // Shows the chart of the key the source reads, with the pin lengths its lock brand has stored. The source is read
    // again whenever the chart shows what is stored; nothing from it keeps the chart as it is.
    void showChart(const db::Database& keyDb, PinningChartSource source);

    QLabel* Picture1;
    QLabel* lblSystem;
    QLabel* lblAddress;
    QLabel* lblDepartment;
    QLabel* lblDescription;
    QLabel* lblKeyWay;
    QLabel* lblKeyID;
    QLabel* lblCuts;
    PinRow lblTopPins;
    PinRow lblTop;
    PinRow lblBottomPins;
    PinRow lblBot;
    QPushButton* cmdHelp;
    QPushButton* cmdPrint;
    QPushButton* cmdOK;

protected:
    explicit PinningChartForm(const QString& name);

    // Fonts of the charts' labels.
    static QFont sansFont(double points, bool bold = false);
    static QFont serifFont(double points);

    // A label in the charts' look: at its place, or, for the labels every chart shows, at the place each
    // chart gives it.
    QLabel* addLabel(const QString& text, const QFont& font, forms::TwipsRect at);
    QLabel* addLabel(const QString& text, const QFont& font);
    PinRow addPinRow(const QFont& font);
    // Places column 0 of a row; column j lies 480 twips × j to the right.
    static void placeRow(const PinRow& row, int left, int top, int width, int height);
    // Help, Print and OK, one button width and a gap apart.
    void placeButtons(int firstLeft, int top);
    static void fillPinRow(const PinRow& row, const PinningChartLayout& layout, QString PinningChartColumn::*text,
                           bool hideBeyondChambers);

    void Form_Unload(bool& cancel) override;
    // The key and the pin lengths of its lock brand as stored: the chart laid out again with them.
    bool showWhatIsStored() override;

private:
    void cmdPrint_Click();
    void showKey(const db::Database& keyDb);

    PinningChartSource m_source;
};

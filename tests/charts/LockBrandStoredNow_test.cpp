// Another installation gives the open system another lock brand while it is open: the pin lengths printed from then
// on, and Pin Sizes opened from the main window, are the brand's as stored now, not those of the brand the system was
// opened with.

#include "ChartTest.h"

#include "charts/FrmPrintPinning.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "keysystem/FrmManufacturer.h"
#include "mainwindow/FrmMain.h"
#include "platform/forms/FormRegistry.h"
#include "support/Clicks.h"
#include "support/OtherInstallation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

class LockBrandStoredNow : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        ASSERT_NE(openAndShow(smallSystem()), 0);
        setPattern(1, 0, QStringLiteral("Label"), PadKeyID(QStringLiteral("K1")));
        other.emplace(ps().keyDbPath);
        // Every length of a brand names it: Acme, the brand the system is opened with, and Best.
        addBrand(QStringLiteral("Acme"), QStringLiteral(".111"));
        addBrand(QStringLiteral("Best"), QStringLiteral(".222"));
    }

    void addBrand(const QString& name, const QString& length)
    {
        QStringList fields{QStringLiteral("Name")};
        QVariantList values{name};
        for (int k = 0; k < 10; ++k) {
            fields << QStringLiteral("Bottom%1").arg(k) << QStringLiteral("Top%1").arg(k);
            values << length << length;
        }
        other->exec(QStringLiteral("INSERT INTO Manufacturer (%1) VALUES (?%2)")
                        .arg(fields.join(u','), QStringLiteral(",?").repeated(int(fields.size()) - 1)),
                    values);
    }

    void giveTheSystemBrand(const QString& brand)
    {
        other->exec(QStringLiteral("UPDATE KeySystem SET LockBrand = ? WHERE SystemID = ?"), {brand, m_system});
    }

    // The text of every page of the last printout.
    QString lastPrintout() const
    {
        QStringList lines;
        for (const QStringList& page : pagesOf(printer.endedJobs().last()))
            lines << page;
        return lines.join(u'\n');
    }

    std::optional<OtherInstallation> other;
};

TEST_F(LockBrandStoredNow, PinSizesAndEveryPinTableTakeTheBrandGivenElsewhere)
{
    const struct
    {
        const char* window;
        // What the window, opened the operator's way, shows or prints of the pin lengths.
        std::function<QString()> lengths;
    } windows[] = {
        {"Pin Sizes",
         [this] {
             choose(QStringLiteral("mnuPinSizes"));
             const FrmManufacturer& pins = frmManufacturer();
             return pins.cmbLockBrand->currentText() + u' ' + pins.txtBottom[1]->text() + u' ' + pins.txtTop[1]->text();
         }},
        {"Pinning Charts",
         [this] {
             choose(QStringLiteral("mnuPrintChart"));
             FrmPrintPinning& charts = frmPrintPinning();
             QTest::mouseClick(charts.picker->cmdAddAll, Qt::LeftButton);
             QTest::mouseClick(charts.cmdPrint, Qt::LeftButton);
             return lastPrintout();
         }},
        {"the cross-key page's chart",
         [this] {
             choose(QStringLiteral("mnuAssignDoors"));
             FrmDoors& doors = frmDoors();
             typeInto(doors.cmbDoorLabel, QStringLiteral("D1"));
             doors.ckCrossKeyed->setChecked(true);
             QTest::mouseClick(doors.cmdViewXK, Qt::LeftButton);
             QTest::mouseClick(frmCrossKeyed().cmdPrint, Qt::LeftButton);
             return lastPrintout();
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        forms::FormRegistry::instance().reset();
        giveTheSystemBrand(QStringLiteral("Acme"));
        showMainWindow();

        giveTheSystemBrand(QStringLiteral("Best"));
        const QString lengths = w.lengths();
        EXPECT_TRUE(lengths.contains(QStringLiteral(".222"))) << lengths.toStdString();
        EXPECT_FALSE(lengths.contains(QStringLiteral(".111"))) << lengths.toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

} // namespace

#pragma once

#include "common/Navigation.h"
#include "support/Clicks.h"
#include "support/WindowTest.h"

#include <QString>
#include <QVariant>

class FrmDoors;
class QListWidget;
class QListWidgetItem;

// A navigator that has a door map window: it records the hand-offs and opens nothing else.
class MapNavigator : public navigation::Navigator
{
public:
    bool canOpen(navigation::Window window) const override { return window == navigation::Window::DoorMap; }
    void open(navigation::Window window) override
    {
        if (window == navigation::Window::DoorMap)
            ++mapsOpened;
    }
    int mapsOpened = 0;
};

// A four-pin system ("North", grand master 9630) open in the main window, two of its change keys
// labelled K1 and K2, and the door register opened from the Assignments menu.
class DoorsWindowTest : public WindowTest
{
protected:
    void SetUp() override;

    FrmDoors& openRegister();
    // Stores a door row as another program (or an earlier version) would have left it.
    void insertDoor(qint32 doorId, const QString& label, const QString& cutsLabel = QString(8, u' '),
                    SystemNumber system = 0);
    QVariant doorField(qint32 doorId, const QString& field);
    // Overwrites the pages of the Doors table in the file, as a failing disk would, under the program's open
    // connection: every later read of a door meets the damage.
    void damageDoorsTable();
    int rows(const QString& table, const QString& where = QString(), const QVariantList& params = {});
    // The cuts of the labelled change keys.
    QString cutsOf(const QString& keyId);
    // The texts of a list's lines.
    static QStringList lines(const QListWidget* list);
    // The first line beginning with start; a failure when there is none.
    static QListWidgetItem* lineStarting(QListWidget* list, const QString& start);

    SystemNumber m_system = 0;
    qint32 m_firstDoor = 0; // the DoorID of door number 1
};

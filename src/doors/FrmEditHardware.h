#pragma once

#include "doors/HardwareTypes.h"
#include "platform/forms/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Renames a hardware type on the doors of the open key system, or of every key system.
class FrmEditHardware : public forms::Form
{
    Q_OBJECT

public:
    FrmEditHardware();

    QLabel* Label3;
    QListWidget* cmbHardware;
    QLabel* Label1;
    QLabel* lblHardware;
    QLabel* Label2;
    QLineEdit* txtChangeTo;
    QRadioButton* opSys;
    QRadioButton* opAll;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
    QLabel* HelpInfo;

    void FillHardwareDescriptions();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    // The hardware types of the doors of every system; listed again with the type being renamed kept.
    bool showWhatIsStored() override;

private:
    void cmbHardware_Click(QListWidgetItem* item);
    // The list shows the type whose rename the boxes hold chosen again.
    void selectShownType();
    // False when nothing was renamed: refused, failed or not wanted after all.
    bool cmdSave_Click();
    // Says that no door of the open system has the type, and which types its doors have.
    void sayNoDoorHas(const QString& type);
    // A rename refused because the type shown is on none of its doors any more. True when those doors hold the new
    // description already; else the type they hold now is shown, the new description typed kept for it, or, when
    // they hold none (deleted, or renamed in parts), no type is.
    bool isRenamedAsTyped(const QString& to);

    // The doors that had the type shown when it was clicked.
    TypeDoors m_typeDoors;
};

FrmEditHardware& frmEditHardware();

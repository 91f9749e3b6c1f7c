#pragma once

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

    // A new description typed over the type clicked (or before one is), and not saved.
    bool hasUnstoredTyping() const override { return txtChangeTo->text() != m_stored; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    bool storeTyping() override;
    void dropTyping() override { txtChangeTo->setText(m_stored); }

private:
    void cmbHardware_Click(QListWidgetItem* item);
    // False when nothing was renamed: refused, failed or not wanted after all.
    bool cmdSave_Click();
    // Says that no door of the open system has the type, and which types its doors have.
    void sayNoDoorHas(const QString& type);

    // The description as stored: the type clicked, or what a save renamed it to.
    QString m_stored;
};

FrmEditHardware& frmEditHardware();

#pragma once

#include "platform/forms/Form.h"

#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>

// Picks the map folder for the network settings from one folder tree of the whole file system, and
// makes a new folder inside the chosen one.
class FrmDrive : public forms::ShowingNothingStored<forms::Form>
{
    Q_OBJECT

public:
    FrmDrive();

    QTreeView* Dir1;
    QPushButton* cmdNew;
    QPushButton* cmdOK;

    // The folder the tree has open.
    QString folder() const { return m_folder; }
    void setFolder(const QString& path);

protected:
    void Form_Unload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdNew_Click();
    void cmdOK_Click();
    void showCurrentFolder();

    QFileSystemModel* m_model;
    QString m_folder;
    // The tree keeps the open folder in view while it reads the folders, until the operator moves about.
    bool m_followsFolder = false;
};

FrmDrive& frmDrive();

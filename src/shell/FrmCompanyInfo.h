#pragma once

#include "common/Idle.h"
#include "platform/forms/MemoBox.h"
#include "shell/CompanyData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

// The company window: the owner's name, three free lines, the key policy text and the logo picture
// printed on reports. It cannot close without storing them.
class FrmCompanyInfo : public ActivityForm
{
    Q_OBJECT

public:
    FrmCompanyInfo();

    QLineEdit* txtCompanyName;
    QLineEdit* txtCompanyAddress;
    QLineEdit* txtCompanySlogan;
    QLineEdit* txtCompanyMemo;
    forms::MemoBox* txtKeyPolicy;
    QLineEdit* txtPicPath;
    QLabel* imgLogo;
    QPushButton* cmdBrowse2;
    QPushButton* cmdSave;
    QPushButton* cmdHelp;

    void SaveCompanyInfo();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;

private:
    void cmdBrowse2_Click();
    // Stores the boxes and goes on to the next window; false (window kept) when the store failed.
    bool storeAndGoOn();
    // Shows the picture at path; false when the file exists but is no picture.
    bool showLogo(const QString& path, QString* error = nullptr);
    // Shows the stored data in the boxes; a save then stores over them only while they are still stored so.
    void showCompany(const CompanyData& data);

    QString m_lastChosenFile;
    // The company data as read; none when no stored row was shown (a first start).
    std::optional<CompanyData> m_shown;
    bool m_stored = false;
};

FrmCompanyInfo& frmCompanyInfo();

#pragma once

#include "common/Idle.h"
#include "platform/forms/MemoBox.h"
#include "shell/CompanyData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

// The company window: the owner's name, three free lines, the key policy text and the logo picture
// printed on reports. Whichever way it closes, it goes on to the main window or, at a first start, to the logon.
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

    bool SaveCompanyInfo();

    // Typed and not stored, or, with no company data stored yet, the first row the window holds.
    bool hasUnstoredTyping() const override;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // A store refused on the way out offers to close without storing, so that a window on a file that
    // cannot be written (a read-only share, a full disk, a newer file) can still be left.
    bool storeTyping() override;
    // The company row: shown again as stored, the typing kept.
    bool showWhatIsStored() override;

private:
    void cmdBrowse2_Click();
    // Stores the boxes; false (window kept, the reason said) when the store failed.
    bool storeCompany();
    // What a save stores: the boxes typed in, and every other field as it was read.
    CompanyData companyToStore() const;
    // Shows the picture at path; false when the file exists but is no picture.
    bool showLogo(const QString& path, QString* error = nullptr);
    // Shows the stored data in the boxes; a save then stores over them only while they are still stored so.
    void showCompany(const CompanyData& data);
    // Shows the company data as now stored (none: no row) in the boxes not typed in; the typed ones keep the
    // typing, which a save then stores over them.
    void keepTypingOver(const std::optional<CompanyData>& now);
    // Shows the stored logo when its file is there, saying so when it is no picture.
    void showStoredLogo(const QString& path);

    QString m_lastChosenFile;
    // The company data as read, which a save finds still stored before it stores over them; none while no company
    // row is stored (a first start), when closing stores the first one, whatever the boxes hold.
    std::optional<CompanyData> m_stored;
};

FrmCompanyInfo& frmCompanyInfo();

#pragma once

#include "doors/KeyIdChoices.h"

#include <QString>

#include <vector>

class FrmKeyUsers;

// The key-unit side of the key users window: the Key ID list and the current key, the issue of units,
// the assignment, return, loss and deletion of units, and the key receipt. Its controls are the window's;
// it reads the selected key user from the window's record side.
class KeyUnitsPanel
{
public:
    explicit KeyUnitsPanel(FrmKeyUsers& window);

    // The open system's labelled patterns, read by the window's load.
    void setPatterns(std::vector<KeyIdLine> patterns);
    void clearCurrentKey();
    // The current key's Key ID as stored (12 characters); empty while no key is current.
    const QString& currentKeyId() const { return m_currentKeyId; }

    void FillKeyIDList();
    void txtKeySearch_Change();
    void selectKeyLine(const QString& keyId);
    void SelectCurrentKey();
    // Shows the window with the Key ID as its search text; the key becomes current at the activation.
    void openKey(const QString& keyId);
    void runPendingKeySelection();
    void FillUnassignedUnits();
    void FillKeyUsersOfKey();

    void cmdIssueKey_Click();
    void lstUnitID_DblClick();
    void AssignUnitToHolder();
    void ReturnOrLoseUnit(bool returned);
    void cmdDeleteUnit_Click();
    void cmdPrintKeySignature_Click();

private:
    FrmKeyUsers& m_w;
    std::vector<KeyIdLine> m_patterns;
    QString m_currentKeyId;
    QString m_currentKeyLine;
};

#pragma once

#include "common/Navigation.h"

// The program's one navigator: it knows every window of every subsystem and carries out the intents
// by which they open one another.
class ProgramNavigator final : public navigation::Navigator
{
public:
    bool canOpen(navigation::Window window) const override;
    void open(navigation::Window window) override;
    void showAfterLogon() override;
    void showKeySystemChooser() override;
    void leaveGoneSystem() override;
    void closeKeySystemChooser() override;
    void showCreateKeySystem() override;
    void openMainWindow() override;
    void showMainWindow() override;
    void showMainWindowBehind() override;
    void startUpFailed(const QString& failure) override;
    void showDepartment(const QString& department) override;
    void openPinningChart() override;
    void openDoor(qint32 doorId) override;
    void showDoorRegister() override;
    void printCompleteSystem() override;
    void printPageView() override;
    void printKeyList() override;
    std::optional<navigation::MainWindowPrint> mainWindowPrint() override;
    void showKeyUser(const QString& userId) override;
    void openKeyInKeyUsers(const QString& keyId) override;
};

// Installs the program's navigator for the whole run.
void installProgramNavigator();

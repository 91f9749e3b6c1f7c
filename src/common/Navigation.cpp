#include "common/Navigation.h"

namespace navigation {

namespace {

// Stands in while no navigator is installed, so a window driven alone opens nothing else.
class NoNavigation final : public Navigator
{
public:
    bool canOpen(Window) const override { return false; }
    void open(Window) override {}
    void showAfterLogon() override {}
    void showKeySystemChooser() override {}
    void closeKeySystemChooser() override {}
    void showCreateKeySystem() override {}
    void openMainWindow() override {}
    void showMainWindow() override {}
    void startUpFailed(const QString&) override {}
    void showDepartment(const QString&) override {}
    void openPinningChart() override {}
};

NoNavigation noNavigation;
Navigator* installed = nullptr;

} // namespace

void setNavigator(Navigator* navigator)
{
    installed = navigator;
}

} // namespace navigation

navigation::Navigator& nav()
{
    using namespace navigation;
    return installed ? *installed : noNavigation;
}

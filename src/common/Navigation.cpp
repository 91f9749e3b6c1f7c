#include "common/Navigation.h"

namespace navigation {

namespace {

// Stands in while no navigator is installed, so a window driven alone opens nothing else.
Navigator noNavigation;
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

#pragma once

#include <QSettings>

namespace settingsfile {

// The installation's settings file ($XDG_CONFIG_HOME/CorvantaII/CorvantaII.conf): the operator's settings and
// the page set-up chosen last live in the one file, so its name is given in one place.
inline QSettings open()
{
    return QSettings(QStringLiteral("CorvantaII"), QStringLiteral("CorvantaII"));
}

} // namespace settingsfile

/*
 * Fills the noun into both places of one fixed message, so the noun appears twice in the text.
 */
#include "shell/ChangedElsewhere.h"

QString changedKeepingTypingText(const QString& noun)
{
    return QStringLiteral("This %1 was changed after it was shown here. Nothing has been stored. The boxes you did "
                          "not type in now show the %1 as it is stored; what you typed is still there, to be saved "
                          "over the change or left.")
        .arg(noun);
}

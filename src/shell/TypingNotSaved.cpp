/*
 * keepTypingNotSaved turns the list of typing an inactivity log-off could not store into one
 * timestamped message and keeps it in the settings under the current program user's name.
 * tellTypingNotSaved later shows that message once and then clears it.
 */
#include "shell/TypingNotSaved.h"

#include "common/AppSettings.h"
#include "common/CompanyTexts.h"
#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/UnattendedStore.h"

#include <QDateTime>
#include <QLocale>

void keepTypingNotSaved(const QList<forms::TypingNotStored>& notStored)
{
    // An empty list leaves any message already kept untouched.
    if (notStored.isEmpty())
        return;
    QStringList told;
    for (const forms::TypingNotStored& typing : notStored) {
        // A window that lists nothing typed is named only as "the typing".
        const QString what = typing.typed.isEmpty() ? QStringLiteral("the typing")
                                                    : QStringLiteral("the typing %1").arg(typing.typed.join(", "));
        told << QStringLiteral("%1: %2 was not saved: %3").arg(typing.window, what, typing.why);
    }
    // The time is formatted in the user's locale, in its short form.
    const QString when = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    // Anything told already and not yet read stays in front of it.
    const QString before = AppSettings::typingNotSaved(ps().currentUserName);
    AppSettings::setTypingNotSaved(
        ps().currentUserName,
        (before.isEmpty() ? QString() : before + QStringLiteral("\n\n")) +
            QStringLiteral("When the program logged you off for inactivity (%1), nobody was there to answer, and this "
                           "could not be saved:\n\n%2")
                .arg(when, told.join(QStringLiteral("\n\n"))));
}

void tellTypingNotSaved()
{
    const QString told = AppSettings::typingNotSaved(ps().currentUserName);
    if (told.isEmpty())
        return;
    dialogs::MsgBox(told + QStringLiteral("\n\nType it again where it is still wanted."),
                    dialogs::vbOKOnly | dialogs::vbExclamation, QStringLiteral("Typing Not Saved"));
    // The message is cleared only after the box returns, so it is never lost before it has been
    // shown.
    AppSettings::setTypingNotSaved(ps().currentUserName, QString());
}

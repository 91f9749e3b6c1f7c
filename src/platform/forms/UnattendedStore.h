#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace forms {

class Form;

// What a store made with nobody there could not store of a window's typing: the window, what was typed and why.
struct TypingNotStored
{
    QString window;
    QStringList typed;
    QString why;
};

// The store the inactivity log-off makes of a window's typing, with nobody there to answer. A refusal whose one cause
// is a field not typed that another installation changed (the row shown again under the typing) is stored over once
// more, as the operator's second Save would store it; over a typed field another changed, or a row deleted, nothing
// more is stored: the file keeps what the other stored, and the typing lost is kept here to be told.
class UnattendedStore
{
public:
    // Whether the typing was stored.
    static bool run(Form& window);
    // The typing the unattended stores of the run could not store, in the order met; taken, the list is empty.
    static QList<TypingNotStored> takeNotStored();
};

} // namespace forms

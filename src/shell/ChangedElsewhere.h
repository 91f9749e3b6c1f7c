#pragma once

#include <QString>

// What a window says when its save was refused because another installation changed the row after the window
// showed it, and the window keeps what was typed over the row as it is stored now: the boxes not typed in show
// the stored values, and the next save stores the typing over them. The noun names the row ("program user").
QString changedKeepingTypingText(const QString& noun);

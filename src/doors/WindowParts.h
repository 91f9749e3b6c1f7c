#pragma once

#include <QString>

// A failed read or write, said in a box with the pointer back to normal; the answer is kept as the last one.
void showDoorError(const QString& error);

#pragma once

#include <QImage>

// The small animation a cross-key page shows while it works out the keys with access: a key bit turning
// in a cylinder, 24 frames of 32 x 32 pixels.
inline constexpr int kBusyFrameCount = 24;

// Frame 0 to 23; any other number wraps round.
QImage busyFrame(int frame);

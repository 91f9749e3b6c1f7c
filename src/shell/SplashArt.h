#pragma once

#include <QImage>

// The start window's animation, drawn by our own code: frames 97 to 185 cut a key blade step by
// step and turn the cylinder's plug; 101 is the still picture shown while the databases open.
namespace splash {

constexpr int FirstFrame = 97;
constexpr int LastFrame = 185;
constexpr int StillFrame = 101;
constexpr int MeasureFrame = 98;

QImage frame(int number);

} // namespace splash

#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"

// What the screen colour types 1 and 3 become when a buffer makes its pixel
// memory: the screen's own format, 565 without a graphics system.
cHBBufferColorType ScreenColorType();

// The 16-bit layout that colour type 3 has on a 16-bit screen: how 16-bit
// pixels stored under type 3 are read on a deeper screen.
constexpr cHBBufferColorType kScreen16StoredColorType{cHBBufferColorType::kColorType4444, 16};

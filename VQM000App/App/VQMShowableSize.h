#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Whether the game can open a window or a full screen of that size: from
// 640 x 480 up to the display's current size, or up to 16384 a side while no
// display is known.
bool VQMIsShowableSize(uint32 width, uint32 height);

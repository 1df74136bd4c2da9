#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The mouse buttons as the event translator last saw them: bit 0 left, bit 1
// right. The canvas adds them to the flags of mouse moves. Main thread only.
int32 QRT_GetMouseButtonState();
void QRT_SetMouseButtonState(int32 state);

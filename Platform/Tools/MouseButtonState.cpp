/*
 * Keeps the last button state set, starting with no button down.
 */
#include "Platform/Tools/MouseButtonState.h"

namespace
{
int32 sMouseButtonState = 0;
} // namespace

int32 QRT_GetMouseButtonState()
{
    return sMouseButtonState;
}

void QRT_SetMouseButtonState(int32 state)
{
    sMouseButtonState = state;
}

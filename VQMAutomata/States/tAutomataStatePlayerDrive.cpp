#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"

namespace
{
// The one command that counts as held from the start.
constexpr uint32 kInitiallyHeldCommand = 4;
} // namespace

void tAutomataStatePlayerDrive::ResetCommands()
{
    for (uint32 i = 0; i < kCommandCount; ++i)
    {
        holdTime[i] = kDriveCommand_INACTIVE;
        // Not 0: a key that was never down must not read as just tapped.
        previousHoldTime[i] = kDriveCommand_INACTIVE;
        tapped[i] = false;
        repeatLimit[i] = kNoRepeatLimit;
        repeatCount[i] = 0;
        repeatDelay[i] = -1.0f;
        repeatTimer[i] = 0.0f;
        available[i] = true;
        keyEffectActive[i] = false;
    }
    holdTime[kInitiallyHeldCommand] = 0.0f;
    previousHoldTime[kInitiallyHeldCommand] = 0.0f;
}

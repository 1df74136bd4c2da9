#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"

// Waits for: the channel semaphores' volume, pan and channel set-up
bool cCueSem2dDefault::UpdateVolPan(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

// Waits for: the channel semaphores' volume, pan and channel set-up
bool cCueSem2dDefault::ConfigureChannel(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"

// Waits for: the channel semaphores' volume, pan and channel set-up
bool cCueSem3dDefault::UpdateVolPan(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

// Waits for: the channel semaphores' volume, pan and channel set-up
bool cCueSem3dDefault::ConfigureChannel(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"

// Waits for: the track and channel registers (`cIHBSndRegisterSet`)
bool cCueSem3dDefault::UpdateVolPan(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

// Waits for: the track and channel registers (`cIHBSndRegisterSet`)
bool cCueSem3dDefault::ConfigureChannel(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

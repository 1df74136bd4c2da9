#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"

// Waits for: the track and channel registers (`cIHBSndRegisterSet`)
bool cCueSem2dDefault::UpdateVolPan(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

// Waits for: the track and channel registers (`cIHBSndRegisterSet`)
bool cCueSem2dDefault::ConfigureChannel(cIHBSndRegisterSet*, cIHBSndRegisterSet*) const
{
    return false;
}

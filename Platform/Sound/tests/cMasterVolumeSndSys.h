#pragma once
#include "HBFrame/Sound/tests/cNeutralSndSys.h"

// A sound system that answers only its master volume.
class cMasterVolumeSndSys : public cNeutralSndSys
{
public:
    explicit cMasterVolumeSndSys(int32 master) : mMaster(master) {}

    int32 GetMasterVolume() override { return mMaster; }

private:
    int32 mMaster;
};

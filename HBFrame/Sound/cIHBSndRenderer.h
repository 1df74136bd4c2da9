#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A platform back end of the sound system.
class cIHBSndRenderer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9D25F29;

    virtual bool SetMasterVolume(int32 volume) = 0;
    virtual int32 GetMasterVolume() = 0;
    virtual bool Pause(bool pause) = 0;
    virtual bool Unpause() = 0;
    virtual bool IsPaused() = 0;
};

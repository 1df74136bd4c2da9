#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// The sound manager service. The system-sound settings are what the
// controls' sounds read.
class cIHBSndMgr : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x3AF85BB7;
    static constexpr uint32 kServiceID = 0x1AF85BFB;

    virtual void SetSystemSndVol(int volume) = 0;
    virtual int GetSystemSndVol() = 0;
    // The sound stored for a system-sound index; 0 when none.
    virtual uint32 SystemSndID(int index) = 0;
    virtual void SetSystemSndID(int index, uint32 soundID) = 0;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Something audible that advances on the sound system's clock. The result
// is not looked at.
class cIHBSndUpdateTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B34F0AF;

    virtual bool Update(int32 elapsedMs) = 0;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSndRegisterSet;
class cIHBString;

// A channel semaphore: maps a track's registers onto the channel it plays.
class cICueSem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDDCF3BD7;

    virtual uint32 GetId() = 0;
    virtual bool GetName(cIHBString& out) = 0;
    // Whenever the track's volume, pan or position change.
    virtual bool UpdateVolPan(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const = 0;
    // Once, when the track acquires the channel.
    virtual bool ConfigureChannel(cIHBSndRegisterSet* track, cIHBSndRegisterSet* channel) const = 0;
};

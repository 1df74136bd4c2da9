#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBMessage2Standard;

// A sound event: a standard message of the sound event type that also says
// what it asks for (play, stop, set a property, ...) by an event ID.
class cIHBSndEventStd : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x5B523BA4;
    // The message type of every sound event on message server 2.
    static constexpr uint32 kMessageType = 0xDB53383B;

    virtual bool GetHasEventId() const = 0;
    virtual uint32 GetEventId() const = 0;
    virtual void SetEventId(uint32 eventId) = 0;
    // The event's standard-message face; no reference is added.
    virtual cIHBMessage2Standard* AsMessage2Standard() = 0;
};

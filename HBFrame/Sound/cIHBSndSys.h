#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSndEventStd;

// The sound system service. Its 20 ms update runs from a callback timer on
// SDL's timer thread.
class cIHBSndSys : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x106077D2;
    static constexpr uint32 kServiceID = 0x23CECBA0;

    // Makes a standard event with a reference for the caller; false when none
    // was made.
    virtual bool EventCreate(uint32 type, uint32 iid, void** out, uint32 data1, uint32 data2, uint32 data3,
                             uint32 data4) = 0;
    // Hands the event at once to the handlers, newest first, until one takes
    // it; the answer is whether one did. The caller keeps its reference.
    virtual bool DoEvent(cIHBSndEventStd* event) = 0;
    // Queues an event of a type with its four data words for the sound
    // thread: type 1 plays the sound whose ID is data1; 0xEA451903 starts
    // sound data1 as instance data2, 0xCA45190F places instance data1 at
    // (data2, data3, data4) and 0x6A451908 stops instance data1.
    virtual bool PostEvent(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4) = 0;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSndCompletionFunctionObject;

// A sound that can call back when its playback ends.
class cIHBSndCompletionNotification : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE9D00A9A;

    // False when the sound cannot call back.
    virtual bool SetCompletionNotification(cIHBSndCompletionFunctionObject* callback) = 0;
    virtual bool StopCompletionNotification() = 0;
    // Milliseconds left to play; 0 when unknown.
    virtual uint32 EstimateRemainingPlayTime() = 0;
};

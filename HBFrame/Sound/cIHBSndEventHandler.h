#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBSndEventStd;

// Gives sound events their meaning; true when it consumed the event, which
// then reaches no handler behind it.
class cIHBSndEventHandler : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xBB523BB2;

    virtual bool DoEvent(cIHBSndEventStd* event) = 0;
};

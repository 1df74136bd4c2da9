#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A receiver of window messages; true when it handled the message.
class cIHBMessageTarget : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE98B2F57;

    virtual bool DoMessage(cHBMessage& message) = 0;
};

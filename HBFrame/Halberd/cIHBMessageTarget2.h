#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

// A receiver of message-2 messages; true when it handled the message.
class cIHBMessageTarget2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x452294AA;

    virtual bool DoMessage(cIHBMessage2* message) = 0;
};

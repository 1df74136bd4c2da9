#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// Sees the messages of a window before the window does; true when it took
// the message.
class cIHBWinMessageFilter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6AE7085;

    virtual bool DoMessage(cIHBWin* window, cHBMessage& message) = 0;
};

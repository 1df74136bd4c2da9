#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBWin;

// The message procedure that game code attaches to a generic window.
class cIHBWinProc : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22E85D8E;

    // Whether the procedure handled the message.
    virtual bool DoWinMsg(cIHBWin* window, uint32 message, uint64 data1, uint64 data2, uint64 data3) = 0;

protected:
    ~cIHBWinProc() override = default;
};

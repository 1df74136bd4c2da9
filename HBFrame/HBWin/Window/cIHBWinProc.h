#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// The pluggable behaviour of a general window: it sees the window's messages
// before the window does and takes part in painting and layout. A procedure
// overrides whichever form it prefers; both default to not handled.
class cIHBWinProc : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22E85D8E;

    // The notices a general window sends its procedure.
    enum tNotice : uint32
    {
        kPaintFirst = 0xA2BF8ACD,
        kPaintAfterBackground = 0xA2BF8ACE,
        kPaintLast = 0xA2BF8ACF,
        kInit = 0xA2BF8AD0,
        kShutdown = 0xA2BF8AD1,
        kLayoutQuery = 0xA2BF8AD2,
        kLayoutDone = 0xA2BF8AD3,
        kPointTest = 0xA2BF8AD4,
        kAttached = 0xA2BF8AD5,
        kDetaching = 0xA2BF8AD6,
        kRelayout = 0xA2BF8AD8,
    };

    // The size limits of a layout query.
    struct tSizeLimits
    {
        int32 minWidth = 0;
        int32 minHeight = 0;
        int32 maxWidth = 0x7FFFFFFF;
        int32 maxHeight = 0x7FFFFFFF;
    };

    virtual bool DoWinProcMessage(cIHBWin* /*window*/, cHBMessage& /*message*/) { return false; }
    virtual bool DoWinMsg(cIHBWin* /*window*/, uint32 /*type*/, uint64 /*param1*/, uint64 /*param2*/,
                          uint64 /*param3*/)
    {
        return false;
    }
};

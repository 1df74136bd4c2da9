#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

// A mouse cursor the window system can show.
class cIHBCursor : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x834C471E;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Makes this the cursor shown; false for apply does nothing.
    virtual bool SetCursor(bool apply) = 0;
};

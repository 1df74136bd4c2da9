#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCursor;
class cIHBString;

// The table of mouse cursors by number, with the cursor shown now and a
// stack of cursors pushed for a while. Getters lend their cursor.
class cIHBCursorManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA34C498A;
    static constexpr uint32 kCLSID = 0x4352FEF3;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool AddCursor(cIHBCursor* cursor, uint32 id) = 0;
    virtual bool RemoveCursor(uint32 id) = 0;
    virtual cIHBCursor* GetCursor(uint32 id) = 0;
    virtual cIHBCursor* GetCursor() = 0;
    virtual bool SetCursor(uint32 id) = 0;
    virtual bool SetCursor(cIHBCursor* cursor) = 0;
    virtual bool PushAutoCursor(uint32 id) = 0;
    virtual bool PopAutoCursor() = 0;
    virtual bool AddCursor(const cIHBString& path, uint32 id) = 0;
    virtual bool ShowCursor() = 0;
    virtual bool HideCursor() = 0;
};

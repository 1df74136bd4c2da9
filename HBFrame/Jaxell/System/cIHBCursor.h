#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBBuffer;
class cIHBString;

// A mouse cursor the window system can show: a named platform cursor, a
// system cursor, or an image the graphics system draws itself.
class cIHBCursor : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x834C471E;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Makes this the cursor shown; false for apply does nothing.
    virtual bool SetCursor(bool apply) = 0;
    virtual bool ShowCursor(bool show) = 0;
    virtual bool GetCursorHotSpot(int& x, int& y) = 0;
    virtual bool SetCursorHotSpot(int x, int y) = 0;
    // True when the cursor holds an image afterwards.
    virtual bool LoadCursorA(const cIHBString& path) = 0;
    // 0 for none, otherwise a system cursor code plus 1.
    virtual bool SetCursorHandle(void* handle) = 0;
    virtual bool SetCursorBuffer(cIHBBuffer* buffer) = 0;
    // Whether a named platform cursor was made from the image.
    virtual bool SystemHasCursorSupport() = 0;
    // No reference added.
    virtual cIHBBuffer* GetCursorBuffer() = 0;
    virtual bool IsLoaded() = 0;
};

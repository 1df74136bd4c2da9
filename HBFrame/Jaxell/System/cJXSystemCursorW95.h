#pragma once
#include "HBFrame/Jaxell/System/cJXCursor.h"

// One of the platform's standard cursors, chosen by its handle alone.
class cJXSystemCursorW95 : public cJXCursor
{
public:
    // A standard cursor has no file.
    bool LoadCursorA(const cIHBString&) override { return false; }
    bool SetCursorHandle(void* handle) override;
};

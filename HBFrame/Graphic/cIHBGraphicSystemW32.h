#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBGraphicSystem;
class cIHBString;

// The graphics system's platform face. Most of it answers that this platform
// has none of what is asked: no DirectDraw, no window handles, no driver
// information lists.
class cIHBGraphicSystemW32 : public cIHBUnknown
{
public:
    virtual cIHBGraphicSystem* AsIHBGraphicSystem() = 0;
    virtual bool IsHardware2DAccellerated() = 0;
    virtual bool IsHardware3DAccellerated() = 0;
    virtual bool DoesSystemHaveCursorSupport() = 0;
    virtual void* DirectDraw() = 0;
    virtual void* DirectDrawCaps() = 0;
    virtual void SetCooperativeLevel() = 0;
    virtual void SetCooperativeLevel(bool exclusive) = 0;
    virtual bool IsGraphicSystemUsingPrimaryDisplay() = 0;
    virtual bool IsVideo3Dfx() = 0;
    virtual void ForceFullSystemRedraw() = 0;
    virtual void SetDefaultDriverClassID(uint32 classID) = 0;
    virtual void SetDriverSettingsIniFilePath(const cIHBString& path) = 0;
    virtual void SetWindowHandle(void* window) = 0;
    virtual void* GetWindowHandle() = 0;
    virtual void* GetDriverInformationList() = 0;
    virtual void* GetDriverInformationCurrent() = 0;
};

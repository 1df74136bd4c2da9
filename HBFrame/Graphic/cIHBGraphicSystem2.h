#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBGDriver;
class cIHBString;

// The graphics system's second interface, on the same service.
class cIHBGraphicSystem2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC47B747C;

    virtual bool DisableScreenBuffer() = 0;
    virtual bool EnableCursorEmulation(bool enable) = 0;
    virtual bool IsPageFlippingEnabled() = 0;
    virtual bool EnablePageFlipping(bool enable) = 0;
    virtual bool SetDriverSettingsIniFilePath(const cIHBString& path) = 0;
    virtual bool SetDefaultDriverClassID(uint32 classID) = 0;
    // Answers without adding a reference.
    virtual cIHBGDriver* GetGDriver() = 0;
    virtual uint32 GetGDriverCount() = 0;
    virtual cIHBGDriver* GetGDriverByIndex(uint32 index) = 0;
    virtual bool SetGDriver(cIHBGDriver* driver) = 0;
    virtual bool SetForceNoTranslucency(bool force, float threshold) = 0;
};

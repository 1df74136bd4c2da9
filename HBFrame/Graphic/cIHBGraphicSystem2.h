#pragma once
#include "HBFrame/Graphic/cHBDisplayMetrics.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBGDriver;
class cIHBString;
struct cHBGPixelFormatDesc;

// The graphics system's second face: drivers, screen settings and the
// frame's presentation.
class cIHBGraphicSystem2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC47B747C;

    // Answers without adding a reference.
    virtual cIHBGDriver* GetGDriver() = 0;
    virtual uint32 GetGDriverCount() const = 0;
    // In class-ID order; null past the end.
    virtual cIHBGDriver* GetGDriverByIndex(uint32 index) const = 0;
    virtual cIHBGDriver* GetGDriverByID(uint32 classID) const = 0;
    // Null only lets the current driver go.
    virtual void SetGDriver(cIHBGDriver* driver) = 0;
    virtual void SetDefaultDriverClassID(uint32 classID) = 0;
    virtual void SetDriverSettingsIniFilePath(const cIHBString& path) = 0;
    virtual bool IsScreenSettingAvailable(const cHBDisplayMetrics& metrics, uint32 driverClassID) = 0;
    // Tries 32 bits, then ever smaller standard sizes; the metrics change
    // only when a setting was found.
    virtual bool DowngradeToAvailableScreenSetting(cHBDisplayMetrics& metrics, uint32 driverClassID) = 0;
    virtual void SetUIRenderingMode() = 0;
    virtual bool RenderBufferToScreen(cIHBBuffer* buffer, const cJXRect& source,
                                      const cJXRect& destination) = 0;
    // Before Init only.
    virtual void DisableScreenBuffer() = 0;
    virtual void GetScreenPixelFormat(cHBGPixelFormatDesc& out) = 0;
    // Asks for the frame to be presented: something was drawn through the driver.
    virtual void LazyFlush() = 0;
    virtual void SetEnableRenderToScreen(bool enable) = 0;
    virtual void SetForceNoTranslucency(bool force, float threshold) = 0;
    virtual bool IsTranslucencyEnabled() = 0;
    virtual float GetTranslucencyThreshold() = 0;
    virtual void EnableCursorEmulation(bool enable) = 0;
    virtual void EnablePageFlipping(bool enable) = 0;
    virtual bool IsPageFlippingEnabled() = 0;
};

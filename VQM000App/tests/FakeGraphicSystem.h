/*
 * Stands in for the graphics system by answering both graphics interfaces and the system service
 * from one object. What is set before start, such as resolution, windowed mode and driver class,
 * lands in public fields that a test can read. Calls that would need real buffers or drivers
 * return null, zero or false, and the remaining switches report success without storing anything.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Jaxell/cJXSystemService.h"

// The graphics system before it starts: a screen of given metrics, keeping
// what the application asks of it.
class cFakeGraphicSystem : public cIHBGraphicSystem, public cIHBGraphicSystem2, public cJXSystemService
{
public:
    cFakeGraphicSystem() : cJXSystemService(cIHBGraphicSystem::kServiceID, 0) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // The cast before storing matters: each base sits at its own address within the object,
        // and the pointer loses its type in the void*.
        if (iid == cIHBGraphicSystem::kIID)
            *out = static_cast<cIHBGraphicSystem*>(this);
        else if (iid == cIHBGraphicSystem2::kIID && mbHasSecondInterface)
            *out = static_cast<cIHBGraphicSystem2*>(this);
        else
            return cJXSystemService::QueryInterface(iid, out);
        AddRef();
        return true;
    }
    // The interfaces share the service's single reference count, whichever pointer the caller
    // holds.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    cIHBCanvas* GetCanvas() override { return nullptr; }
    cHBDisplayMetrics GetScreenMetrics() override { return mScreen; }
    // Separate from the screen: this is default-made until a resolution is requested, and that
    // request leaves mScreen alone.
    cHBDisplayMetrics GetGameMetrics() override { return mWanted; }
    bool IsFullScreenMode() override { return !mbWindowed; }
    bool PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics) override
    {
        mWanted = metrics;
        return true;
    }
    bool PreInitSetWindowedMode(bool windowed) override
    {
        mbWindowed = windowed;
        return true;
    }
    uint32 ConvertRGBValueToNative(uint8, uint8, uint8) override { return 0; }
    bool CreateBuffer(cIHBBuffer**) override { return false; }
    bool SetCursorBuffer(cIHBBuffer*, int, int) override { return false; }
    void PauseDraw() override {}
    void UnpauseDraw() override {}

    bool DisableScreenBuffer() override { return true; }
    bool EnableCursorEmulation(bool) override { return true; }
    bool IsPageFlippingEnabled() override { return false; }
    bool EnablePageFlipping(bool) override { return true; }
    bool SetDriverSettingsIniFilePath(const cIHBString&) override { return true; }
    bool SetDefaultDriverClassID(uint32 classID) override
    {
        mDefaultDriverClassID = classID;
        return true;
    }
    cIHBGDriver* GetGDriver() override { return nullptr; }
    uint32 GetGDriverCount() override { return 0; }
    cIHBGDriver* GetGDriverByIndex(uint32) override { return nullptr; }
    bool SetGDriver(cIHBGDriver*) override { return false; }
    bool SetForceNoTranslucency(bool, float) override { return true; }

    cHBDisplayMetrics mScreen{1024, 768, 32};
    // Clear it before the query to play a system that offers only the first interface.
    bool mbHasSecondInterface = true;
    cHBDisplayMetrics mWanted;
    bool mbWindowed = false;
    uint32 mDefaultDriverClassID = 0;
};

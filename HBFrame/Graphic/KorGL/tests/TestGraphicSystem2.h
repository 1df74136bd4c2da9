/*
 * Stands in for the graphics system with fixed answers and a little recorded state. The driver
 * given to the constructor or to SetGDriver comes back from every driver getter, and translucency
 * settings are kept and returned. UI mode and flush requests only raise counters a test can read,
 * while the remaining device calls do nothing or answer false.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// The graphics system as the hardware 2D engine sees it: a current driver,
// the translucency settings, and counts of the calls that hand the device
// back and ask for the frame.
class cTestGraphicSystem2 : public cIHBGraphicSystem2, public cJXSystemService
{
public:
    // The service carries the ID of cIHBGraphicSystem, although the interface QueryInterface adds
    // is cIHBGraphicSystem2.
    explicit cTestGraphicSystem2(cIHBGDriver* driver)
        : cJXSystemService(cIHBGraphicSystem::kServiceID, 1500000), mpDriver(driver)
    {
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other IDs go to the service base. The cast picks the right base subobject, whose address
        // can differ from that of the whole object, and the caller receives a reference it must
        // release.
        if (iid != cIHBGraphicSystem2::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBGraphicSystem2*>(this);
        AddRef();
        return true;
    }
    // Both bases declare reference counting; forwarding to the service keeps a single count
    // whichever interface is used.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    cIHBGDriver* GetGDriver() override { return mpDriver; }
    uint32 GetGDriverCount() const override { return mpDriver ? 1 : 0; }
    // The index is ignored, so even one beyond GetGDriverCount gives the current driver.
    cIHBGDriver* GetGDriverByIndex(uint32) const override { return mpDriver; }
    cIHBGDriver* GetGDriverByID(uint32) const override { return mpDriver; }
    void SetGDriver(cIHBGDriver* driver) override { mpDriver = driver; }
    void SetDefaultDriverClassID(uint32) override {}
    void SetDriverSettingsIniFilePath(const cIHBString&) override {}
    bool IsScreenSettingAvailable(const cHBDisplayMetrics&, uint32) override { return false; }
    bool DowngradeToAvailableScreenSetting(cHBDisplayMetrics&, uint32) override { return false; }
    void SetUIRenderingMode() override { ++mUIModeCalls; }
    bool RenderBufferToScreen(cIHBBuffer*, const cJXRect&, const cJXRect&) override { return false; }
    void DisableScreenBuffer() override {}
    void GetScreenPixelFormat(cHBGPixelFormatDesc&) override {}
    void LazyFlush() override { ++mLazyFlushes; }
    void SetEnableRenderToScreen(bool) override {}
    void SetForceNoTranslucency(bool force, float threshold) override
    {
        // The flag is stored inverted: force true makes IsTranslucencyEnabled return false. The
        // threshold is kept either way.
        mbTranslucency = !force;
        mThreshold = threshold;
    }
    bool IsTranslucencyEnabled() override { return mbTranslucency; }
    float GetTranslucencyThreshold() override { return mThreshold; }
    void EnableCursorEmulation(bool) override {}
    void EnablePageFlipping(bool) override {}
    bool IsPageFlippingEnabled() override { return false; }

    // Held without a reference, so the driver must outlive its use here.
    cIHBGDriver* mpDriver;
    int mUIModeCalls = 0;
    int mLazyFlushes = 0;
    bool mbTranslucency = true;
    float mThreshold = 0.5f;
};

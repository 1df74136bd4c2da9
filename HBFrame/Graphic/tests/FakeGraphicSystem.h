/*
 * Plays a graphics system whose screen and settings are plain variables, so start-up code can run
 * and its choices can be read back afterwards. The setters that keep a value store it with no
 * check against the screen, and the getters answer from the same variables. It offers a second
 * interface beside the one of its base, with one reference count for both, and a test can withhold
 * it.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/tests/NullGraphicSystem.h"

// The graphics system before it starts: a screen of given metrics, keeping
// what the application asks of it. Everything else answers nothing.
class cFakeGraphicSystem : public cNullGraphicSystem, public cIHBGraphicSystem2
{
public:
    cFakeGraphicSystem() : cNullGraphicSystem(0) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        // With the flag off, the ID goes down to the base like one that is not handled here,
        // although the class still derives from the interface.
        if (iid != cIHBGraphicSystem2::kIID || !mbHasSecondInterface)
            return cNullGraphicSystem::QueryInterface(iid, out);
        *out = static_cast<cIHBGraphicSystem2*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cNullGraphicSystem::AddRef(); }
    uint32 Release() override { return cNullGraphicSystem::Release(); }

    cHBDisplayMetrics GetScreenMetrics() override { return mScreen; }
    // Answers the wish, not the screen: with 800 x 600 asked for on the 1024 x 768 screen, this
    // gives 800 x 600 at once.
    cHBDisplayMetrics GetGameMetrics() override { return mWanted; }
    // mbWindowed starts false, so the system counts as full screen until told otherwise.
    bool IsFullScreenMode() override { return !mbWindowed; }
    void PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics) override { mWanted = metrics; }
    void PreInitSetWindowedMode(bool windowed) override { mbWindowed = windowed; }
    void PreInitSetGameResolutionChosen(bool chosen) override { mbResolutionChosen = chosen; }
    void SetDefaultDriverClassID(uint32 classID) override { mDefaultDriverClassID = classID; }

    // Empty braces give null, 0 or false, whichever suits the return type, so there are no drivers
    // to find: the count is 0 and the lookups give null.
    cIHBGDriver* GetGDriver() override { return {}; }
    uint32 GetGDriverCount() const override { return {}; }
    cIHBGDriver* GetGDriverByIndex(uint32) const override { return {}; }
    cIHBGDriver* GetGDriverByID(uint32) const override { return {}; }
    void SetGDriver(cIHBGDriver*) override {}
    void SetDriverSettingsIniFilePath(const cIHBString&) override {}
    bool IsScreenSettingAvailable(const cHBDisplayMetrics&, uint32) override { return {}; }
    bool DowngradeToAvailableScreenSetting(cHBDisplayMetrics&, uint32) override { return {}; }
    void SetUIRenderingMode() override {}
    bool RenderBufferToScreen(cIHBBuffer*, const cJXRect&, const cJXRect&) override { return {}; }
    void DisableScreenBuffer() override {}
    void GetScreenPixelFormat(cHBGPixelFormatDesc&) override {}
    void LazyFlush() override { ++mLazyFlushes; }
    void SetEnableRenderToScreen(bool) override {}
    void SetForceNoTranslucency(bool, float) override {}
    bool IsTranslucencyEnabled() override { return {}; }
    float GetTranslucencyThreshold() override { return {}; }
    void EnableCursorEmulation(bool) override {}
    void EnablePageFlipping(bool) override {}
    bool IsPageFlippingEnabled() override { return {}; }

    cHBDisplayMetrics mScreen{1024, 768, 32};
    bool mbHasSecondInterface = true;
    cHBDisplayMetrics mWanted;
    bool mbWindowed = false;
    bool mbResolutionChosen = false;
    uint32 mDefaultDriverClassID = 0;
    int mLazyFlushes = 0;
};

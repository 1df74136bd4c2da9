/*
 * Gives the operations of the graphics system interface empty bodies, so a derived test class
 * compiles with just the overrides it needs. Calls keep no state: what a setter receives is
 * dropped, and the matching getter goes on answering zero, false or null. The service base
 * supplies the reference count and holds the service ID and priority, and the methods at the top
 * join it to the interface.
 */
#pragma once
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

// A graphics system service that answers nothing: tests derive from it and
// give the few operations they need.
class cNullGraphicSystem : public cIHBGraphicSystem, public cJXSystemService
{
public:
    // The service ID is fixed to the graphics system's own and only the priority is open;
    // cFakeGraphicSystem passes 0 in place of the default.
    explicit cNullGraphicSystem(int32 priority = kServicePriority)
        : cJXSystemService(cIHBGraphicSystem::kServiceID, priority)
    {
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other IDs are left to the service base, which decides whether it knows them.
        if (iid != cIHBGraphicSystem::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBGraphicSystem*>(this);
        // Counted on behalf of the caller, who must Release it.
        AddRef();
        return true;
    }
    // One count serves both bases, whichever interface pointer a caller holds.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    // False and nothing written: the caller's pointer keeps its old value, so code under test must
    // go by the result. A derived class that overrides just one of the two overloads hides the
    // other for calls made through the derived type.
    bool CreateBuffer(uint32, void**) override { return {}; }
    bool CreateBuffer(cIHBBuffer**) override { return {}; }
    bool IsForceSystemRAMSurfaces() override { return {}; }
    void SetForceSystemRAMSurfaces(bool) override {}
    cIHBScreenBuffer* ScreenBuffer() override { return {}; }
    cIHBBuffer* ActiveDrawBuffer() override { return {}; }
    cHBBufferColorType GetScreenColorType() override { return {}; }
    bool IsScreenPaletted() override { return {}; }
    bool GetCanvas(uint32, void**) override { return {}; }
    cJXRect CanvasRect() override { return {}; }
    bool Draw() override { return {}; }
    void PauseDraw() override {}
    void UnpauseDraw() override {}
    // Stays false even after PauseDraw, since no pause is counted.
    bool IsDrawPaused() override { return {}; }
    int MessageBoxA(const cIHBString&, const cIHBString&) override { return {}; }
    uint32 VideoMemoryFree(eVideoMemoryType) override { return {}; }
    uint32 VideoMemoryTotal(eVideoMemoryType) override { return {}; }
    uint32 VideoMemory(eVideoMemoryType, bool) override { return {}; }
    void TraceDriverInformation() override {}
    bool GetVideoDriverVersionInformation(uint32&, uint32&) override { return {}; }
    // With a count of 0, a loop over the driver descriptions ends before it asks for one.
    uint32 GetVideoDriverInfoCount() override { return {}; }
    bool GetVideoDriverInfo(cIHBString&, cIHBString&, uint32) override { return {}; }
    bool GetVideoDriverInfoCurrent(cIHBString&, cIHBString&) override { return {}; }
    void ShowCursor(bool) override {}
    void SetCursorBuffer(cIHBBuffer*, int, int) override {}
    bool DoesSystemHaveCursorSupport() override { return {}; }
    bool GetCursorPosition(int&, int&) override { return {}; }
    bool ConvertRGBValueToNative(uint32&, uint8, uint8, uint8) override { return {}; }
    uint32 ConvertRGBValueToNative(uint8, uint8, uint8) override { return {}; }
    bool ConvertNativeValueToRGB(uint32, uint8&, uint8&, uint8&) override { return {}; }
    // The colour conversions from here to CYMKToRGB write none of their results, so the caller's
    // output variables stay as they were.
    void RGBToHSB(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void RGBToHSB(uint8, uint8, uint8, float&, float&, float&) override {}
    void HSBToRGB(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void HSBToRGB(float, float, float, uint8&, uint8&, uint8&) override {}
    void RGBToHLS(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void RGBToHLS(uint8, uint8, uint8, float&, float&, float&) override {}
    void HLSToRGB(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void HLSToRGB(float, float, float, uint8&, uint8&, uint8&) override {}
    void RGBToCYM(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void CYMToRGB(uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void RGBToCYMK(uint8, uint8, uint8, uint8&, uint8&, uint8&, uint8&) override {}
    void CYMKToRGB(uint8, uint8, uint8, uint8, uint8&, uint8&, uint8&) override {}
    void GetScreenTiming(cHBDisplayTiming&) override {}
    bool GetRefreshRate(float&) override { return {}; }
    bool GetRefreshRateAvg(float&) override { return {}; }
    bool GetRefreshRateAvgLong(float&) override { return {}; }
    void PreInitSetHardware3DAccellerationUse(bool) override {}
    void PreInitSetDesiredVRAMForTextures(uint32) override {}
    void PreInitSetDesiredVideoDriverIdentifier(uint8*) override {}
    void PreInitSetGameResolutionChosen(bool) override {}
    // The totals stay 0 however often the increment and decrement calls below are made.
    uint32 GetTotalSurfaceMemory() override { return {}; }
    uint32 GetTotalSystemSurfaceMemory() override { return {}; }
    uint32 GetTotalVideoSurfaceMemory() override { return {}; }
    void IncrementTotalSystemSurfaceMemory(uint32) override {}
    void DecrementTotalSystemSurfaceMemory(uint32) override {}
    void IncrementTotalVideoSurfaceMemory(uint32) override {}
    void DecrementTotalVideoSurfaceMemory(uint32) override {}
    void MakeMemoryUsageString() override {}
    void OnCanvasInit() override {}
    void OnCanvasShutdown() override {}
    void OnCanvasReInit() override {}
    // Null, in step with the false that the other GetCanvas returns.
    cIHBCanvas* GetCanvas() override { return {}; }
    cHBDisplayMetrics GetScreenMetrics() override { return {}; }
    cHBDisplayMetrics GetGameMetrics() override { return {}; }
    bool IsFullScreenMode() override { return {}; }
    // Dropped here, so GetGameMetrics does not change; cFakeGraphicSystem overrides both to keep
    // the value.
    void PreInitSetDesiredGameResolution(const cHBDisplayMetrics&) override {}
    void PreInitSetWindowedMode(bool) override {}
};

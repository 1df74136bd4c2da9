#pragma once
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystemModeSwitch.h"
#include "HBFrame/Graphic/cIHBGraphicSystemW32.h"

// The graphics system that is created: it reacts to the canvas's life cycle
// (screen pixel format of the video mode, full-screen switch, screen buffer
// set-up), reads the cursor position and video memory from the platform, and
// switches between the loaded drivers. Window handles stay null. Main thread
// only; the full-screen switch takes the service's lock.
class cHBGraphicSystemW32 : public cHBGraphicSystem,
                            public cIHBGraphicSystemW32,
                            public cIHBGraphicSystemModeSwitch
{
public:
    static constexpr uint32 kCLSID = 0xA499932C;

    // Counts by hand: its identity and count build on its base cHBGraphicSystem.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIHBGraphicSystem
    // The display's video memory for types 0 and 2, free and total alike.
    uint32 VideoMemory(eVideoMemoryType type, bool free) override;
    // The mouse position in window pixels.
    bool GetCursorPosition(int& x, int& y) override;
    bool DoesSystemHaveCursorSupport() override;
    void OnCanvasInit() override;
    void OnCanvasShutdown() override;
    void OnCanvasReInit() override;
    void SetDefaultDriverClassID(uint32 classID) override;
    void SetDriverSettingsIniFilePath(const cIHBString& path) override;

    // cIHBGraphicSystemW32
    cIHBGraphicSystem* AsIHBGraphicSystem() override;
    bool IsHardware2DAccellerated() override;
    bool IsHardware3DAccellerated() override;
    void* DirectDraw() override;
    void* DirectDrawCaps() override;
    void SetCooperativeLevel() override;
    void SetCooperativeLevel(bool exclusive) override;
    bool IsGraphicSystemUsingPrimaryDisplay() override;
    bool IsVideo3Dfx() override;
    void ForceFullSystemRedraw() override;
    void SetWindowHandle(void* window) override;
    void* GetWindowHandle() override;
    void* GetDriverInformationList() override;
    void* GetDriverInformationCurrent() override;

    // cIHBGraphicSystemModeSwitch
    uint32 GetDriverCount() const override;
    bool GetDriverSignature(uint32 index, cIHBString& out) override;
    bool IsModeAvailable(uint32 driverIndex, uint32 width, uint32 height, uint32 depth, bool fullScreen,
                         uint32& mode) override;
    bool SwitchToMode(uint32 driverIndex, uint32 modeIndex) override;

    // The display changes mode when the canvas next opens its window.
    void SetFullScreenMode(bool full);

private:
    // The screen's channel masks from the current video mode; its depth.
    uint32 TakeVideoModePixelFormat();

    void* mpMainWindow = nullptr;
};

// The class registry's creator: a new graphics system with no references yet.
cIHBUnknown* ZADID_CreatecHBGraphicSystemW32();

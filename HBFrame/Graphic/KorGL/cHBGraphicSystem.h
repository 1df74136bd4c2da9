#pragma once
#include "HBFrame/Graphic/cHBDisplayTiming.h"
#include "HBFrame/Graphic/cHBGPixelFormatDesc.h"
#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Graphic/cIHBScreenBuffer.h"
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBFrameWorkHooks.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>

class cIHBFrameWork;
class cJXIniFile;

// The graphics system service. Init loads the 3D drivers named by
// "HBGraphic2.ini" (or the built-in list), settles the game resolution,
// window or full screen and the screen's pixel format, and finds the canvas;
// every framework tick then draws one frame: the canvas's paint message,
// the software cursor, the screen buffer's swap and, when anything was drawn
// through the driver, the driver's flush. Main thread only.
class cHBGraphicSystem : public cJXSystemService,
                         public cIHBGraphicSystem,
                         public cIHBGraphicSystem2,
                         public cIHBFrameWorkHooks,
                         public cIHBMessageTarget,
                         public cIHBMessageTarget2
{
public:
    static constexpr uint32 kDeviceRestoredMessage = 0x8ACAA95F;
    static constexpr uint32 kCursorLockFlags = 0x8010;

    // Settings made before Init through the PreInit operations.
    static cHBDisplayMetrics mDesiredStartupDisplayMetrics;
    static bool mbDesiredWindowedMode;
    static bool mbDesiredResolutionChosen;
    static bool mbDesiredPreferFlipping;
    static bool mbDesiredUse3DAccelleration;
    static uint32 mDesiredExtraVRAMForTextures;
    static uint8 mDesiredVideoDriverIdentfierArray[32];

    cHBGraphicSystem();
    cHBGraphicSystem(const cHBGraphicSystem&) = delete;
    cHBGraphicSystem& operator=(const cHBGraphicSystem&) = delete;
    ~cHBGraphicSystem() override;

    // Counts by hand: its identity and count build on its base cJXSystemService.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;

    // cIHBGraphicSystem
    bool CreateBuffer(uint32 iid, void** out) override;
    bool CreateBuffer(cIHBBuffer** out) override;
    bool IsForceSystemRAMSurfaces() override;
    void SetForceSystemRAMSurfaces(bool force) override;
    cIHBScreenBuffer* ScreenBuffer() override;
    cIHBBuffer* ActiveDrawBuffer() override;
    cHBBufferColorType GetScreenColorType() override;
    cHBDisplayMetrics GetScreenMetrics() override;
    cHBDisplayMetrics GetGameMetrics() override;
    bool IsFullScreenMode() override;
    bool IsScreenPaletted() override;
    bool GetCanvas(uint32 iid, void** out) override;
    cIHBCanvas* GetCanvas() override;
    cJXRect CanvasRect() override;
    bool Draw() override;
    void PauseDraw() override;
    void UnpauseDraw() override;
    bool IsDrawPaused() override;
    int MessageBoxA(const cIHBString& caption, const cIHBString& text) override;
    uint32 VideoMemoryFree(eVideoMemoryType type) override;
    uint32 VideoMemoryTotal(eVideoMemoryType type) override;
    uint32 VideoMemory(eVideoMemoryType type, bool free) override;
    void TraceDriverInformation() override;
    bool GetVideoDriverVersionInformation(uint32& major, uint32& minor) override;
    uint32 GetVideoDriverInfoCount() override;
    bool GetVideoDriverInfo(cIHBString& name, cIHBString& description, uint32 index) override;
    bool GetVideoDriverInfoCurrent(cIHBString& name, cIHBString& description) override;
    void ShowCursor(bool show) override;
    void SetCursorBuffer(cIHBBuffer* image, int hotX, int hotY) override;
    bool DoesSystemHaveCursorSupport() override;
    bool GetCursorPosition(int& x, int& y) override;
    bool ConvertRGBValueToNative(uint32& out, uint8 red, uint8 green, uint8 blue) override;
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override;
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) override;
    void RGBToHSB(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& saturation,
                  uint8& brightness) override;
    void RGBToHSB(uint8 red, uint8 green, uint8 blue, float& hue, float& saturation,
                  float& brightness) override;
    void HSBToRGB(uint8 hue, uint8 saturation, uint8 brightness, uint8& red, uint8& green,
                  uint8& blue) override;
    void HSBToRGB(float hue, float saturation, float brightness, uint8& red, uint8& green,
                  uint8& blue) override;
    void RGBToHLS(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& lightness,
                  uint8& saturation) override;
    void RGBToHLS(uint8 red, uint8 green, uint8 blue, float& hue, float& lightness,
                  float& saturation) override;
    void HLSToRGB(uint8 hue, uint8 lightness, uint8 saturation, uint8& red, uint8& green,
                  uint8& blue) override;
    void HLSToRGB(float hue, float lightness, float saturation, uint8& red, uint8& green,
                  uint8& blue) override;
    void RGBToCYM(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow, uint8& magenta) override;
    void CYMToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8& red, uint8& green, uint8& blue) override;
    void RGBToCYMK(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow, uint8& magenta,
                   uint8& black) override;
    void CYMKToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8 black, uint8& red, uint8& green,
                   uint8& blue) override;
    void GetScreenTiming(cHBDisplayTiming& out) override;
    bool GetRefreshRate(float& out) override;
    bool GetRefreshRateAvg(float& out) override;
    bool GetRefreshRateAvgLong(float& out) override;
    void PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics) override;
    void PreInitSetHardware3DAccellerationUse(bool use) override;
    void PreInitSetWindowedMode(bool windowed) override;
    void PreInitSetDesiredVRAMForTextures(uint32 bytes) override;
    void PreInitSetDesiredVideoDriverIdentifier(uint8* identifier) override;
    void PreInitSetGameResolutionChosen(bool chosen) override;
    uint32 GetTotalSurfaceMemory() override;
    uint32 GetTotalSystemSurfaceMemory() override;
    uint32 GetTotalVideoSurfaceMemory() override;
    void IncrementTotalSystemSurfaceMemory(uint32 bytes) override;
    void DecrementTotalSystemSurfaceMemory(uint32 bytes) override;
    void IncrementTotalVideoSurfaceMemory(uint32 bytes) override;
    void DecrementTotalVideoSurfaceMemory(uint32 bytes) override;
    void MakeMemoryUsageString() override;
    void OnCanvasInit() override;
    void OnCanvasShutdown() override;
    void OnCanvasReInit() override;

    // cIHBGraphicSystem2
    cIHBGDriver* GetGDriver() override;
    uint32 GetGDriverCount() const override;
    cIHBGDriver* GetGDriverByIndex(uint32 index) const override;
    cIHBGDriver* GetGDriverByID(uint32 classID) const override;
    void SetGDriver(cIHBGDriver* driver) override;
    void SetDefaultDriverClassID(uint32 classID) override;
    void SetDriverSettingsIniFilePath(const cIHBString& path) override;
    bool IsScreenSettingAvailable(const cHBDisplayMetrics& metrics, uint32 driverClassID) override;
    bool DowngradeToAvailableScreenSetting(cHBDisplayMetrics& metrics, uint32 driverClassID) override;
    void SetUIRenderingMode() override;
    bool RenderBufferToScreen(cIHBBuffer* buffer, const cJXRect& source, const cJXRect& destination) override;
    void DisableScreenBuffer() override;
    void GetScreenPixelFormat(cHBGPixelFormatDesc& out) override;
    void LazyFlush() override;
    void SetEnableRenderToScreen(bool enable) override;
    void SetForceNoTranslucency(bool force, float threshold) override;
    bool IsTranslucencyEnabled() override;
    float GetTranslucencyThreshold() override;
    void EnableCursorEmulation(bool enable) override;
    void EnablePageFlipping(bool enable) override;
    bool IsPageFlippingEnabled() override;

    // cIHBFrameWorkHooks: nothing to do at any of them.
    bool PreFrameWorkInit() override;
    bool PreAppInit() override;
    bool PostAppInit() override;
    bool PreAppShutdown() override;
    bool PostAppShutdown() override;
    bool PostSystemServiceShutdown() override;
    bool AbortiveQuit() override;
    bool OnInstall() override;

    bool DoMessage(cHBMessage& message) override;
    // Rebuilds the buffers' texture copies once the 3D device is back.
    bool DoMessage(cIHBMessage2* message) override;

    // Loads the drivers of the settings file, or the built-in ones, and
    // selects the current driver; false when none could be selected.
    bool LoadAllDrivers();
    // Loads the driver an entry names into the map: "file name, class ID".
    static void CallbackDriverLoad(const cJXString& key, const cJXString& value, void* map);
    bool FreeAllDrivers();
    // Takes the mode of the desired size whose depth suits best.
    bool DeterminePixelFormat(const cHBDisplayMetrics& metrics, uint32 driverClassID);

protected:
    // Receives the canvas's life-cycle messages on the canvas's server.
    class cCanvasMessageTarget : public cIHBMessageTarget2
    {
    public:
        // Counts by hand: its references are its graphics system's.
        bool QueryInterface(uint32 iid, void** out) override;
        // The target lives inside its graphics system, which it keeps alive.
        uint32 AddRef() override;
        uint32 Release() override;
        bool DoMessage(cIHBMessage2* message) override;

        cHBGraphicSystem* mpGraphicSystem = nullptr;
    };

    using tDriverMap = std::map<uint32, cIHBGDriver*>;

    // The screen buffer this system draws into, not yet initialised.
    virtual cIHBScreenBuffer* CreateScreenBuffer();

    // The 2D projection for a viewport of that size.
    const float* UIProjection(int32 width, int32 height);
    void SetPresentationBlending(cIHBGDriver* driver, bool alpha);
    bool SettleWindowSize(cHBDisplayMetrics& desired);
    void ReplaceDefaultResolution(cHBDisplayMetrics& desired);
    void CreateAndInitScreenBuffer(const cHBDisplayMetrics& desired);
    bool ConnectCanvas();
    void DisconnectCanvas();
    void DrawSoftwareCursor();
    cJXRect CursorDestination();
    // The current driver when the class ID is 0 or names a loaded driver.
    cIHBGDriver* DriverForSettings(uint32 driverClassID);
    bool HasMode(cIHBGDriver* driver, uint32 width, uint32 height, uint32 depth);
    bool SelectDriver(cJXIniFile& settings);
    static bool DescribeDriver(cIHBGDriver* driver, cIHBString& name, cIHBString& description);

    bool mbInitialized = false;
    int32 mCanvasState = 1;
    cJXCriticalSection mLock;
    bool mbForceSystemRAMSurfaces = false;
    bool mbUseScreenBuffer = true;
    bool mbLazyFlushPending = false;
    int32 mCursorHideCount = 0;
    // Drawn every frame: held, since the cursor object may replace or drop
    // its image at any time.
    cJXAutoRefCount<cIHBBuffer> mpCursorBuffer;
    uint16 mCursorWidth = 0;
    uint16 mCursorHeight = 0;
    uint16 mCursorHotX = 0;
    uint16 mCursorHotY = 0;
    cJXRect mCanvasRect{0, 0, 640, 480};
    int32 mDrawPauseCount = 0;
    cIHBFrameWork* mpFrameWork = nullptr;
    cJXAutoRefCount<cIHBMessageServer2> mpCanvasMessageServer;
    cCanvasMessageTarget mCanvasMessageTarget;
    tDriverMap mDrivers;
    uint32 mDefaultDriverClassID = 0;
    cJXString mDriverSettingsIniPath;
    cIHBGDriver* mpCurrentDriver = nullptr;
    bool mbFullScreen = false;
    cHBDisplayMetrics mGameMetrics;
    cHBDisplayMetrics mScreenMetrics;
    cHBGPixelFormatDesc mScreenPixelFormat;
    bool mbSystemCursorSupport = true;
    bool mbPageFlippingEnabled = true;
    cJXAutoRefCount<cIHBScreenBuffer> mpScreenBuffer;
    cJXAutoRefCount<cIHBCanvas> mpCanvas;
    bool mbForceNoTranslucency = false;
    float mTranslucencyThreshold = 0.0f;
    cHBDisplayTiming mDisplayTiming;
    // What Init registered, so that Shutdown undoes exactly that.
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer2;
    bool mbTicking = false;
    float mUIProjection[16] = {};
    int32 mUIProjectionWidth = -1;
    int32 mUIProjectionHeight = -1;
};

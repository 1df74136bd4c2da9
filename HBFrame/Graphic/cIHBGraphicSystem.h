#pragma once
#include "HBFrame/Graphic/cHBBufferColorType.h"
#include "HBFrame/Graphic/cHBDisplayMetrics.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBCanvas;
class cIHBScreenBuffer;
class cIHBString;
struct cHBDisplayTiming;

// The graphics system service: it owns the screen, loads the 3D drivers,
// settles the game resolution and draws one frame on every framework tick.
class cIHBGraphicSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0073283C;
    static constexpr uint32 kServiceID = 0xC416025C;
    static constexpr uint32 kClassID = 0xA499932C;
    static constexpr int32 kServicePriority = 1500000;

    // Kinds of video memory; the display answers for 0 and 2 only.
    enum eVideoMemoryType : uint32
    {
    };

    virtual bool CreateBuffer(uint32 iid, void** out) = 0;
    // One reference handed out.
    virtual bool CreateBuffer(cIHBBuffer** out) = 0;
    virtual bool IsForceSystemRAMSurfaces() = 0;
    virtual void SetForceSystemRAMSurfaces(bool force) = 0;
    // No reference added; null before Init.
    virtual cIHBScreenBuffer* ScreenBuffer() = 0;
    virtual cIHBBuffer* ActiveDrawBuffer() = 0;
    virtual cHBBufferColorType GetScreenColorType() = 0;
    virtual cHBDisplayMetrics GetScreenMetrics() = 0;
    virtual cHBDisplayMetrics GetGameMetrics() = 0;
    virtual bool IsFullScreenMode() = 0;
    virtual bool IsScreenPaletted() = 0;
    virtual bool GetCanvas(uint32 iid, void** out) = 0;
    // No reference added.
    virtual cIHBCanvas* GetCanvas() = 0;
    virtual cJXRect CanvasRect() = 0;
    virtual bool Draw() = 0;
    // Counted: drawing resumes once the count is back at 0.
    virtual void PauseDraw() = 0;
    virtual void UnpauseDraw() = 0;
    virtual bool IsDrawPaused() = 0;
    virtual int MessageBoxA(const cIHBString& caption, const cIHBString& text) = 0;
    virtual uint32 VideoMemoryFree(eVideoMemoryType type) = 0;
    virtual uint32 VideoMemoryTotal(eVideoMemoryType type) = 0;
    virtual uint32 VideoMemory(eVideoMemoryType type, bool free) = 0;
    virtual void TraceDriverInformation() = 0;
    virtual bool GetVideoDriverVersionInformation(uint32& major, uint32& minor) = 0;
    virtual uint32 GetVideoDriverInfoCount() = 0;
    // The second and third lines of the driver's description text.
    virtual bool GetVideoDriverInfo(cIHBString& name, cIHBString& description, uint32 index) = 0;
    virtual bool GetVideoDriverInfoCurrent(cIHBString& name, cIHBString& description) = 0;
    // Counted like the pause: hiding twice needs showing twice.
    virtual void ShowCursor(bool show) = 0;
    // Kept without a reference; a null image removes the software cursor.
    virtual void SetCursorBuffer(cIHBBuffer* image, int hotX, int hotY) = 0;
    virtual bool DoesSystemHaveCursorSupport() = 0;
    virtual bool GetCursorPosition(int& x, int& y) = 0;
    virtual bool ConvertRGBValueToNative(uint32& out, uint8 red, uint8 green, uint8 blue) = 0;
    virtual uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) = 0;
    // Colour-space conversions, pure functions of their arguments (HBColorSpaces.h).
    virtual void RGBToHSB(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& saturation,
                          uint8& brightness) = 0;
    virtual void RGBToHSB(uint8 red, uint8 green, uint8 blue, float& hue, float& saturation,
                          float& brightness) = 0;
    virtual void HSBToRGB(uint8 hue, uint8 saturation, uint8 brightness, uint8& red, uint8& green,
                          uint8& blue) = 0;
    virtual void HSBToRGB(float hue, float saturation, float brightness, uint8& red, uint8& green,
                          uint8& blue) = 0;
    virtual void RGBToHLS(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& lightness,
                          uint8& saturation) = 0;
    virtual void RGBToHLS(uint8 red, uint8 green, uint8 blue, float& hue, float& lightness,
                          float& saturation) = 0;
    virtual void HLSToRGB(uint8 hue, uint8 lightness, uint8 saturation, uint8& red, uint8& green,
                          uint8& blue) = 0;
    virtual void HLSToRGB(float hue, float lightness, float saturation, uint8& red, uint8& green,
                          uint8& blue) = 0;
    virtual void RGBToCYM(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow, uint8& magenta) = 0;
    virtual void CYMToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8& red, uint8& green, uint8& blue) = 0;
    virtual void RGBToCYMK(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow, uint8& magenta,
                           uint8& black) = 0;
    virtual void CYMKToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8 black, uint8& red, uint8& green,
                           uint8& blue) = 0;
    virtual void GetScreenTiming(cHBDisplayTiming& out) = 0;
    virtual bool GetRefreshRate(float& out) = 0;
    virtual bool GetRefreshRateAvg(float& out) = 0;
    virtual bool GetRefreshRateAvgLong(float& out) = 0;
    // Settings read by Init; to be made before it.
    virtual void PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics) = 0;
    virtual void PreInitSetHardware3DAccellerationUse(bool use) = 0;
    virtual void PreInitSetWindowedMode(bool windowed) = 0;
    virtual void PreInitSetDesiredVRAMForTextures(uint32 bytes) = 0;
    // Copies 32 bytes.
    virtual void PreInitSetDesiredVideoDriverIdentifier(uint8* identifier) = 0;
    // The game resolution was chosen for this run: Init keeps it, also when it
    // is one of the two sizes that otherwise stand for no size chosen.
    virtual void PreInitSetGameResolutionChosen(bool chosen) = 0;
    virtual uint32 GetTotalSurfaceMemory() = 0;
    virtual uint32 GetTotalSystemSurfaceMemory() = 0;
    virtual uint32 GetTotalVideoSurfaceMemory() = 0;
    virtual void IncrementTotalSystemSurfaceMemory(uint32 bytes) = 0;
    virtual void DecrementTotalSystemSurfaceMemory(uint32 bytes) = 0;
    virtual void IncrementTotalVideoSurfaceMemory(uint32 bytes) = 0;
    virtual void DecrementTotalVideoSurfaceMemory(uint32 bytes) = 0;
    virtual void MakeMemoryUsageString() = 0;
    // The canvas's life cycle, as its messages report it.
    virtual void OnCanvasInit() = 0;
    virtual void OnCanvasShutdown() = 0;
    virtual void OnCanvasReInit() = 0;
};

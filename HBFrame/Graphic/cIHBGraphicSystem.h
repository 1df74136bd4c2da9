#pragma once
#include "HBFrame/Graphic/cHBDisplayMetrics.h"
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBBuffer;
class cIHBCanvas;

// The graphics system service.
class cIHBGraphicSystem : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0073283C;
    static constexpr uint32 kServiceID = 0xC416025C;
    static constexpr uint32 kClassID = 0xA499932C;
    static constexpr int32 kServicePriority = 1500000;

    virtual cIHBCanvas* GetCanvas() = 0;
    virtual cHBDisplayMetrics GetScreenMetrics() = 0;
    virtual cHBDisplayMetrics GetGameMetrics() = 0;
    virtual bool IsFullScreenMode() = 0;
    virtual bool PreInitSetDesiredGameResolution(const cHBDisplayMetrics& metrics) = 0;
    virtual bool PreInitSetWindowedMode(bool windowed) = 0;
    virtual uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) = 0;
    virtual bool CreateBuffer(cIHBBuffer** out) = 0;
    // A null buffer removes the software-drawn cursor.
    virtual bool SetCursorBuffer(cIHBBuffer* buffer, int hotX, int hotY) = 0;
    // Counted: drawing resumes once every pause has been undone.
    virtual void PauseDraw() = 0;
    virtual void UnpauseDraw() = 0;
};

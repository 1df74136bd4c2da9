#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBWin;

// A window that shows an image, or part of it, unscaled or as a nine-part
// stretchable frame, and reports presses and moves on it to its
// notification target.
class cIHBWinBMP : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC12CEA13;

    enum tWinBMPFlag : int
    {
        BMPPassToParent = 0x01,
        BMPNoFill = 0x02,
        // Hit tests go through the window.
        BMPMouseTransparent = 0x04,
        BMPNineFrame = 0x08,
        // The image area is the source rather than the whole bitmap.
        BMPUseImageArea = 0x10,
        // As BMPUseImageArea, drawn at the source's own offset in the window.
        BMPUseImageAreaInPlace = 0x20,
    };
    // Notifications sent to the notification target: (x, y, window ID).
    enum tNotification : uint32
    {
        BMPMouseDownL = 0x68915615,
        BMPMouseUpL = 0x28916985,
        BMPMouseMove = 0xC89155E3,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetBMP(cIHBBuffer* bitmap) = 0;
    // The bitmap's QueryInterface; false without a bitmap.
    virtual bool GetBMP(unsigned iid, void** out) = 0;
    virtual bool SetAlphaBlending(bool on, float alpha) = 0;
    virtual bool GetAlphaBlending(bool& on, float& alpha) = 0;
    virtual bool SetImageArea(cJXRect& area) = 0;
    virtual bool GetImageArea(cJXRect& area) = 0;
    virtual bool GetWinBMPFlag(int mask) = 0;
    virtual bool SetWinBMPFlag(int mask, bool on) = 0;

protected:
    ~cIHBWinBMP() override = default;
};

/*
 * Declares a window control that holds one image buffer together with the settings for it: an
 * image area, an on/off alpha value and a word of flag bits. Callers reach these through the
 * setters and getters, while the overridden Init, Shutdown, paint, key and mouse handlers plug the
 * control into the cHBWin machinery.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The bitmap window (see cIHBWinBMP). Messages it does not handle go on to
// its parent when it passes to the parent.
class cHBWinBMP : public cJXAddedFaces<cHBWinBMP, cHBWin, cIHBWinBMP>
{
public:
    static constexpr uint32 kCLSID = 0x82FE68C4;
    static constexpr uint32 kDefaultFlags = BMPNoFill | BMPUseImageArea;

    cHBWinBMP();
    cHBWinBMP(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    cIHBWin* AsIHBWin() override { return this; }
    bool SetBMP(cIHBBuffer* bitmap) override;
    bool GetBMP(unsigned iid, void** out) override;
    bool SetAlphaBlending(bool on, float alpha) override;
    bool GetAlphaBlending(bool& on, float& alpha) override;
    bool SetImageArea(cJXRect& area) override;
    bool GetImageArea(cJXRect& area) override;
    // True as soon as one bit of the mask is set. With only BMPNoFill on, asking for BMPNoFill |
    // BMPUseImageArea still gives true, so test the flags one by one when both matter.
    bool GetWinBMPFlag(int mask) override { return (mBMPFlags & uint32(mask)) != 0; }
    bool SetWinBMPFlag(int mask, bool on) override;

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool IsPointInWindowScreenCoordinates(int32 x, int32 y) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

protected:
    // Protected, so outside code cannot delete the window through this type.
    ~cHBWinBMP() override;

private:
    void FitImageAreaTo(const cJXRect& rect);
    cJXRect SourceRect();
    bool NotifyMouse(uint32 type, int32 x, int32 y);

    cJXAutoRefCount<cIHBBuffer> mpBitmap;
    bool mbAlphaBlending = false;
    float mAlpha = 0.5f;
    cJXRect mImageArea;
    uint32 mBMPFlags = kDefaultFlags;
    bool mbInitialized = false;
};

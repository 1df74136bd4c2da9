#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Snapshots/cIWinBMPView.h"

class cIHBPictavoFactory;

// Shows one picture: loads image files, shrinks large pictures to the window
// with the cubic resampler when asked, places the picture top-left or
// centred, zooms, and scrolls by the arrow keys or while the right button is
// held away from where it was pressed.
class cWinBMPView : public cJXAddedFaces<cWinBMPView, cHBWinBMP, cIWinBMPView>
{
public:
    static constexpr uint32 kImageFactoryClassID = 0xA2FFB5D3;
    static constexpr uint32 kAutoScrollMessage = 0xFE342D2A;
    // How far the pointer must be from where the right button went down
    // before the view scrolls.
    static constexpr int32 kScrollDeadZone = 8;
    static constexpr uint32 kDefaultMsPerScroll = 20;

    // The file formats of WriteBMPToFile.
    enum eFileFormat : uint32
    {
        kFormatDefault = 0, // as JPEG
        kFormatPNG = 1,
        kFormatJPEG = 2,
        kFormatGIF = 3,
        kFormatBMP = 4,
    };

    cWinBMPView() = default;
    cWinBMPView(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cJXAddedFaces(manager, keyboard) {}

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;

    using cHBWinBMP::GetBMP;
    bool SetBMP(cIHBBuffer* bitmap) override;

    virtual void SetAlignment(Alignment alignment);
    bool SetZoom(float zoom) override;
    bool ZoomIn(float factor) override;
    bool ZoomOut(float factor) override;
    bool SetZoomRangeMinMax(float minimum, float maximum) override;
    virtual void SetShouldFitImageInView(bool fit) { mbFitImageInView = fit; }
    virtual void EnableZooming(bool on) { mbZoomingEnabled = on; }
    bool SetOrigin(int32 x, int32 y) override;
    bool CenterOnImagePixel(int32 x, int32 y) override;
    bool CenterOnWindowPixel(int32 x, int32 y) override;
    bool WindowPixelToImagePixel(int32 x, int32 y, int32& outX, int32& outY) override;
    bool Scroll(int32 dx, int32 dy) override;
    void SetMinMsPerScroll(uint32 milliseconds) override { mMinMsPerScroll = milliseconds; }
    virtual void EnableScrolling(bool on) { mbScrollingEnabled = on; }
    virtual void ClearBMP() { SetBMP(nullptr); }
    cIHBBuffer* GetBMP(cIHBBuffer** out) override;
    void FreeMemory(void* memory) override { delete[] static_cast<uint8*>(memory); }
    uint32 GetImageWidth() override;
    uint32 GetImageHeight() override;
    bool SetBMPFromFile(const cIHBString& path) override;

    // A new 32-bit ARGB buffer from an image file; false when it cannot be read.
    static bool SetBMPFromFile(cJXAutoRefCount<cIHBBuffer>& out, const cIHBString& path);
    // Writes the buffer in the format; the format's extension is appended to
    // a path that lacks it, which path then names.
    static bool WriteBMPToFile(cIHBBuffer* buffer, uint32 format, cIHBString& path);

    float GetZoom() const { return mZoom; }
    float GetMinimumZoom() const { return mMinimumZoom; }
    float GetMaximumZoom() const { return mMaximumZoom; }
    int32 GetOriginX() const { return mOriginX; }
    int32 GetOriginY() const { return mOriginY; }
    const cJXRect& GetImageRect() const { return mImageRect; }
    bool GetShouldFitImageInView() const { return mbFitImageInView; }
    Alignment GetAlignment() const { return mAlignment; }

protected:
    ~cWinBMPView() override;

    void CalculateAllMetrics();

private:
    static cIHBPictavoFactory* SharedFactory();
    static void ReleaseSharedFactory();
    void AutoScrollStep();
    static int32 StepToward(int32 offset);

    cJXAutoRefCount<cIHBBuffer> mpBitmap;
    bool mbZoomingEnabled = true;
    bool mbScrollingEnabled = true;
    bool mbFitImageInView = false;
    float mMinimumZoom = 0.125f;
    float mMaximumZoom = 16.0f;
    Alignment mAlignment = kTopLeft;
    float mZoom = 1.0f;
    cJXRect mImageRect{0, 0, 0, 0};
    int32 mOriginX = 0;
    int32 mOriginY = 0;
    int32 mAnchorX = 0;
    int32 mAnchorY = 0;
    long mLastScrollTime = 0;
    uint32 mMinMsPerScroll = kDefaultMsPerScroll;
};

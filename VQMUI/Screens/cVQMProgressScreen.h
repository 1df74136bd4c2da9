#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <array>
#include <vector>

class cIHBBuffer;
class cIHBFont;

// The picture shown while a city loads or is wiped: drawn straight to the
// display, because the window tree is not painted during the load. Each
// caption repaints and presents it at once. Main thread only.
class cVQMProgressScreen
    : public cJXCountedObject<cVQMProgressScreen, eJXLastRelease::kDelete, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kCityAboutToInitMessage = 0x26D31EC0;
    static constexpr uint32 kMainFontID = 0x0A9C7973;
    static constexpr uint32 kTipFontID = 0x4A9C7970;
    static constexpr uint32 kImageGroup = 0x6A1EED2C;
    static constexpr uint32 kBackgroundInstance = 0x4A2805FF;
    static constexpr uint32 kTipGroup = 0x4A5CB171;
    static constexpr uint32 kFirstTipInstance = 0x0A6DEB35;
    static constexpr uint32 kObliterationTextGroup = 0x6A231EAA;
    static constexpr uint32 kObliterationTextInstance = 0xCA81FF90;
    static constexpr uint32 kTipPeriodMs = 1000;
    static constexpr uint32 kLineCount = 3;

    // tipSeed orders the tips; the default takes the clock, so the order
    // differs from run to run.
    cVQMProgressScreen(const cJXRect& screen, bool obliteration, uint32 tipSeed = cJXRandom::kSeedFromClock);

    bool Init();
    bool Shutdown();
    // Line 0 is the main caption and erases the tip; other lines only
    // repaint, taking a new tip when one is due.
    void SetCaption(uint32 line, const cIHBString& text);
    bool DoMessage(cIHBMessage2* message) override;

    // Takes the thumbnail and its mask (both held); a mask of another size
    // than its thumbnail is refused. False when refused or either is null.
    bool SetThumbnails(cIHBBuffer* thumbnail, cIHBBuffer* mask);
    // The built-in thumbnail pair for a base terrain (0 or 1) and a city size
    // type (0 small, 1 medium, 2 large); false for other values or when the
    // images do not load.
    bool LoadDefaultThumbnails(uint32 terrain, uint32 sizeType);

    // The frames every progress screen of the run put on the display.
    static uint32 GetFramesPresented();
    // The colour (0xRRGGBB) at the middle of the city's picture in the
    // latest of those frames.
    static uint32 GetMiddleOfLastFrame();

    const cJXString& GetCaption(uint32 line) const { return mCaptions[line < kLineCount ? line : 0]; }
    size_t GetTipsLeft() const { return mTips.size(); }
    cIHBBuffer* GetBackBuffer() const { return mpBackBuffer; }
    const cJXRect& GetTextArea() const { return mTextArea; }

    // Adds the premultiplied thumbnail into the buffer at (x, y) through the
    // mask's low byte, clipped to the buffer and to both images.
    static void BlendThumbnail(cIHBBuffer* target, cIHBBuffer* thumbnail, cIHBBuffer* mask, int32 x, int32 y);

protected:
    ~cVQMProgressScreen() override;

private:
    bool MakeBackBuffer();
    void SetColours();
    bool LoadBackground();
    void LoadTips(uint32 seed);
    void TakeTipWhenDue();
    void Repaint();
    void RepaintNormal();
    void RepaintForObliterationProgress();
    void DrawCaptions();
    void DrawCentredLine(cIHBFont* font, const cIHBString& text, int32 y, uint32 colour);
    void Present();
    void LoadCityThumbnails();
    void Subscribe(bool on);

    cJXAutoRefCount<cIHBBuffer> mpBackBuffer;
    cJXAutoRefCount<cIHBBuffer> mpThumbnail;
    cJXAutoRefCount<cIHBBuffer> mpThumbnailMask;
    cJXAutoRefCount<cIHBFont> mpFontA;
    cJXAutoRefCount<cIHBFont> mpFontB;
    std::vector<cJXString> mTips;
    std::array<cJXString, kLineCount> mCaptions;
    std::array<uint32, kLineCount> mLineColours{};
    uint32 mBackgroundColour = 0;
    cJXRect mScreenRect;
    // Where the middle of the city's picture was last drawn.
    cJXPoint mPictureMiddle;
    cJXRect mTextArea;
    cJXAutoRefCount<cIHBBuffer> mpBackground;
    cJXTimer mTipTimer{cJXTimer::kMilliseconds};
    uint32 mTipSeed;
    bool mbInitialised = false;
    bool mbObliteration;
};

#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Windows/cIHBWinKnob.h"

class cIHBFont;

// The knob control: it shows the frame of its image strip that stands for
// its value and takes no mouse or keyboard input of its own.
class cHBWinKnob : public cIHBWinKnob, public cHBWin
{
public:
    static constexpr uint32 kCLSID = 0xCBCBF1E0;
    static constexpr uint32 kDefaultFontStyle = 0x68963C4C;

    cHBWinKnob();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return static_cast<cHBWin*>(this); }

    bool SetKnobImage(cIHBBuffer* image) override;
    cIHBBuffer* GetKnobImage() override { return mpImage; }
    bool SetFrameCount(uint32 count) override;
    uint32 GetFrameCount() override { return mFrameCount; }
    bool SetMinValue(float value) override;
    float GetMinValue() override { return mMinimum; }
    bool SetMaxValue(float value) override;
    float GetMaxValue() override { return mMaximum; }
    bool SetValue(float value) override;
    float GetValue() override { return mValue; }
    bool SetFontStyle(uint32 style) override;
    uint32 GetFontStyle() override { return mFontStyle; }
    void SetKnobFlag(uint32 mask, bool on) override;
    bool GetKnobFlag(uint32 mask) override { return (mKnobFlags & mask) != 0; }

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;

    uint32 GetCurrentFrame() const { return mCurrentFrame; }
    // The frame for a value: 0 without a range or frames, else 1 to N - 1.
    static uint32 FrameFor(float value, float minimum, float maximum, uint32 frameCount);

protected:
    ~cHBWinKnob() override;

private:
    void RecalcCurrentFrame();
    float Clamped(float value) const;

    cJXAutoRefCount<cIHBBuffer> mpImage;
    cJXAutoRefCount<cIHBFont> mpFont;
    uint32 mFrameCount = 0;
    float mMinimum = 0.0f;
    float mMaximum = 1.0f;
    float mValue = 0.0f;
    uint32 mCurrentFrame = 0;
    uint32 mFontStyle = kDefaultFontStyle;
    uint32 mKnobFlags = 0;
    bool mbInitialized = false;
};

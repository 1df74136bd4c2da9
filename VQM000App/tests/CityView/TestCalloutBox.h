/*
 * Stands in for the game's call-out box in tests: nothing is drawn, and the setters keep their
 * arguments in public members that a test reads back. Image buffers are ignored, and visibility is
 * just a flag that Show and Hide flip.
 */
#pragma once
#include "HBFrame/Jaxell/cIHBString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMUI/cIVQMWinCalloutBox.h"

#include <array>
#include <string>
#include <utility>

// A call-out box that keeps what it was told.
class cQueryTestCalloutBox : public cUncounted<cIVQMWinCalloutBox>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    cIHBWin* AsIHBWin() override { return nullptr; }
    void SetTitle(const cIHBString& title) override { mTitle = title.ToChar(); }
    void SetText(const cIHBString& text) override { mText = text.ToChar(); }
    void SetTitleFontStyle(uint32 style) override { mTitleStyle = style; }
    void SetTextFontStyle(uint32 style) override { mTextStyle = style; }
    void SetAvoidanceRect(int32 l, int32 t, int32 r, int32 b) override { mAvoid = {l, t, r, b}; }
    void SetBackgroundImage(cIHBBuffer*, int32 marginX, int32 marginY) override
    {
        // Calls are counted, so a test can tell a background that was set again from one that was
        // set once.
        ++mBackgrounds;
        mMargins = {marginX, marginY};
    }
    void SetIconMeter(cIHBBuffer*, uint32 segments, float value) override
    {
        mMeterSegments = segments;
        mMeterValue = value;
    }
    void SetPointOfInterest(int32 x, int32 y) override { mPoint = {x, y}; }
    void Show() override { mbVisible = true; }
    void Hide() override { mbVisible = false; }
    bool IsVisible() override { return mbVisible; }

    std::string mTitle;
    std::string mText;
    uint32 mTitleStyle = 0;
    uint32 mTextStyle = 0;
    std::array<int32, 4> mAvoid{};
    int mBackgrounds = 0;
    std::pair<int32, int32> mMargins{};
    // The 99 here and the -1 below differ from zero, so a meter set to zero can be told from one
    // that was never set.
    uint32 mMeterSegments = 99;
    float mMeterValue = -1;
    std::pair<int, int> mPoint{};
    // Starts true, so a box found hidden was really told to hide.
    bool mbVisible = true;
};

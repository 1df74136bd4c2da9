/*
 * Gives tests a call-out box that draws nothing and remembers what it was told. Title, text, point
 * of interest and avoidance rectangle are kept twice: in public fields of standard types that a
 * test can compare directly, and in private engine types that the getters return by reference.
 * Visibility is not recorded; IsVisible asks the real window behind AsIHBWin, so code that shows
 * or hides that window changes the answer.
 */
#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <array>
#include <string>
#include <utility>

// A call-out box that keeps what it was told; its window is a plain one
// that only shows or hides.
class cQueryTestCalloutBox : public cUncounted<cIVQMWinCalloutBox>
{
public:
    // Refuses every interface and leaves the out pointer untouched, so a caller has to look at the
    // result before the pointer.
    bool QueryInterface(uint32, void**) override { return false; }
    cIHBWin* AsIHBWin() override { return mpWindow; }
    void SetBackgroundImage(cIHBBuffer*, int32 marginX, int32 marginY) override
    {
        // Counts each call, one with a null image too. The image itself is not kept, so no
        // reference is taken and GetBackgroundImage stays null.
        ++mBackgrounds;
        mMargins = {marginX, marginY};
    }
    cIHBBuffer* GetBackgroundImage() override { return nullptr; }
    void SetTitle(const cIHBString& title) override
    {
        mTitle = title.ToChar();
        mTitleText.Copy(title);
    }
    const cIHBString& GetTitle() override { return mTitleText; }
    void SetText(const cIHBString& text) override
    {
        mText = text.ToChar();
        mTextText.Copy(text);
    }
    const cIHBString& GetText() override { return mTextText; }
    void SetTitleFontStyle(uint32 style) override { mTitleStyle = style; }
    void SetTextFontStyle(uint32 style) override { mTextStyle = style; }
    void SetIcon(cIHBBuffer*) override {}
    cIHBBuffer* GetIcon() override { return nullptr; }
    void SetIconMeter(cIHBBuffer*, uint32 segments, float value) override
    {
        mMeterSegments = segments;
        mMeterValue = value;
    }
    void SetPointOfInterest(const cJXPoint& point) override
    {
        mPointOfInterest = point;
        mPoint = {point.x, point.y};
    }
    const cJXPoint& GetPointOfInterest() override { return mPointOfInterest; }
    void SetAvoidanceRect(const cJXRect& rect) override
    {
        mAvoidance = rect;
        mAvoid = {rect.left, rect.top, rect.right, rect.bottom};
    }
    const cJXRect& GetAvoidanceRect() override { return mAvoidance; }
    void SetConstraintRect(const cJXRect& rect) override { mConstraint = rect; }
    const cJXRect& GetConstraintRect() override { return mConstraint; }

    bool IsVisible() { return AsIHBWin() && AsIHBWin()->IsVisible(); }

    std::string mTitle;
    std::string mText;
    uint32 mTitleStyle = 0;
    uint32 mTextStyle = 0;
    std::array<int32, 4> mAvoid{};
    int mBackgrounds = 0;
    std::pair<int32, int32> mMargins{};
    // With 99 segments and a value of -1 to start with, a meter that was never set reads
    // differently from one set to zero.
    uint32 mMeterSegments = 99;
    float mMeterValue = -1;
    std::pair<int, int> mPoint{};
    // The box holds a reference to its window, so the raw pointer from AsIHBWin stays good for as
    // long as this field keeps it.
    cJXAutoRefCount<cIHBWin> mpWindow{new cHBWin(nullptr, nullptr)};

private:
    cJXString mTitleText;
    cJXString mTextText;
    cJXPoint mPointOfInterest;
    cJXRect mAvoidance;
    cJXRect mConstraint;
};

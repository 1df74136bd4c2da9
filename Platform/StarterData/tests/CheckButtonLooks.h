#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

#include <gtest/gtest.h>

// A check box or radio button of a layout shows its mark when checked only
// when it is drawn from a picture: without one it draws as a flat button,
// raised or sunken. The check box's picture is a square box whose corner is
// ink, the radio button's a ring with the windows' ground in its corners.
enum class eCheckMark
{
    kTick,
    kDot
};

inline ::testing::AssertionResult ShowsItsMark(cIHBWinBtn& button, eCheckMark mark)
{
    if (button.GetStyle() != cIHBWinBtn::BtnStyleRadioCheck)
        return ::testing::AssertionFailure() << "not a check button but style " << button.GetStyle();
    cIHBBuffer* picture = nullptr;
    if (!button.GetBuffer(picture) || !picture)
        return ::testing::AssertionFailure() << "no picture: it draws as a flat button";
    if (int32(picture->Width()) != 8 * button.GetImageW() || button.GetImageW() != button.GetImageH())
        return ::testing::AssertionFailure() << "not eight square frames";
    uint8 red = 0, green = 0, blue = 0;
    picture->ConvertNativeValueToRGB(picture->GetPixel(0, 0), red, green, blue);
    const bool ground =
        ((uint32(red) << 16) | (uint32(green) << 8) | blue) == GameDataFolder::kWindowBackgroundRGB;
    if (ground != (mark == eCheckMark::kDot))
        return ::testing::AssertionFailure() << (ground ? "a radio button's ring" : "a check box's square");
    return ::testing::AssertionSuccess();
}

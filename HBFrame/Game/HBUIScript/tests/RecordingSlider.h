#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"

// The real slider, noting the order of the range ends and the area its
// image is handed with (-1 for none).
class cRecordingWinSlider : public cHBWinSlider, public cCallNotes
{
public:
    bool SetMinimumValue(int minimum) override
    {
        Note("SetMinimumValue", minimum);
        return cHBWinSlider::SetMinimumValue(minimum);
    }
    bool SetMaximumValue(int maximum) override
    {
        Note("SetMaximumValue", maximum);
        return cHBWinSlider::SetMaximumValue(maximum);
    }
    bool SetImage(cIHBBuffer* image, const cJXRect* pieces) override
    {
        Note("SetImage", image != nullptr, pieces ? pieces->Width() : -1, pieces ? pieces->Height() : -1);
        return cHBWinSlider::SetImage(image, pieces);
    }
};

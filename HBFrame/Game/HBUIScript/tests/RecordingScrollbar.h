#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"

// The real scroll bar, noting the area its image is handed with.
class cRecordingWinScrollbar : public cHBWinScrollbar, public cCallNotes
{
public:
    bool ImageSetup(const cJXRect& pieces, cIHBBuffer* image, int unused) override
    {
        Note("ImageSetup", pieces.left, pieces.top, pieces.right, pieces.bottom, image != nullptr, unused);
        return cHBWinScrollbar::ImageSetup(pieces, image, unused);
    }
};

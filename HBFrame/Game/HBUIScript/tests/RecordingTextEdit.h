#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

// The real text editor, noting the fitting the layout asks of it.
class cRecordingWinTextEdit : public cHBWinTextEdit, public cCallNotes
{
public:
    bool ResizeWindowForExactLineHeights() override
    {
        Note("ResizeWindowForExactLineHeights", GetFlag(cIHBWin::Initialized));
        return cHBWinTextEdit::ResizeWindowForExactLineHeights();
    }
};

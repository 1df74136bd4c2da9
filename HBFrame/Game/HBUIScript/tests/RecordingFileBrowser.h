#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"

// The real file browser, noting the setters whose calls the layout tests
// look at: the browser's Init sets some of them again after the layout's
// first pass, so the first call of each is the layout's.
class cRecordingWinFileBrowser : public cHBWinFileBrowser, public cCallNotes
{
public:
    bool SetFileSort(uint32 primary, uint32 secondary) override
    {
        Note("SetFileSort", primary, secondary);
        return cHBWinFileBrowser::SetFileSort(primary, secondary);
    }
    bool SetNameFieldFont(cIHBFont* font) override
    {
        Note("SetNameFieldFont", font != nullptr);
        return cHBWinFileBrowser::SetNameFieldFont(font);
    }
    bool SetFileListLayout(uint32 first, uint32 second, uint32 third) override
    {
        Note("SetFileListLayout", first, second, third);
        return cHBWinFileBrowser::SetFileListLayout(first, second, third);
    }
    bool SetLineGrid(bool on, uint32 native) override
    {
        Note("SetLineGrid", on, native);
        return cHBWinFileBrowser::SetLineGrid(on, native);
    }
    bool SetDefaultSelection(uint32 type, const cIHBString& name, const cIHBString& extension) override
    {
        Note("SetDefaultSelection", type);
        return cHBWinFileBrowser::SetDefaultSelection(type, name, extension);
    }
};

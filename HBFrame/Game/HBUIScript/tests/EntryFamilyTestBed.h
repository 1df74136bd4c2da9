#pragma once
#include "HBFrame/Game/HBUIScript/tests/FamilyTestBed.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingScrollbar.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingSlider.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingTextEdit.h"
#include "HBFrame/Game/HBUIScript/tests/RecordingTextTicker.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>

// The family test bed with the text-entry, list, value, outline and ticker
// controls under their class IDs (noting calls where a test looks at them)
// and "main9" mapped to the default font, as the game maps it.
struct EntryFamilyTestBed : FamilyTestBed
{
    class cDirector : public cJXCOMDllDirector
    {
    public:
        cDirector()
        {
            AddCls(cIHBWinTextEdit::kCLSID, &Make<cRecordingWinTextEdit>);
            AddCls(cHBWinLineInput::kCLSID, [] { return Win(new cHBWinLineInput(true)); });
            AddCls(cHBWinListBox::kCLSID, [] { return Win(new cHBWinListBox(false)); });
            AddCls(cHBWinCombo::kCLSID, [] { return Win(new cHBWinCombo(true)); });
            AddCls(cHBWinFolders::kCLSID, &Make<cHBWinFolders>);
            AddCls(cHBWinSlider::kCLSID, &Make<cRecordingWinSlider>);
            AddCls(cHBWinScrollbar::kCLSID, &Make<cRecordingWinScrollbar>);
            AddCls(cHBWinSpinner::kCLSID, &Make<cHBWinSpinner>);
            AddCls(cHBWinOutline::kCLSID, &Make<cHBWinOutline>);
            AddCls(cIHBWinTextTicker::kCLSID, &Make<cRecordingWinTextTicker>);
        }
        uint32 GetDirectorID() const override { return 0x7E57D1B0; }

    private:
        static cIHBUnknown* Win(cIHBWin* window) { return window; }
        template <class T> static cIHBUnknown* Make() { return Win(new T); }
    };

    void SetUp() override
    {
        static const bool sAdded = []
        {
            static cDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
        FamilyTestBed::SetUp();
        controls->SetFontMapping(kDefaultFontID, cJXAutoRefCount<cIHBString>(new cJXString("main9")));
    }

    // The window of one tag of the class word with the attributes.
    template <class T> T* Tag(const std::string& classWord, const std::string& attributes)
    {
        return Build<T>("<LEGACY clsid=" + classWord + " id=1 area=(10,10,210,110) " + attributes + ">");
    }
};

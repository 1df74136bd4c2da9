#pragma once
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Tools/HBTools/cHBRealtimeDebugDisplay.h"

#include <vector>

// Every face is one shared fixed font, 8 pixels a character and 12 high, so
// that a test can see what was drawn.
class cSharedFontSystem : public cHBFontSys
{
public:
    static constexpr int kAdvance = 8;
    static constexpr int kHeight = 12;

    cIHBFont* FontAcquire(const cIHBString&, int, uint32, int, bool) override { return Lend(); }
    cIHBFont* FontAcquire(int, uint32, int, uint32, bool) override { return Lend(); }
    uint32 FontRelease(cIHBFont* font) override { return font ? font->Release() : 0; }

    cJXAutoRefCount<cFixedAdvanceFont> mFont{new cFixedAdvanceFont(kAdvance, kHeight)};

protected:
    ~cSharedFontSystem() override = default;

private:
    cIHBFont* Lend()
    {
        mFont->AddRef();
        return mFont;
    }
};

// The control test bed with the developer tools' own services: the fixed
// font system and the real-time debug display. The window library's classes
// (tree view, grid, texts, buttons) come from the class registry.
struct ToolsTestBed : ControlTestBed
{
    void SetUp() override
    {
        static const bool sWindowClassesAdded =
            (JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector()), true);
        (void)sWindowClassesAdded;
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(fonts));
        ASSERT_TRUE(framework.Start(display));
    }

    // The times the service's change message arrived, sent or delivered.
    size_t Changes(const cServerNotes& notes) const
    {
        return notes.Params(cIHBRealtimeDebugDisplay::kMsgChanged).size();
    }

    cJXAutoRefCount<cSharedFontSystem> fonts{new cSharedFontSystem};
    cJXAutoRefCount<cHBRealtimeDebugDisplay> display{new cHBRealtimeDebugDisplay};
};

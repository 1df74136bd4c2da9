// A layout built by the UI script service, drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// clicked and typed at.
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystemW32.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/RealDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/ScreenPathWindow.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ActingWin.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ModalWatchdog.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/ReadBackDriver.h"
#include "HBFrame/HBWin/HBWinSDL/cHBWinMgrW32.h"
#include "HBFrame/HBWin/cHBWinBtn.h"
#include "HBFrame/HBWin/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/cHBWinListBox.h"
#include "HBFrame/HBWin/cHBWinMsgBox.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacTools.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "Platform/Tools/tests/ScratchFolder.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr uint32 kButtonID = 0x10;
constexpr uint32 kTextID = 0x20;
constexpr uint32 kListID = 0x30;
const cJXRect kButtonTagArea{0, 0, 80, 24};
// The button fits itself to its caption: "OK" in the 8 x 10 test font, at
// the top left of the area its tag gives.
const cJXRect kFittedButtonArea{0, 0, 16, 10};
const cJXRect kTextArea{100, 40, 260, 60};
constexpr uint32 kTextRGB = 0xFF0000;
constexpr uint32 kButtonFaceRGB = 0xC0C0C0;
constexpr uint32 kBoxFaceRGB = 0x7C90FF;

constexpr const char* kLayout =
    "<LEGACY clsid=HBWinBtn id=0x10 area=(0,0,80,24) caption=\"OK\">\n"
    "<LEGACY clsid=HBWinText id=0x20 area=(100,40,260,60) caption=\"Hello\" forecolor=(255,0,0)>\n"
    "<LEGACY clsid=0x598 id=0x30 area=(300,40,400,140)>\n";

// The classes the layout names.
class cOnScreenDirector : public cJXCOMDllDirector
{
public:
    cOnScreenDirector()
    {
        AddCls(cHBWinBtn::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinBtn); });
        AddCls(cHBWinText::kCLSID, []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinText); });
        AddCls(cHBWinListBox::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBWin*>(new cHBWinListBox(false)); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1A5; }
};

class LayoutOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEnvironment.Set("XDG_CONFIG_HOME", mFolder.Path().c_str());
        if (const std::string missing = MissingRealDisplay(); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        ASSERT_EQ(MacDisplay::Initialize(), 0);
        AddDirectors();
        JXGetCOMDllDirector()->InitializeCOM(mFramework->GetCOMObject(), cJXString());
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        StartGraphics();
        StartWindows();
        ASSERT_TRUE(mFramework->GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, reinterpret_cast<void**>(&mScripts)));
        ASSERT_TRUE(mFramework.Start(mScripts));
        mScripts->Release(); // the framework holds it
    }

    void TearDown() override
    {
        mLayout = nullptr;
        if (mCanvas->IsInitialized())
        {
            mCanvas->Shutdown();
            mFramework->RemoveSystemService(mCanvas);
        }
    }

    static void AddDirectors()
    {
        static const bool sAdded = []
        {
            static cOnScreenDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(GetHBScriptCOMDirector());
            JXGetCOMDllDirector()->AddDirector(GetHBUIScriptCOMDllDirector());
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            return true;
        }();
        (void)sAdded;
    }

    // The screen path of the game in an 800 x 600 window.
    void StartGraphics()
    {
        ASSERT_TRUE(mFramework.Start(mServer2));
        ASSERT_TRUE(mFramework.Start(mServer));
        ASSERT_TRUE(mFramework.Start(mDrawSystem));
        ASSERT_TRUE(OpenScreenPathWindow(mFramework, mGraphicSystem, mDriver, mCanvas));
        mDriver->Flush();
    }

    // The window manager with a main window that notes what it is sent, and
    // the control manager with a font that fills its glyphs.
    void StartWindows()
    {
        ASSERT_TRUE(mFramework.Start(mWindows));
        ASSERT_TRUE(mFramework.Start(mControls));
        // Windows join the manager that exists when they are made.
        mMain = new cNotedWin;
        mWindows->SetMainWin(mMain);
        mFont->mbFillGlyphs = true;
        for (const int id : {ControlTestBed::kDefaultFontID, ControlTestBed::kFallbackFontID})
            mControls->SetSystemFont(id, mFont);
        mControls->SetFontMapping(ControlTestBed::kDefaultFontID,
                                  cJXAutoRefCount<cIHBString>(new cJXString("main9")));
    }

    void Present()
    {
        mDriver->mPresented = 0;
        ASSERT_TRUE(mGraphicSystem->Draw());
        ASSERT_EQ(mDriver->mPresented, 1);
    }

    void Click(int32 x, int32 y)
    {
        cHBMessage down = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, cHBMessage::kLeftButton);
        mWindows->ProcessMouseMessage(down);
        cHBMessage up = cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0);
        mWindows->ProcessMouseMessage(up);
        mWindows->OnTick(1);
    }

    ScratchFolder mFolder;
    ScopedEnvironment mEnvironment;
    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer2{new cHBMessageServer2};
    cJXAutoRefCount<cHBMessageServer> mServer{new cHBMessageServer};
    cJXAutoRefCount<cHBDrawSystem> mDrawSystem{new cHBDrawSystem};
    cJXAutoRefCount<cReadBackDriver> mDriver{new cReadBackDriver};
    cJXAutoRefCount<cHBCanvasW32> mCanvas{new cHBCanvasW32};
    cJXAutoRefCount<cHBGraphicSystemW32> mGraphicSystem{new cHBGraphicSystemW32};
    cJXAutoRefCount<cHBWinMgrW32> mWindows{new cHBWinMgrW32};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cFixedAdvanceFont> mFont{new cFixedAdvanceFont(8, 10)};
    cJXAutoRefCount<cNotedWin> mMain;
    cIHBSystemService* mScripts = nullptr;
    cJXAutoRefCount<cIHBScriptableControlSet> mLayout;
};

TEST_F(LayoutOnScreen, TheBuiltLayoutIsDrawnClickedAndCoveredByAMessageBox)
{
    cJXAutoRefCount<cIHBUIScriptService> scripts;
    ASSERT_TRUE(mScripts->QueryInterface(cIHBUIScriptService::kIID, scripts.AsPPVoidParam()));
    *reinterpret_cast<cIHBScriptableControlSet**>(mLayout.AsPPVoidParam()) =
        scripts->ExecuteScriptString(cJXString(kLayout));
    ASSERT_TRUE(mLayout);
    for (const uint32 id : {kButtonID, kTextID, kListID})
        ASSERT_NE(mMain->GetChildWindowFromID(id), nullptr) << id;

    const cJXRect button = mMain->GetChildWindowFromID(kButtonID)->GetAreaAbsolute();
    ASSERT_EQ(button, kFittedButtonArea);

    Present();
    // The face shows between the caption's glyph cells, and nowhere in the
    // rest of the tag's area.
    EXPECT_TRUE(mDriver->Shows(button, kButtonFaceRGB));
    const cJXRect& tag = kButtonTagArea;
    EXPECT_FALSE(mDriver->Shows({button.right, tag.top, tag.right, tag.bottom}, kButtonFaceRGB));
    EXPECT_FALSE(mDriver->Shows({tag.left, button.bottom, tag.right, tag.bottom}, kButtonFaceRGB));
    EXPECT_TRUE(mDriver->Shows(kTextArea, kTextRGB));
    EXPECT_FALSE(mDriver->Shows({0, 40, 100, 60}, kTextRGB));

    // Hover notices come and go with the pointer; the press is what counts.
    mMain->mMessages.clear();
    Click(button.left + button.Width() / 2, button.top + button.Height() / 2);
    std::vector<std::vector<uint64>> pressed;
    for (const std::vector<uint64>& command : mMain->Commands())
        if (command[0] != cIHBWinBtn::BtnNotifyHoverChanged)
            pressed.push_back(command);
    const std::vector<std::vector<uint64>> expected = {
        {cIHBWinBtn::BtnNotifyPressedChanged, kButtonID, 1},
        {cIHBWinBtn::BtnNotifyPressedChanged, kButtonID, 0},
        {cIHBWinBtn::BtnNotifyOnChanged, kButtonID, 1},
        {cIHBWinBtn::BtnNotifyActivated, kButtonID, 1},
    };
    EXPECT_EQ(pressed, expected);

    // The box is drawn and answered from inside its modal loop.
    bool boxDrawn = false;
    auto* actor = new cActingWin;
    actor->SetArea(0, 0, 1, 1);
    ASSERT_TRUE(mMain->ChildAdd(actor));
    actor->act = [&]
    {
        cIHBWin* box = mMain->GetChildWindowFromID(cHBWinMsgBox::kMsgBoxID);
        ASSERT_NE(box, nullptr);
        Present();
        const cJXRect area = box->GetAreaAbsolute();
        boxDrawn = !area.IsEmpty() && mDriver->Shows(area, kBoxFaceRGB);
        cHBMessage enter{cHBMessage::KeyDown, 13, 0, 0};
        mWindows->ProcessKeyboardMessage(enter);
    };
    mWindows->PostMessageToTarget(actor, cActingWin::kAct, 0, 0, 0);
    ModalWatchdog watchdog;
    EXPECT_EQ(mWindows->HBMsgBox(cJXString("Saved."), cJXString("Done"), 0, false, 0),
              int64(cHBWinMsgBox::kOK));
    EXPECT_TRUE(boxDrawn);
}
} // namespace

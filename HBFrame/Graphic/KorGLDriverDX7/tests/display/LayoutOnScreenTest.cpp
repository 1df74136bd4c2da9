// A layout built by the UI script service, drawn by the window manager into
// the screen buffer and presented through OpenGL on a real display, then
// clicked and typed at.
#include "HBFrame/Game/HBScript/cHBScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControlSet.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/display/WindowsOnScreen.h"
#include "HBFrame/HBWin/cHBWinBtn.h"
#include "HBFrame/HBWin/cHBWinListBox.h"
#include "HBFrame/HBWin/cHBWinMsgBox.h"
#include "HBFrame/HBWin/cHBWinText.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "Platform/Tools/MacTools.h"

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
// A modal loop that has not ended by then never will.
constexpr uint32 kModalTimeoutMs = 10000;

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

// A window that runs an action when it is sent its message: the way into a
// modal loop that is running.
class cActingWin : public cHBWin
{
public:
    static constexpr uint32 kAct = 0x7300;

    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType == kAct && act)
            act();
        return cHBWin::DoMessage(message);
    }

    std::function<void()> act;

protected:
    ~cActingWin() override = default;
};

// Ends a modal loop that runs too long by asking the game to quit.
class ModalWatchdog
{
public:
    ModalWatchdog() : mTimer(SDL_AddTimer(kModalTimeoutMs, &Expire, nullptr)) {}
    ~ModalWatchdog() { SDL_RemoveTimer(mTimer); }
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    static Uint32 Expire(Uint32, void*)
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
    }

    SDL_TimerID mTimer;
};

class LayoutOnScreen : public WindowsOnScreen
{
protected:
    void SetUp() override
    {
        WindowsOnScreen::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(mFramework->GetCOMObject()->GetClassObject(
            cHBUIScriptService::kCLSID, cIHBSystemService::kIID, reinterpret_cast<void**>(&mScripts)));
        ASSERT_TRUE(mFramework.Start(mScripts));
        mScripts->Release(); // the framework holds it
    }

    void TearDown() override
    {
        mLayout = nullptr;
        WindowsOnScreen::TearDown();
    }

    void AddDirectors() override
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

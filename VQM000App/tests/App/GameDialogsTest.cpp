/*
 * Runs the game's confirmation, notification and scripted dialogs through the nVQMUI functions
 * without a real screen or player. The fixture starts a message server, a window manager and a
 * fake layout source, then installs its own dialog provider. When a dialog runs its modal loop,
 * the window manager's mOnTurn hook records what is shown and posts a click on the control named
 * by clicked. Tests set clicked beforehand, and read shown, focused, captions and the requested
 * layouts afterwards.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMUI/Dialogs/VQMDialogs.h"
#include "VQMUI/Dialogs/cVQMGameDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using d = cVQMGameDialogs;

// The dialogs' layouts: a 200 x 100 window, general or plain, with a child
// for each text and button the game looks for.
class cDialogLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // Only the instance part of the key is kept, which is enough to tell which layout a dialog
        // asked for.
        mAsked.push_back(key.instance);
        // Dialogs must work with either window class, so a test can switch between them before
        // opening one.
        cJXAutoRefCount<cIHBWin> window(mbGeneral ? static_cast<cIHBWin*>(new cHBWinGen) : new cHBWin);
        window->SetID(id);
        window->SetArea(0, 0, 200, 100);
        parent->ChildAdd(window);
        for (uint32 child : {d::kConfirmationTitle, d::kConfirmationText, d::kYesButton, d::kNoButton,
                             d::kNotificationTitle, d::kNotificationText})
        {
            cJXAutoRefCount<cHBWin> control(new cHBWin);
            control->SetID(child);
            window->ChildAdd(control);
        }
        // The query gives the caller a reference of its own, while the local one ends here.
        return window->QueryInterface(iid, out);
    }

    std::vector<uint32> mAsked;
    bool mbGeneral = true;
};

class cPopupsOff : public cNullVQMApp
{
public:
    // Stands for a game whose pop-ups are turned off; it takes effect once WL::spVQM points to it.
    bool GetPopupDialogsEnabled() const override { return false; }
};

// The game's dialogs over a 640 x 480 main window; the player answers each
// by clicking a control, and the test sees the dialog as it was shown.
struct GameDialogs : ::testing::Test
{
    GameDialogs()
    {
        framework.Start(messages);
        framework.Start(windows);
        framework.Start(layouts);
        // The main window belongs to the window manager, so it can be sized only after that has
        // started. The expected dialog position depends on this size.
        windows->GetMainWindow()->SetArea(0, 0, 640, 480);
        windows->mOnTurn = [this](cIHBWin& dialog, int turn)
        {
            // The hook is called on every turn of the modal loop; acting on the first alone sends
            // a single click.
            if (turn != 0)
                return;
            // Everything is recorded before the click, because the click ends the dialog.
            shown = {dialog.GetL(), dialog.GetT(), dialog.GetR(), dialog.GetB()};
            cIHBWin* focus = windows->HBGetFocus();
            focused = focus ? focus->GetID() : 0;
            // Three captions are appended for each dialog, so after several dialogs indices 0 to 2
            // still belong to the first.
            for (uint32 id : {d::kConfirmationTitle, d::kConfirmationText, d::kYesButton})
                captions.emplace_back(dialog.GetChildWindowFromIDRecursive(id)->GetCaption().ToChar());
            // A command message as a button would send it. The ID need not belong to an existing
            // child, which lets tests click controls the layout does not have.
            cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, clicked, 1};
            dialog.DoMessage(command);
        };
        nVQMUI::SetDialogProvider(&dialogs);
    }
    ~GameDialogs() override
    {
        // The provider is a global pointer to a member of this fixture, so it must be cleared
        // before the member is destroyed.
        nVQMUI::SetDialogProvider(nullptr);
        // Clears the application pointer that a test may have set to a local object of its own.
        WL::spVQM = nullptr;
    }
    bool Confirm()
    {
        const cJXString yes("Sure");
        return nVQMUI::GenericConfirmationDialog(cJXString("Quit?"), cJXString("Really quit?"), &yes,
                                                 nullptr);
    }

    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> messages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> windows{new cModalWinMgr};
    cJXAutoRefCount<cDialogLayouts> layouts{new cDialogLayouts};
    cVQMGameDialogs dialogs;
    uint32 clicked = d::kYesButton;
    cJXRect shown;
    uint32 focused = 0;
    std::vector<std::string> captions;
};
} // namespace

TEST_F(GameDialogs, AConfirmationIsYesOnlyByItsYesButton)
{
    const struct
    {
        bool general;
        uint32 clicked;
        bool answer;
    } cases[] = {
        {true, d::kYesButton, true},  {true, d::kNoButton, false},  {true, 0x1234, false},
        {false, d::kYesButton, true}, {false, d::kNoButton, false},
    };
    for (const auto& entry : cases)
    {
        layouts->mbGeneral = entry.general;
        clicked = entry.clicked;
        EXPECT_EQ(Confirm(), entry.answer) << entry.general << " " << std::hex << entry.clicked;
    }
    EXPECT_EQ(layouts->mAsked, std::vector<uint32>(std::size(cases), d::kConfirmationLayout));
    // Centred across and a third of the way down, with the texts set.
    EXPECT_EQ(shown, (cJXRect{220, 126, 420, 226}));
    EXPECT_EQ(captions[0], "Quit?");
    EXPECT_EQ(captions[1], "Really quit?");
    EXPECT_EQ(captions[2], "Sure");
    // Each dialog is gone once answered.
    EXPECT_EQ(windows->GetMainWindow()->GetChildWindowFromID(d::kConfirmationID), nullptr);
}

TEST_F(GameDialogs, WithPopUpsOffNothingShowsAndTheAnswerIsNo)
{
    cPopupsOff app;
    WL::spVQM = &app;
    EXPECT_FALSE(Confirm());
    nVQMUI::GenericNotificationDialog(cJXString("Note"), cJXString("Text"));
    EXPECT_EQ(nVQMUI::DoScriptedModalDialog(0x1234, 0x5678), 0u);
    // No layout was even requested, so the dialogs are turned away before any window is made.
    EXPECT_TRUE(layouts->mAsked.empty());
}

TEST_F(GameDialogs, AScriptedDialogEndsWithTheControlThatClosedIt)
{
    clicked = 0x4321;
    // The first argument picks the layout, as the recorded list shows; the return value is the ID
    // of the clicked control.
    EXPECT_EQ(nVQMUI::DoScriptedModalDialog(0x1234, 0x5678), 0x4321u);
    clicked = d::kYesButton;
    nVQMUI::GenericNotificationDialog(cJXString("Note"), cJXString("Text"));
    EXPECT_EQ(layouts->mAsked, (std::vector<uint32>{0x1234, d::kNotificationLayout}));
}

// Return presses the focused button: the notice's OK and the question's yes
// take the keys while they show; a scripted dialog keeps them itself. The
// focus goes back afterwards.
TEST_F(GameDialogs, TheButtonThatGoesOnHasTheKeys)
{
    cJXAutoRefCount<cHBWin> before(new cHBWin);
    before->SetID(0x7777);
    windows->GetMainWindow()->ChildAdd(before);
    // Gives the focus a known owner, so that its return after each dialog can be checked.
    windows->HBSetFocus(before);
    const struct
    {
        const char* dialog;
        void (*run)(GameDialogs&);
        uint32 focused;
    } cases[] = {
        {"notification",
         [](GameDialogs&) { nVQMUI::GenericNotificationDialog(cJXString("Note"), cJXString("Text")); },
         d::kYesButton},
        {"confirmation", [](GameDialogs& test) { test.Confirm(); }, d::kYesButton},
        {"scripted", [](GameDialogs&) { nVQMUI::DoScriptedModalDialog(0x1234, 0x5678); }, 0x5678},
    };
    for (const auto& entry : cases)
    {
        // Reset for each case, so that an ID left by the previous dialog cannot satisfy the check.
        focused = 0;
        entry.run(*this);
        EXPECT_EQ(focused, entry.focused) << entry.dialog;
        EXPECT_EQ(windows->HBGetFocus(), static_cast<cIHBWin*>(before)) << entry.dialog;
    }
}

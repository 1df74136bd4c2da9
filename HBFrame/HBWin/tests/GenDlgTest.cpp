/*
 * Tests the general dialog: the controls it creates, the commands it passes to a callback, its
 * background styles, dragging and its behaviour without the control manager. The fixture collects
 * the callback's commands in a vector, and Make or Show supplies the dialog. Some tests replace
 * the button and text edit classes through a director that stays attached once added, so global
 * flags decide whether it makes anything, and TearDown clears them.
 */
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGenDlg.h"
#include "HBFrame/HBWin/Graphs/cIHBBarGraph.h"
#include "HBFrame/HBWin/Graphs/cIHBLineGraph.h"
#include "HBFrame/HBWin/Graphs/cIHBScatterGraph.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A button class a game put in the class registry whose windows never
// initialise; the count says how many were destroyed.
bool gGenDlgRefusingButtons = false;
// Not cleared by TearDown, so a test that reads it sets it to zero first.
int gGenDlgButtonsDestroyed = 0;
// Makes the registry supply cFakeTextEdit, unless gGenDlgMakesRealEditors is set, which is tested
// first.
bool gGenDlgMakesEditors = false;

class cGenDlgRefusingButton : public cHBWinBtn
{
public:
    // A failing Init is what keeps the window from joining the dialog.
    bool Init() override { return false; }

protected:
    ~cGenDlgRefusingButton() override { ++gGenDlgButtonsDestroyed; }
};

// Declines while its flag is off, so that the attached director leaves the buttons of the other
// tests alone.
bool MakeGenDlgRefusingButton(uint32 iid, void** out)
{
    if (!gGenDlgRefusingButtons)
        return false;
    // The local reference ends with the function. After a successful query the caller's reference
    // keeps the button alive; after a failed one the button is destroyed here.
    cJXAutoRefCount<cGenDlgRefusingButton> button(new cGenDlgRefusingButton);
    return button->QueryInterface(iid, out);
}

bool gGenDlgMakesRealEditors = false;

// The real editor wins over the fake one, and with both flags off the class cannot be made here.
bool MakeGenDlgEditor(uint32 iid, void** out)
{
    if (gGenDlgMakesRealEditors)
    {
        cJXAutoRefCount<cHBWinTextEdit> editor(new cHBWinTextEdit);
        return editor->QueryInterface(iid, out);
    }
    if (!gGenDlgMakesEditors)
        return false;
    cJXAutoRefCount<cFakeTextEdit> editor(new cFakeTextEdit);
    return editor->QueryInterface(iid, out);
}

class cGenDlgTestDirector : public cJXCOMDllDirector
{
public:
    // Check boxes are covered by the button entry too: the refusal test counts one destroyed
    // button for AddBtn and one for AddCheck.
    cGenDlgTestDirector()
    {
        AddCls(cHBWinBtn::kCLSID, &MakeGenDlgRefusingButton);
        AddCls(cIHBWinTextEdit::kCLSID, &MakeGenDlgEditor);
    }
    uint32 GetDirectorID() const override { return 0x7E57D160; }
};

using GenDlgCommands = std::vector<std::pair<unsigned, unsigned>>;

// The data pointer is the vector given to SetCommandCallback, which must outlive the dialog's
// calls.
void NoteGenDlgCommand(unsigned command, unsigned param, void* data)
{
    static_cast<GenDlgCommands*>(data)->emplace_back(command, param);
}

// Dialogs at (100, 100, 300, 200) in the main window, whose commands are
// noted.
struct GenDialog : ControlTestBed
{
    void TearDown() override
    {
        // The flags are global and the director stays attached after a test, so a flag left on
        // would change the controls of the next one.
        gGenDlgRefusingButtons = false;
        gGenDlgMakesEditors = false;
        gGenDlgMakesRealEditors = false;
        ControlTestBed::TearDown();
    }
    // The director is static because its address stays registered after the test that added it.
    // The second static keeps it from being added twice.
    static void UseTestClasses()
    {
        static cGenDlgTestDirector director;
        static bool attached = false;
        if (!attached)
            JXGetCOMDllDirector()->AddDirector(&director);
        attached = true;
    }
    // Sets the area and the callback but does not add the dialog, so a test can still set a
    // background or expect the adding to fail.
    cHBWinGenDlg* Make(cIHBWinGenDlg::tWindowBackgroundStyle style)
    {
        auto* dialog = new cHBWinGenDlg(style);
        dialog->SetArea(100, 100, 300, 200);
        dialog->SetCommandCallback(&NoteGenDlgCommand, &commands);
        return dialog;
    }
    // Adds the dialog to the main window and expects that to succeed, so it suits only styles that
    // can initialise.
    cHBWinGenDlg* Show(cIHBWinGenDlg::tWindowBackgroundStyle style = cIHBWinGenDlg::kStyleFlatFill)
    {
        cHBWinGenDlg* dialog = Make(style);
        EXPECT_TRUE(main->ChildAdd(dialog));
        return dialog;
    }
    // A press and a release at (2, 2) in the window's own coordinates, which together activate a
    // button.
    static void Click(cIHBWin* window)
    {
        for (uint32 type : {cHBMessage::MouseDownL, cHBMessage::MouseUpL})
        {
            cHBMessage message = cHBMessage::Mouse(type, 2, 2, 0);
            window->DoMessage(message);
        }
    }
    // Only the size and the colour type are set; no pixels are filled in.
    cJXAutoRefCount<cIHBBuffer> Image(uint32 width, uint32 height)
    {
        cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
        image->Init(width, height, graphics->GetScreenColorType());
        return image;
    }

    GenDlgCommands commands;
};

TEST_F(GenDialog, ButtonsReportTheirOwnIDsAndCheckBoxesNever)
{
    cHBWinGenDlg* dialog = Show();
    cIHBWin* first = dialog->AddBtn({10, 10, 60, 30}, cJXString("OK"));
    cIHBWin* second = dialog->AddBtn({70, 10, 120, 30}, cJXString("Cancel"));
    cIHBWin* check = dialog->AddCheck({10, 40, 60, 60}, cJXString("Again"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_NE(first->GetID(), 0u);
    EXPECT_NE(second->GetID(), 0u);
    EXPECT_NE(first->GetID(), second->GetID());
    // A check box keeps ID 0, which no push button has, so the two cannot be confused.
    EXPECT_EQ(check->GetID(), 0u);

    Click(second);
    Click(check);
    Deliver();
    GenDlgCommands activations;
    // Other notifications may be noted as well, so only the activations are compared. The click on
    // the check box must add none.
    for (const auto& command : commands)
        if (command.first == cIHBWinBtn::BtnNotifyActivated)
            activations.push_back(command);
    EXPECT_EQ(activations, (GenDlgCommands{{cIHBWinBtn::BtnNotifyActivated, second->GetID()}}));

    commands.clear();
    // An activation is passed on only if its ID belongs to a child of the dialog.
    cHBMessage stranger{cHBMessage::Command, cIHBWinBtn::BtnNotifyActivated, 0x5EED, 0};
    dialog->DoMessage(stranger);
    EXPECT_TRUE(commands.empty()) << "no child has that ID";
}

TEST_F(GenDialog, OtherCommandsReachTheCallbackUnchanged)
{
    cHBWinGenDlg* dialog = Show();
    // The second pair carries 0x5EED, which is no child's ID, and still gets through: the check on
    // IDs does not apply to these commands.
    const GenDlgCommands sent{{0x1234, 0}, {0xE8711255, 0x5EED}, {0xA871112F, 0xFFFFFFFF}};
    for (const auto& [command, param] : sent)
    {
        cHBMessage message{cHBMessage::Command, command, param, 0};
        dialog->DoMessage(message);
    }
    EXPECT_EQ(commands, sent);
}

TEST_F(GenDialog, OnlyTheFlatFillStyleInitialisesWithoutABitmap)
{
    const struct
    {
        cIHBWinGenDlg::tWindowBackgroundStyle style;
        bool systemBitmap;
        bool ownBitmap;
        bool initialises;
    } cases[] = {
        {cIHBWinGenDlg::kStyleFlatFill, false, false, true},
        {cIHBWinGenDlg::kStyleEdgeWithTitle, false, false, false},
        {cIHBWinGenDlg::kStyleStretched, true, false, false},
        {cIHBWinGenDlg::kStyleEdgeWithTitle, true, false, true},
        {cIHBWinGenDlg::kStyleStretched, false, true, true},
    };
    for (const auto& each : cases)
    {
        // The null matters: it removes the bitmap that an earlier case may have left in the
        // control manager.
        controls->SetSystemBMP(cHBWinGenDlg::kDefaultBackgroundID,
                               each.systemBitmap ? Image(72, 72) : nullptr);
        cHBWinGenDlg* dialog = Make(each.style);
        // The background has to be there before ChildAdd, because that call initialises the dialog
        // and reports the result.
        if (each.ownBitmap)
            dialog->SetBackground(Image(8, 8));
        EXPECT_EQ(main->ChildAdd(dialog), each.initialises) << "style " << each.style;
    }
}

TEST_F(GenDialog, TheEdgeStyleTakesTheSystemBitmapAndItsBorders)
{
    controls->SetSystemBMP(cHBWinGenDlg::kDefaultBackgroundID, Image(72, 72));
    cHBWinGenDlg* dialog = Show(cIHBWinGenDlg::kStyleEdgeWithTitle);
    // The borders are in the order left, top, right, bottom; the top one is the widest at 23
    // pixels.
    EXPECT_EQ(dialog->GetBorderWidths(), (cJXRect{6, 23, 6, 8}));
    EXPECT_NE(dialog->GetPrivateBuffer(), nullptr);
}

// An adder whose control cannot join the dialog destroys it and answers null,
// so no control is left without an owner.
TEST_F(GenDialog, AControlThatCannotJoinIsDestroyedAndAnswersNull)
{
    UseTestClasses();
    gGenDlgRefusingButtons = true;
    gGenDlgButtonsDestroyed = 0;
    cHBWinGenDlg* dialog = Show();
    EXPECT_EQ(dialog->AddBtn({0, 0, 10, 10}, cJXString("OK")), nullptr);
    EXPECT_EQ(dialog->AddCheck({0, 0, 10, 10}, cJXString("On")), nullptr);
    // One from AddBtn and one from AddCheck. Together with the child count of zero this shows that
    // neither control was kept.
    EXPECT_EQ(gGenDlgButtonsDestroyed, 2);
    EXPECT_EQ(dialog->GetChildCount(), 0u);
}

TEST_F(GenDialog, TheTextEditComesOnlyFromTheClassRegistry)
{
    cHBWinGenDlg* dialog = Show();
    // Holds even if an earlier test attached the director, since both editor flags are off at this
    // point.
    EXPECT_EQ(dialog->AddTextEdit({0, 0, 100, 20}, cJXString("cheat")), nullptr);

    UseTestClasses();
    gGenDlgMakesEditors = true;
    // The colour is set before the editor is added. The parts 1, 2, 3 come back packed with a full
    // alpha byte as 0xFF010203.
    controls->SetDefaultColor(cHBWinGenDlg::kControlFillColorID, 1, 2, 3);
    cIHBWin* window = dialog->AddTextEdit({0, 0, 100, 20}, cJXString("cheat"));
    ASSERT_NE(window, nullptr);
    auto* edit = dynamic_cast<cFakeTextEdit*>(window);
    ASSERT_NE(edit, nullptr);
    EXPECT_STREQ(edit->mText.ToChar(), "cheat");
    // The conversion operator is called by name so that the comparison is between plain pointers.
    EXPECT_EQ(edit->GetFont(), font.operator cFixedAdvanceFont*());
    EXPECT_EQ(edit->GetFillColor(), 0xFF010203u);
    EXPECT_EQ(window->GetID(), 0u);
}

TEST_F(GenDialog, TheRealEditorShowsTheTextItIsGiven)
{
    cHBWinGenDlg* dialog = Show();
    UseTestClasses();
    gGenDlgMakesRealEditors = true;
    cIHBWin* window = dialog->AddTextEdit({0, 0, 100, 20}, cJXString("cheat"));
    ASSERT_NE(window, nullptr);
    cJXAutoRefCount<cIHBWinTextEdit> edit;
    // The adder returns a plain window, so the text interface has to be queried; the holder
    // releases that reference at the end of the test.
    ASSERT_TRUE(window->QueryInterface(cIHBWinTextEdit::kIID, edit.AsPPVoidParam()));
    EXPECT_STREQ(edit->GetText().Data(), "cheat");
    EXPECT_EQ(edit->GetLineCount(), 1u);
    EXPECT_EQ(edit->GetFont(), font.operator cFixedAdvanceFont*());
}

TEST_F(GenDialog, TextsLieBehindTheControlsTheyLabel)
{
    cHBWinGenDlg* dialog = Show();
    cIHBWin* button = dialog->AddBtn({0, 0, 50, 20}, cJXString("Go"));
    cIHBWin* text = dialog->AddText({0, 0, 100, 20}, cJXString("Label"), 0, true);
    ASSERT_NE(text, nullptr);
    // The dialog's corner is at (100, 100), so this point is (5, 5) inside it, where button and
    // label overlap. The button wins although the label was added later. The next point is at x
    // 70, past the button's right edge of 50, and finds the label.
    EXPECT_EQ(dialog->GetChildWindowFromPoint(105, 105), button);
    EXPECT_EQ(dialog->GetChildWindowFromPoint(170, 110), text);
    // A label that could be raised might come to cover the control in front of it.
    EXPECT_FALSE(text->GetFlag(cIHBWin::Raisable));
}

// Drawn through a blending draw context, the flat fill still shows: its
// packed colour is made opaque.
TEST_F(GenDialog, TheFlatFillIsOpaqueThroughABlendingDrawContext)
{
    graphics->DrawThroughContext();
    cHBWinGenDlg* dialog = Show();
    dialog->SetFlag(cIHBWin::AlphaBlend, true);
    dialog->SetFillColorRGB(0x3366CC);
    main->SetBufferToDrawToRecursive();
    main->Plot();
    EXPECT_EQ(graphics->ScreenRGB(100, 100), 0x3366CCu);
    // The last pixel inside the dialog, as its right and bottom edges of 300 and 200 are
    // exclusive.
    EXPECT_EQ(graphics->ScreenRGB(299, 199), 0x3366CCu);
}

TEST_F(GenDialog, AMoveableDialogFollowsADragAndAFixedOnePassesMovesOn)
{
    cHBWinGenDlg* dialog = Show();
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 5, 5, 0);
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 15, 25, 0);
    cHBMessage release = cHBMessage::Mouse(cHBMessage::MouseUpL, 15, 25, 0);
    for (cHBMessage* message : {&press, &move, &release})
        dialog->DoMessage(*message);
    // The pointer moves from (5, 5) to (15, 25), so the dialog shifts by 10 and 20 and keeps its
    // size. The release carries the same point as the move and must not shift it again.
    EXPECT_EQ(dialog->GetArea(), (cJXRect{110, 120, 310, 220}));

    cHBWinGenDlg* fixed = Make(cIHBWinGenDlg::kStyleFlatFill);
    fixed->SetFlag(cIHBWin::Moveable, false);
    ASSERT_TRUE(parent->ChildAdd(fixed));
    // Set after the dialog has joined the parent, so the shift expected below starts from (10,
    // 20): 10 + 3 = 13 and 20 + 4 = 24.
    fixed->SetArea(10, 20, 60, 70);
    parent->mMessages.clear();
    cHBMessage passed = cHBMessage::Mouse(cHBMessage::MouseMove, 3, 4, 0);
    fixed->DoMessage(passed);
    ASSERT_FALSE(parent->mMessages.empty());
    EXPECT_EQ(parent->mMessages.back().mType, uint32(cHBMessage::MouseMove));
    EXPECT_EQ(parent->mMessages.back().MouseX(), 13);
    EXPECT_EQ(parent->mMessages.back().MouseY(), 24);
    EXPECT_EQ(fixed->GetArea(), (cJXRect{10, 20, 60, 70}));
}

// Without the control manager the dialog still needs a background of its
// own for the bitmap styles, and comes up as a window when it has one.
TEST_F(GenDialog, WithoutTheControlManagerOnlyItsOwnBackgroundCounts)
{
    // The manager is removed and the remembered services are dropped before any dialog is made, so
    // both dialogs start without it.
    framework->RemoveSystemService(controls);
    JX::ForgetServices();
    cHBWinGenDlg* edged = Make(cIHBWinGenDlg::kStyleEdgeWithTitle);
    EXPECT_FALSE(main->ChildAdd(edged));
    cHBWinGenDlg* stretched = Make(cIHBWinGenDlg::kStyleStretched);
    stretched->SetBackground(Image(8, 8));
    ASSERT_TRUE(main->ChildAdd(stretched));
    EXPECT_TRUE(stretched->GetFlag(cIHBWin::Initialized));
    // The dialog itself works without the manager, but its controls do not: the adder answers
    // null.
    EXPECT_EQ(stretched->AddBtn({0, 0, 10, 10}, cJXString("OK")), nullptr);
}
} // namespace

TEST_F(GenDialog, GraphsAreMadePlacedAndAdded)
{
    cHBWinGenDlg* dialog = Show();
    // The adders run in order while the table is filled, so all three graphs are in the dialog
    // before the loop starts, and index 1 is the bar graph.
    const struct
    {
        cIHBWin* window;
        uint32 iid;
    } graphs[] = {
        {dialog->AddLineGraph({0, 0, 100, 50}), cIHBLineGraph::kIID},
        {dialog->AddBarGraph({0, 50, 100, 100}), cIHBBarGraph::kIID},
        {dialog->AddScatterGraph({100, 0, 200, 100}), cIHBScatterGraph::kIID},
    };
    for (const auto& graph : graphs)
    {
        ASSERT_NE(graph.window, nullptr);
        // One holder of the base type serves all three interface IDs, because only the success of
        // the query matters. It gives its reference back at the end of each turn.
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_TRUE(graph.window->QueryInterface(graph.iid, face.AsPPVoidParam())) << std::hex << graph.iid;
        EXPECT_TRUE(graph.window->GetFlag(cIHBWin::PBuff)) << "initialised with a buffer of its own";
        EXPECT_EQ(graph.window->GetParentWin(), static_cast<cIHBWin*>(dialog));
    }
    EXPECT_EQ(graphs[1].window->GetArea(), (cJXRect{0, 50, 100, 100}));
    EXPECT_EQ(dialog->GetChildCount(), 3u);
}

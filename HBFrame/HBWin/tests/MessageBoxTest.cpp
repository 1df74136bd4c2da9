/*
 * Makes message boxes from a message, a title and the number of a button set, and checks their
 * layout, captions and dragging. A box lays itself out when it is added to the main window, so an
 * unknown button set shows as a failed ChildAdd. The tests then read the finished box through its
 * text controls and buttons, or call its mouse handlers directly.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct MessageBox : ControlTestBed
{
    // A box made and added to the main window, which lays it out.
    cHBWinMsgBox* Show(const std::string& message, const std::string& title, unsigned set,
                       bool expectInit = true)
    {
        auto* box = new cHBWinMsgBox;
        box->CreateDlg(cJXString(message.c_str()), cJXString(title.c_str()), set);
        EXPECT_EQ(main->ChildAdd(box), expectInit);
        return box;
    }

    // The captions of the box's buttons, left to right.
    static std::vector<std::string> Captions(cHBWinMsgBox* box)
    {
        // The left edge comes first in the pair, so sorting puts the buttons in their order on
        // screen, whatever order the children are enumerated in.
        std::vector<std::pair<int32, std::string>> placed;
        box->EnumChildren(
            cIHBWinBtn::kIID,
            [](cIHBWin*, uint32, void* child, void* data)
            {
                // The void pointer stands for the interface asked for by kIID, so it has to be
                // cast to exactly that type.
                auto* button = static_cast<cIHBWinBtn*>(child);
                static_cast<decltype(placed)*>(data)->emplace_back(button->AsIHBWin()->GetL(),
                                                                   button->GetCaption().ToChar());
                return true;
            },
            &placed);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> captions;
        for (const auto& [left, caption] : placed)
            captions.push_back(caption);
        return captions;
    }
};
} // namespace

TEST_F(MessageBox, SetZeroWithoutTitleShowsOneOKButtonAndTheMessageAtTheMargin)
{
    cHBWinMsgBox* box = Show("Saved.", "", 0);
    // An empty title makes no title control, so the message starts at the 8-pixel margin and not
    // below a title.
    EXPECT_EQ(box->GetTitleText(), nullptr);
    ASSERT_NE(box->GetMessageText(), nullptr);
    const cJXRect& message = box->GetMessageText()->AsIHBWin()->GetArea();
    EXPECT_EQ(message.left, 8);
    EXPECT_EQ(message.top, 8);
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"OK"}));
    // A lone button serves as both the default and the cancel button.
    EXPECT_EQ(box->GetDefaultButton(), box->GetCancelButton());
    EXPECT_EQ(box->GetID(), cHBWinMsgBox::kMsgBoxID);
    // Centred in the 640 x 480 main window.
    EXPECT_EQ(box->GetL(), (640 - box->GetW()) / 2);
    EXPECT_EQ(box->GetT(), (480 - box->GetH()) / 2);
}

TEST_F(MessageBox, ALongMessageWidensInSteps)
{
    cHBWinMsgBox* box = Show(std::string(300, 'x'), "", 1);
    // The message is laid out at width w, then placed 8 pixels in from both
    // edges of a box w + 8 wide.
    const int32 width = box->GetW() - 8;
    // Widths start at 208 and grow by 16 until twice the text's height is less than the width. The
    // text is laid out again at the final width, where that holds, and one step back, where it
    // must not, which proves that the box stopped at the first width that fits.
    EXPECT_GT(width, 208);
    EXPECT_EQ((width - 208) % 16, 0);
    cIHBWinText* message = box->GetMessageText();
    message->AsIHBWin()->SetW(width);
    message->FitWindowToText(false, false);
    EXPECT_LT(2 * message->AsIHBWin()->GetH(), width);
    message->AsIHBWin()->SetW(width - 16);
    message->FitWindowToText(false, false);
    EXPECT_GE(2 * message->AsIHBWin()->GetH(), width - 16);
}

TEST_F(MessageBox, AWideTitleWidensTheBox)
{
    cHBWinMsgBox* box = Show("Hi", std::string(40, 'T'), 0);
    ASSERT_NE(box->GetTitleText(), nullptr);
    // Forty glyphs of 8 pixels need 320, and the margins bring the box to at least 344. The short
    // message would not ask for that much.
    EXPECT_GE(box->GetW(), 40 * 8 + 16 + 8);
    const cJXRect& title = box->GetTitleText()->AsIHBWin()->GetArea();
    EXPECT_EQ(title.left, 8);
    EXPECT_EQ(title.top, 8);
    EXPECT_EQ(box->GetMessageText()->AsIHBWin()->GetT(), title.bottom + 8);
}

TEST_F(MessageBox, ButtonSetsReadTheirFallbacksOrTheDefaultTextsAndUnknownSetsFail)
{
    // The position in this table is the set number, 0 to 5; 6 is the first unknown one.
    const std::vector<std::vector<std::string>> expected = {
        {"OK"},        {"OK", "Cancel"},        {"Retry", "Cancel"},
        {"Yes", "No"}, {"Yes", "No", "Cancel"}, {"Abort", "Retry", "Ignore"},
    };
    for (unsigned set = 0; set < expected.size(); ++set)
        EXPECT_EQ(Captions(Show("Sure?", "", set)), expected[set]) << set;

    cJXAutoRefCount<cJXString> yes(new cJXString("Aye"));
    // A button's ID is also the key of its default text. "Yes" is replaced this way, while "No"
    // has no text set and keeps its fallback.
    controls->SetDefaultText(int(cHBWinMsgBox::kYes), yes);
    cHBWinMsgBox* box = Show("Sure?", "", 3);
    EXPECT_EQ(Captions(box), (std::vector<std::string>{"Aye", "No"}));
    EXPECT_EQ(box->GetDefaultButton()->AsIHBWin()->GetID(), cHBWinMsgBox::kYes);
    EXPECT_EQ(box->GetCancelButton()->AsIHBWin()->GetID(), cHBWinMsgBox::kNo);

    Show("Sure?", "", 6, false);
}

TEST_F(MessageBox, DraggingMovesTheBoxWhileThePressLasts)
{
    cHBWinMsgBox* box = Show("Drag me", "", 0);
    const cJXRect before = box->GetArea();
    // The press at (5, 5) fixes the grip, so a move to (15, 8) shifts the box by 10 and 3. The
    // press also takes the capture, and the release gives it back.
    EXPECT_TRUE(box->HBOnMouseDownL(5, 5, 0));
    EXPECT_EQ(windows->HBGetCapture(), static_cast<cIHBWin*>(box));
    EXPECT_TRUE(box->HBOnMouseMove(15, 8, 0));
    EXPECT_EQ(box->GetL(), before.left + 10);
    EXPECT_EQ(box->GetT(), before.top + 3);
    EXPECT_TRUE(box->HBOnMouseUpL(15, 8, 0));
    EXPECT_EQ(windows->HBGetCapture(), nullptr);
    // With no press left to end, the release is not handled, and the move after it leaves the box
    // where it is.
    EXPECT_FALSE(box->HBOnMouseUpL(15, 8, 0));
    box->HBOnMouseMove(30, 30, 0);
    EXPECT_EQ(box->GetL(), before.left + 10);
}

/*
 * Runs the advice popup tracker on a dialog made by the fixture. SetupDialog fills and sizes the
 * dialog, window messages then go through DoWinProcMessage, and the dialog ends by a button, by
 * the advice ending, or by EndDialog. A test that sets a dialog up twice ends it in between.
 */
#include "VQMAdvisors/UI/cVQMAdvisorPopupTracker.h"
#include "VQMAdvisors/tests/AdviceDialogBed.h"
#include "VQMUI/tests/FakeAdvice.h"

namespace
{
using Popups = cVQMAdvisorPopupTracker;

struct PopupDialog : AdviceDialogBed
{
    bool HoldsAdvice() { return Holds(Popups::kAdviceParameter); }

    cFakeAdvice advice{21, 1, 200, "Smoke", "A long story"};
    cJXAutoRefCount<Popups> popups{new Popups};
};
} // namespace

TEST_F(PopupDialog, ALongTextGrowsTheDialogToFourHundredAndFiftyAndCentresIt)
{
    // The document is far taller than the dialog may become. The dialog stops at 450, which is 260
    // more than its 190, and the text gains the same 260.
    text->mDocumentHeight = 1000;
    popups->SetupDialog(dialog, &advice);
    EXPECT_EQ(dialog->GetH(), VQMAdviceDialogPage::kMaxDialogHeight);
    EXPECT_EQ(text->GetH(), 120 + 260);
    EXPECT_EQ(button->GetArea(), (cJXRect{150, 410, 250, 436}));
    EXPECT_EQ(dialog->GetArea().left, 120);
    EXPECT_EQ(dialog->GetArea().top, 15);
    EXPECT_FALSE(text->IsFlagSet(cIHBWinHTML::kHTMLFlagOutline));
    EXPECT_NE(text->mDocument.find("TEXT=\"#723939\""), std::string::npos);
    EXPECT_TRUE(HoldsAdvice());
    ASSERT_NE(popups->GetHead(), nullptr);
    EXPECT_TRUE(popups->GetHead()->IsEnabled());
    EXPECT_EQ(popups->GetHead()->GetMoodIndex(), cVQMAdvisorUIImageWinProc::kBad);
    popups->EndDialog(dialog);
}

// The renderer draws the head into the frame, so its window keeps no buffer
// of its own and is plotted after the dialog, which would cover it.
TEST_F(PopupDialog, TheHeadsWindowIsPlottedStraightToTheScreenAfterTheDialog)
{
    cIHBWin* head = dialog->GetChildWindowFromID(Popups::kHeadChild);
    ASSERT_NE(head, nullptr);
    // The flag is set first, so finding it clear afterwards proves that SetupDialog cleared it.
    head->SetFlag(cIHBWin::PBuff, true);
    popups->SetupDialog(dialog, &advice);
    EXPECT_FALSE(head->GetFlag(cIHBWin::PBuff));
    EXPECT_EQ(head->GetPrivateBuffer(), nullptr);
    EXPECT_TRUE(head->GetFlag(cIHBWin::DelayedPlot));
    popups->EndDialog(dialog);
}

TEST_F(PopupDialog, ATextThatFitsOrADialogAlreadyTallChangesNoSize)
{
    // A document of 90 fits the text's height of 120, so nothing has to grow.
    text->mDocumentHeight = 90;
    popups->SetupDialog(dialog, &advice);
    EXPECT_EQ(dialog->GetH(), 190);
    popups->EndDialog(dialog);
    // At 500 the dialog is already above the limit of 450; growing to the limit would shrink it.
    dialog->SetArea(0, 0, 400, 500);
    text->mDocumentHeight = 1000;
    popups->SetupDialog(dialog, &advice);
    EXPECT_EQ(dialog->GetH(), 500) << "never shrunk";
    EXPECT_EQ(text->GetH(), 120);
    popups->EndDialog(dialog);
}

TEST_F(PopupDialog, AnAdviceThatEndsClosesItsDialogAtTheNextMessage)
{
    popups->SetupDialog(dialog, &advice);
    // The kind of message does not matter: the same mouse move passes through while the advice is
    // active and closes the dialog once it is not.
    cHBMessage anything{cHBMessage::MouseMove, 0, 0, 0};
    EXPECT_FALSE(popups->DoWinProcMessage(dialog, anything));
    advice.SetFlags(cIVQMAdvice::kAdviceFlagActive, false);
    EXPECT_TRUE(popups->DoWinProcMessage(dialog, anything));
    EXPECT_FALSE(HoldsAdvice());
    EXPECT_EQ(popups->GetHead(), nullptr);
}

TEST_F(PopupDialog, AnyButtonEndsTheDialog)
{
    popups->SetupDialog(dialog, &advice);
    cHBMessage click{cHBMessage::Command, cHBMessage::kStandardNotification,
                     VQMAdviceDialogPage::kBelowTextChild, 1};
    EXPECT_TRUE(popups->DoWinProcMessage(dialog, click));
    EXPECT_FALSE(HoldsAdvice());
}

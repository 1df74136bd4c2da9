/*
 * Sets up an advisor's dialog with its text view, head and button inside the control bed's main
 * window, and takes it down again. The children carry the IDs by which dialog code finds them.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQMAdvisors/UI/VQMAdviceDialogPage.h"
#include "VQMUI/tests/FakeHTMLView.h"

// An advisor's dialog 400 x 190 on the bed's 640 x 480 main window: its
// text view (child 2) 120 high, its head (4) and the button below the text
// (5).
struct AdviceDialogBed : ControlTestBed
{
    static constexpr uint32 kTextChild = 2;
    static constexpr uint32 kHeadChild = 4;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        dialog = new cHBWinGen;
        dialog->SetArea(0, 0, 400, 190);
        ASSERT_TRUE(main->ChildAdd(dialog));
        text = new cFakeHTMLView;
        text->SetID(kTextChild);
        // The four numbers are left, top, right and bottom: 140 - 20 gives the height of 120.
        text->SetArea(90, 20, 390, 140);
        dialog->ChildAdd(text);
        cJXAutoRefCount<cHBWinGen> head(new cHBWinGen);
        head->SetID(kHeadChild);
        head->SetArea(10, 20, 80, 90);
        dialog->ChildAdd(head);
        button = new cHBWinBtn;
        button->SetID(VQMAdviceDialogPage::kBelowTextChild);
        button->SetArea(150, 150, 250, 176);
        dialog->ChildAdd(button);
    }
    void TearDown() override
    {
        // A test may have closed the dialog itself, so it is deleted only while it is still a
        // child.
        if (main->ChildExists(dialog))
            main->ChildDelete(dialog);
        ControlTestBed::TearDown();
    }
    bool Holds(uint32 parameter)
    {
        // The variant is received only to be released on return; the answer is whether the dialog
        // has the parameter.
        cJXAutoRefCount<cIHBVariant> value;
        return dialog->GetParam(parameter, reinterpret_cast<cIHBVariant**>(value.AsPPVoidParam()));
    }

    cJXAutoRefCount<cHBWinGen> dialog;
    cJXAutoRefCount<cFakeHTMLView> text;
    cJXAutoRefCount<cHBWinBtn> button;
};

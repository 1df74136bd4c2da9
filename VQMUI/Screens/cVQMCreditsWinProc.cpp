/*
 * Puts an HTML view in the place of the layout's placeholder and loads the credits text into it
 * while the dialog is being prepared. The view is created through the class registry, takes its
 * area from the placeholder and joins the same parent. A control message that reaches the handler
 * ends the dialog.
 */
#include "VQMUI/Screens/cVQMCreditsWinProc.h"

#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"

#include <string>

namespace
{
bool sCreditsDisplayed = false;
} // namespace

cVQMCreditsWinProc::cVQMCreditsWinProc()
    : cVQMModalDialogWinProc(sCreditsDisplayed, kLayoutInstance, kWindowID)
{
}

bool cVQMCreditsWinProc::Shutdown()
{
    mpHTMLView = nullptr;
    return true;
}

// The HTML view takes the placeholder's place; a layout without one shows
// the window without text.
void cVQMCreditsWinProc::PrepareDialog()
{
    cIHBWin* placeholder = FindControl(kPlaceholder);
    cIHBWin* parent = placeholder ? placeholder->GetParentWin() : nullptr;
    cIHBCOM* registry = ZADID();
    if (!parent || mpHTMLView || !registry ||
        !registry->GetClassObject(cIHBWinHTML::kCLSID, cIHBWinHTML::kIID, mpHTMLView.AsPPVoidParam()) ||
        !mpHTMLView)
    {
        mpHTMLView = nullptr;
        return;
    }
    cJXString text;
    VQMLoadString(text, kTextGroup, kTextInstance, nullptr);
    cIHBWin* view = mpHTMLView->AsIHBWin();
    mpHTMLView->SetTextSizeTable(kTextSizes.data());
    // The area must be read before ChildDelete below, since the placeholder is the only source of
    // the view's position and size.
    view->SetArea(placeholder->GetL(), placeholder->GetT(), placeholder->GetR(), placeholder->GetB());
    view->SetFillColor(kFillRed, kFillGreen, kFillBlue);
    mpHTMLView->ClearFlag(cIHBWinHTML::kHTMLFlagOutline | cIHBWinHTML::kHTMLFlagHorizontalScrollbar);
    mpHTMLView->SetFlag(cIHBWinHTML::kHTMLFlagVerticalScrollbar);
    parent->ChildAdd(view);
    mpHTMLView->SetDocument(std::string(text.Data(), text.Strlen()), cJXString());
    parent->ChildDelete(placeholder);
}

void cVQMCreditsWinProc::HandleControlMessage(uint32 /*id*/)
{
    // IsDialogControl accepts kCloseButton alone, so the id needs no test.
    EndDialog();
}

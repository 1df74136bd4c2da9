/*
 * Keeps one function pointer for the whole program through which call-out boxes are made, and
 * shows, hides or queries a box by way of its window. The pointer is never null, since Set turns
 * null into MakeNoCalloutBox, so Make can call it unchecked.
 */
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

namespace
{
cIVQMWinCalloutBox* MakeNoCalloutBox()
{
    return nullptr;
}

VQMWinCalloutBoxes::tMake sMakeCalloutBox = MakeNoCalloutBox;
} // namespace

cIVQMWinCalloutBox* VQMWinCalloutBoxes::Make()
{
    return sMakeCalloutBox();
}

void VQMWinCalloutBoxes::Set(tMake make)
{
    sMakeCalloutBox = make ? make : MakeNoCalloutBox;
}

bool VQMWinCalloutBoxes::IsSet()
{
    return sMakeCalloutBox != MakeNoCalloutBox;
}

void VQMWinCalloutBoxes::Show(cIVQMWinCalloutBox* box, bool show)
{
    cIHBWin* window = box ? box->AsIHBWin() : nullptr;
    if (window && show)
        window->ShowWindow();
    else if (window)
        window->HideWindow();
}

bool VQMWinCalloutBoxes::IsShowing(cIVQMWinCalloutBox* box)
{
    cIHBWin* window = box ? box->AsIHBWin() : nullptr;
    return window && window->IsVisible();
}

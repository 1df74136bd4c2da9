/*
 * Gives derived views a grey window with shared text colours, builds their labels and image
 * buttons as children through KZResViewControls, and sends key presses and releases the same way.
 */
#include "VQMRes/Editors/cKZResCatBaseView.h"

#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZEditorPanel.h"
#include "VQMRes/Editors/KZResViewControls.h"

bool cKZResCatBaseView::Init()
{
    // A second call stops here, so the background is added once. cHBWin::Init is not run; a
    // derived Init calls it itself, as cKZResKeyTableEntryView does at its end.
    if (mbPrepared)
        return true;
    mbPrepared = true;
    mTextColor = MakeFillColor(0, 0, 0);
    mHighlightColor = MakeFillColor(0, 0, 128);
    mWhite = MakeFillColor(255, 255, 255);
    SetFillColor(224, 224, 224);
    KZEditorPanel::PrepareWindow(*this);
    KZEditorPanel::AddBackground(*this, 224, 224, 224);
    return true;
}

cIHBWin* cKZResCatBaseView::createLabel(int32 x, int32 y, const cJXString& text, cIHBFont* font)
{
    return KZResViewControls::AddLabel(*this, x, y, text, font);
}

cIHBWin* cKZResCatBaseView::createButton(int32 x, int32 y, uint32 imageInstance, uint32 id,
                                         const cJXString& tip)
{
    cIHBWin* button = KZResViewControls::AddImageButton(*this, imageInstance, id, tip);
    // A button that could not be made is passed on as null, so callers check before using it.
    if (button)
        button->HBWinMoveTo(x, y);
    return button;
}

bool cKZResCatBaseView::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyDown, key, modifiers);
}

bool cKZResCatBaseView::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    return KZResViewControls::ForwardKey(*this, cHBMessage::KeyUp, key, modifiers);
}

bool cKZResCatBaseView::HBPaint()
{
    KZEditorPanel::ClearPrivateBuffer(*this);
    return cHBWin::HBPaint();
}

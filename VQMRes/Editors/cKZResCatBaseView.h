#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"

class cIHBFont;
class cJXString;

// The plain window under the resource views: the catalog's grey look with an
// outline, and its way of making labels and image buttons. Init prepares
// the window once and leaves the window's own Init to the derived view.
class cKZResCatBaseView : public cHBWin
{
public:
    bool Init() override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBPaint() override;

protected:
    ~cKZResCatBaseView() override = default;

    // A black label at (x, y) in the font, or the system font, added as a
    // child; null when it cannot be made.
    cIHBWin* createLabel(int32 x, int32 y, const cJXString& text, cIHBFont* font = nullptr);
    // An image button of the button image group at (x, y) with the tip.
    cIHBWin* createButton(int32 x, int32 y, uint32 imageInstance, uint32 id, const cJXString& tip);

    uint32 mTextColor = 0;
    uint32 mHighlightColor = 0;
    uint32 mWhite = 0;

private:
    bool mbPrepared = false;
};

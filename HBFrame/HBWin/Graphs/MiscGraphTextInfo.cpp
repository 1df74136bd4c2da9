/*
 * Draws a box through MiscGraphRect::DrawBox and then the wrapped text over it; without a font
 * only the box appears. The object owns one reference to its font, which it releases on a change
 * of font and at destruction.
 */
#include "HBFrame/HBWin/Graphs/MiscGraphTextInfo.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"

MiscGraphTextInfo::~MiscGraphTextInfo()
{
    if (mpFont)
        mpFont->Release();
}

void MiscGraphTextInfo::DrawSelf(cIHBGraph*, cIHBBuffer* buffer)
{
    MiscGraphRect::DrawBox(buffer, mRect, mbFill, mFillColor, mbOutline, mOutlineColor, 1);
    if (!mpFont)
        return;
    const uint32 color = mColor == cIHBGraph::kGraphNoColor ? cIHBGraph::kFontOwnColor : mColor;
    mpFont->DrawTextParagraph(buffer, mRect, mText.Data(), mText.Strlen(), mAlignment, color,
                              cIHBGraph::kFontOwnColor, nullptr, nullptr);
}

bool MiscGraphTextInfo::Init()
{
    // AcquireFont already returns a reference for the caller, so none is added here.
    if (!mpFont)
        mpFont = HBGraphDrawing::AcquireFont("arial", "helvetica", 12);
    return mpFont != nullptr;
}

void MiscGraphTextInfo::SetFont(cIHBFont* font, uint32 color)
{
    if (font != mpFont)
    {
        if (font)
            font->AddRef();
        if (mpFont)
            mpFont->Release();
        mpFont = font;
    }
    // Reached for an unchanged font too, so the colour can be changed alone.
    if (color != cIHBGraph::kGraphNoColor)
        mColor = color;
}

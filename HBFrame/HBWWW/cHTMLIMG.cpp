#include "HBFrame/HBWWW/cHTMLIMG.h"

bool cHTMLIMG::SetBitmap(cIHBBuffer* bitmap)
{
    mpBitmap = bitmap;
    if (!bitmap)
        return false;
    bool changed = false;
    if (mnWidth == 0)
        changed |= (mnWidth = bitmap->Width()) != 0;
    if (mnHeight == 0)
        changed |= (mnHeight = bitmap->Height()) != 0;
    return changed;
}

bool cHTMLIMG::CalculateWidthThatFitsInLine(int32, int32& width, bool)
{
    width = 0;
    return false;
}

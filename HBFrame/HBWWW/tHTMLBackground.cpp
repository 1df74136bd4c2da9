/*
 * Sets colour and flag together, because 0 is a colour too.
 */
#include "HBFrame/HBWWW/tHTMLBackground.h"

#include "HBFrame/HBWWW/cHTMLShared.h"

void tHTMLBackground::SetBGCOLOR(const cJXString& text)
{
    mnColor = cHTMLShared::NativeColor(text);
    mbHasColor = true;
}

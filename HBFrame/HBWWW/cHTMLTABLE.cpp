#include "HBFrame/HBWWW/cHTMLTABLE.h"

#include "HBFrame/HBWWW/cHTMLShared.h"

void cHTMLTABLE::SetWIDTH(const cJXString& text)
{
    cHTMLShared::SetLength(text, mWidth);
}

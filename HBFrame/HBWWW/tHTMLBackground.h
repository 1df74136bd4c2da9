#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cJXString;

// The background a table, row or cell may give itself; rows and cells take
// their table's or row's when they give none.
struct tHTMLBackground
{
    // A native colour.
    uint32 mnColor = 0;
    bool mbHasColor = false;

    // "BGCOLOR": the colour, converted for the screen.
    void SetBGCOLOR(const cJXString& text);
};

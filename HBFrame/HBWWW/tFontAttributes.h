#pragma once
#include "HBFrame/Jaxell/cJXString.h"

// The font a page's text is drawn in at the reader's current position.
struct tFontAttributes
{
    cJXString msFace;
    // The document's default face rather than msFace.
    bool mbDefaultFace = false;
    uint32 mnSize = 0;
    // A native colour.
    uint32 mnColor = 0;
    uint32 mnStyle = 0;
    uint8 mnFlags1 = 0;
    uint8 mnFlags2 = 0;
};

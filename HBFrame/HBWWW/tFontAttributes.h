#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// The font a page's text is drawn in at the reader's current position.
struct tFontAttributes
{
    // Bits of mnKind.
    enum : uint32
    {
        // The document's default proportional face rather than msFace.
        kKindProportional = 1,
        // Its default fixed-width face.
        kKindFixedWidth = 2,
        kKindHeading = 9,
        kKindTeletype = 10,
    };
    // Bits of mnStyle.
    enum : uint32
    {
        kStyleBold = 1,
        kStyleItalic = 2,
        kStyleUnderline = 4,
        kStyleStrikeThrough = 8,
    };

    // Comma-separated face names; empty for the default face of the kind.
    cJXString msFace;
    uint32 mnKind = 0;
    uint32 mnSize = 0;
    // A native colour.
    uint32 mnColor = 0;
    uint32 mnStyle = 0;
    // Line breaks and spaces stay as written.
    bool mbPreformatted = false;
    // Takes the colour of its link when the link changes colour.
    bool mbLinkText = false;
};

#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLElement.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <optional>

// The root of a page: its size after layout and its background.
class cHTMLBODY : public cHTMLElement
{
public:
    cHTMLBODY() : cHTMLElement(kHTMLObjectElement) {}

    int32 mnWidth = 0;
    int32 mnHeight = 0;
    // A native colour.
    std::optional<uint32> mBackgroundColor;
    cJXAutoRefCount<cIHBBuffer> mpBackgroundImage;
    // "BGPROPERTIES": the background stays while the text scrolls.
    bool mbFixedBackground = false;
};

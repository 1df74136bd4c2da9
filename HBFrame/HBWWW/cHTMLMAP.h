#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <optional>

// An image map.
class cHTMLMAP : public cHTMLContainerElement
{
public:
    cHTMLMAP() : cHTMLContainerElement(kHTMLObjectMAP) {}

    // "NAME", when the page gives one.
    std::optional<cJXString> mName;
};

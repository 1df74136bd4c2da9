#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <optional>

// A LINK of the page's head: a related document.
class cHTMLLink : public cHTMLElement
{
public:
    cHTMLLink() : cHTMLElement(kHTMLObjectLink) {}

    std::optional<cJXString> mTITLE;
    // False when the link points back ("REV").
    bool mbForward = true;
    cJXString msHREF;
    std::optional<cJXString> mAbsoluteHREF;
};

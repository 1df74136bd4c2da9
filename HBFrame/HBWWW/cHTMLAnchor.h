#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <optional>

// A link or a named place of a page.
class cHTMLAnchor : public cHTMLElement
{
public:
    cHTMLAnchor() : cHTMLElement(kHTMLObjectAnchor) {}

    // The address to follow: the resolved one when there is one.
    const cJXString* LinkAddress() const
    {
        if (mAbsoluteHREF)
            return &*mAbsoluteHREF;
        return mHREF ? &*mHREF : nullptr;
    }

    cJXString msName;
    // As written, and resolved against the page's base.
    std::optional<cJXString> mHREF;
    std::optional<cJXString> mAbsoluteHREF;
};

#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <optional>

// A link, a named place of a page, or both.
class cHTMLAnchor : public cHTMLContainerElement
{
public:
    cHTMLAnchor() : cHTMLContainerElement(kHTMLObjectAnchor) {}

    void SetHREF(const cJXString& href) { mHREF = href; }
    void SetHREFAbsolute(const cJXString& href) { mAbsoluteHREF = href; }
    void SetNAME(const cJXString& name) { mName = name; }
    const std::optional<cJXString>& GetNAME() const { return mName; }

    // The address to follow: the resolved one when there is one.
    const cJXString* LinkAddress() const
    {
        if (mAbsoluteHREF)
            return &*mAbsoluteHREF;
        return mHREF ? &*mHREF : nullptr;
    }
    // Only a link reacts to the mouse; a named place does not.
    bool Selectable() const override { return LinkAddress() != nullptr; }
    // Pressed, the link's text takes the active colour; released, the
    // visited one, for as long as the page lives.
    bool OnMouseDownL(cHTMLDrawContext& context) override;
    bool OnMouseUpL(cHTMLDrawContext& context) override;

private:
    // As written, and resolved against the page's base.
    std::optional<cJXString> mHREF;
    std::optional<cJXString> mAbsoluteHREF;
    std::optional<cJXString> mName;
};

#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A block that stacks below what came before it: it ends the line in
// progress, may leave room above and below, and may indent its children.
class cHTMLBlockElement : public cHTMLContainerElement
{
public:
    struct tBlockFrame
    {
        // Pixels above and below.
        int32 mnSpace;
        // Saves the left margins for the children and restores them after.
        bool mbKeepsMargin;
        // Pixels the children's left margin moves right; needs mbKeepsMargin.
        int32 mnIndent;
    };

    static constexpr tBlockFrame kPlainBlock{0, false, 0};
    static constexpr tBlockFrame kParagraph{6, false, 0};
    static constexpr tBlockFrame kIndented{0, true, 20};
    static constexpr tBlockFrame kQuotation{12, true, 20};
    static constexpr tBlockFrame kListItem{0, true, 0};

    cHTMLBlockElement(eHTMLObjectType type, const tBlockFrame& frame)
        : cHTMLContainerElement(type), mFrame(frame)
    {
    }

    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;

private:
    tBlockFrame mFrame;
};

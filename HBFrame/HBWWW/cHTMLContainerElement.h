#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

#include <memory>
#include <vector>

// An element with children, which it owns and keeps in page order.
class cHTMLContainerElement : public cHTMLElement
{
public:
    using cHTMLElement::cHTMLElement;

    void Insert(cHTMLElement* child) override;
    bool IsContainer() const override { return true; }
    bool Layout(cHTMLDrawContext& context) override;
    bool PostLayout() override;
    bool Draw(cHTMLDrawContext& context) override;
    int32 Pick(cHTMLElement*& hit, int32 x, int32 y) override;
    void SetLinkColor(uint32 colour) override;

    size_t GetChildCount() const { return mChildren.size(); }
    cHTMLElement* GetChild(size_t index) const { return mChildren[index].get(); }

protected:
    // Each child's post-layout, the rectangle the union of the placed ones.
    bool PostLayoutContainer();
    // The children in order, the rectangle left to PostLayout.
    void LayoutChildren(cHTMLDrawContext& context);
    // Each child that may show in the view.
    void DrawContainer(cHTMLDrawContext& context);
    // Lays the element out first when it was not yet.
    void DrawLaidOut(cHTMLDrawContext& context);

private:
    std::vector<std::unique_ptr<cHTMLElement>> mChildren;
};

#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXRect.h"

class cHTMLDrawContext;

// One node of a parsed page. The element classes lay themselves out and
// draw through the window's layout context.
class cHTMLElement
{
public:
    enum eHTMLObjectType : uint32
    {
        kHTMLObjectElement = 0,
        kHTMLObjectAnchor = 4,
    };

    // Results of Pick.
    static constexpr int32 kPickMissed = 0;
    static constexpr int32 kPickHit = 2;

    explicit cHTMLElement(eHTMLObjectType type) : mObjectType(type) {}
    virtual ~cHTMLElement() = default;
    cHTMLElement(const cHTMLElement&) = delete;
    cHTMLElement& operator=(const cHTMLElement&) = delete;

    eHTMLObjectType GetObjectType() const { return mObjectType; }
    // Set once layout gave the element its rectangle.
    bool IsPlaced() const { return mbPlaced; }
    // In document coordinates.
    const cJXRect& GetRect() const { return mRect; }
    void Place(const cJXRect& rect)
    {
        mRect = rect;
        mbPlaced = true;
    }

    virtual bool Layout(cHTMLDrawContext& context) = 0;
    virtual bool PostLayout() = 0;
    virtual bool Draw(cHTMLDrawContext& context) = 0;
    // kPickHit and the element hit at the document point.
    virtual int32 Pick(cHTMLElement*& hit, int32 x, int32 y) = 0;
    virtual bool OnMouseDownL(cHTMLDrawContext& context) = 0;
    virtual bool OnMouseUpL(cHTMLDrawContext& context) = 0;

private:
    eHTMLObjectType mObjectType;
    bool mbPlaced = false;
    cJXRect mRect;
};

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cHTMLDrawContext;

// One node of a parsed page. The parser builds it and hands it to its
// parent; the element classes lay themselves out and draw through the
// window's layout context.
class cHTMLElement
{
public:
    enum eHTMLObjectType : uint32
    {
        kHTMLObjectBODY = 0,
        kHTMLObjectTextSegment = 1,
        kHTMLObjectHeading = 2,
        kHTMLObjectIMG = 3,
        kHTMLObjectAnchor = 4,
        kHTMLObjectHR = 5,
        kHTMLObjectUL = 6,
        kHTMLObjectOL = 7,
        kHTMLObjectDL = 8,
        kHTMLObjectDT = 9,
        kHTMLObjectDD = 10,
        kHTMLObjectLink = 11,
        kHTMLObjectListItem = 12,
        kHTMLObjectTABLE = 14,
        kHTMLObjectTR = 15,
        kHTMLObjectTD = 16,
        kHTMLObjectTH = 17,
        kHTMLObjectDIV = 19,
        kHTMLObjectBlockQuote = 20,
        kHTMLObjectP = 21,
        kHTMLObjectBR = 22,
        kHTMLObjectMAP = 23,
        kHTMLObjectAREA = 24,
        kHTMLObjectFORM = 28,
        kHTMLObjectINPUT = 29,
        kHTMLObjectSELECT = 30,
        kHTMLObjectOPTION = 31,
        kHTMLObjectMETA = 33,
        kHTMLObjectBLINK = 34,
        kHTMLObjectSPAN = 35,
    };

    // Results of Pick.
    static constexpr int32 kPickMissed = 0;
    // Inside, but nothing there reacts to the mouse.
    static constexpr int32 kPickInside = 1;
    static constexpr int32 kPickHit = 2;

    explicit cHTMLElement(eHTMLObjectType type) : mObjectType(type) {}
    virtual ~cHTMLElement() = default;
    cHTMLElement(const cHTMLElement&) = delete;
    cHTMLElement& operator=(const cHTMLElement&) = delete;

    eHTMLObjectType GetObjectType() const { return mObjectType; }
    // Set once layout placed the element.
    bool IsPlaced() const { return mbLaidOut; }
    void SetPlaced(bool placed) { mbLaidOut = placed; }
    bool HasDrawRect() const { return mbRectValid; }
    // In document coordinates; right and bottom are outside.
    const cJXRect& GetRect() const { return mRect; }
    // The rectangle becomes rect and the element counts as placed.
    void Place(const cJXRect& rect);
    // Grows the rectangle to take in rect; an empty rect changes nothing.
    void AddDrawRect(const cJXRect& rect);
    // The next AddDrawRect starts a new rectangle.
    void ClearDrawRect() { mbRectValid = false; }
    bool Contains(int32 x, int32 y) const;

    // Takes ownership of a child; an element without children drops it.
    virtual void Insert(cHTMLElement* child);
    virtual bool IsContainer() const { return false; }
    virtual bool Layout(cHTMLDrawContext&) { return true; }
    virtual bool PostLayout() { return true; }
    virtual bool Draw(cHTMLDrawContext&) { return true; }
    virtual bool Selectable() const { return false; }
    // kPickHit with the element that reacts to the mouse at the document
    // point, kPickInside when the point is here but nothing reacts, else
    // kPickMissed.
    virtual int32 Pick(cHTMLElement*& hit, int32 x, int32 y);
    virtual bool OnMouseDownL(cHTMLDrawContext&) { return false; }
    virtual bool OnMouseUpL(cHTMLDrawContext&) { return false; }
    // A native colour for text inside links.
    virtual void SetLinkColor(uint32) {}

protected:
    // What Pick answers for a point known to be inside.
    int32 PickSelf(cHTMLElement*& hit);

private:
    eHTMLObjectType mObjectType;
    bool mbRectValid = false;
    bool mbLaidOut = false;
    cJXRect mRect;
};

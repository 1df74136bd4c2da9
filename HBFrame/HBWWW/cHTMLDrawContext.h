#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <list>
#include <vector>

class cHBWinHTML;
class cHTMLInlineElement;
class cIHBBuffer;
class cIHTMLDocument;

// The state of one layout or drawing pass over a page: where the paint area
// lies in the buffer, which part of the page shows, the drawing position,
// the margins and the line being filled. Positions are buffer coordinates
// with the scroll applied; element rectangles are page coordinates.
class cHTMLDrawContext
{
public:
    // A margin of a float ends at a vertical position; this one never does.
    static constexpr int32 kNoEnd = 0x3FFFFFFF;

    struct tLeftMarginStackItem
    {
        bool mbUntilY = false;
        int32 mnUntilY = 0;
        int32 mnLeftMargin = 0;
        int32 mnNextLineLeftMargin = 0;
    };
    struct tRightMarginStackItem
    {
        int32 mnUntilY = 0;
        int32 mnRightMargin = 0;
    };

    void InitForFreshPainting();
    void AttachInlineElement(cHTMLInlineElement* element);
    // Lays out the pending elements; with flush, a line that is not full too.
    void RenderLineElements(bool flush);
    // True when the pending line is full.
    bool ComputeCurrentLineHeightAndWidth(int32& remaining);
    void IncrementCurrentDrawY(int32 dy);
    int32 BeginHangingIndent();
    void PushLeftMargin(int32 left);
    void PopLeftMargin();
    void ChangeLeftMargin(int32 left, int32 untilY);
    void ChangeRightMargin(int32 right, int32 untilY);
    // Forgets a line and margins left over from an unfinished pass.
    void ClearPendingState();
    // What the sizes a layout from here finds depend on: the margins and
    // their stacks relative to the current position, since a layout comes
    // out the same size wherever on the page it starts. False while elements
    // wait on the line, or so far out that limits would tell.
    bool GetLayoutShape(std::vector<int32>& shape) const;

    void DocumentRectToScreenRect(const cJXRect& document, cJXRect& screen) const;
    void DocumentPtToScreenPt(int32 x, int32 y, int32& sx, int32& sy) const;
    void ScreenRectToDocumentRect(const cJXRect& screen, cJXRect& document) const;
    bool IsObjectVisible(const cJXRect& document, bool whole) const;

    // A new number for every fresh pass; copies keep it. Within one pass
    // the page does not change, so a part laid out again for the same shape
    // comes out the same.
    uint32 mnLayoutPass = 0;
    cHBWinHTML* mpWin = nullptr;
    cIHTMLDocument* mpDocument = nullptr;
    cIHBBuffer* mpBuffer = nullptr;
    cJXRect mrPaintArea;
    cJXRect mrVisibleArea;
    int32 mnLineHeight = 0;
    int32 mnLineAscent = 0;
    int32 mnCurrentDrawX = 0;
    int32 mnCurrentDrawY = 0;
    uint32 mnFillColor = 0;
    int32 mnLeftMargin = 0;
    int32 mnNextLineLeftMargin = 0;
    int32 mnRightMargin = 0;
    std::list<cHTMLInlineElement*> mLineElements;
    std::vector<tLeftMarginStackItem> mLeftMarginStack;
    std::vector<tRightMarginStackItem> mRightMarginStack;

private:
    bool FloatNarrowsLine() const;
    void AlignLine(int32 remaining);
    // True when an element was placed or the line moved down.
    bool PlaceLine();
    void DropSpentElements();
    int32 OffsetX() const { return mrPaintArea.left - mrVisibleArea.left; }
    int32 OffsetY() const { return mrPaintArea.top - mrVisibleArea.top; }
};

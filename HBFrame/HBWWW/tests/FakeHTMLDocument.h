/*
 * Stands in for a parsed page, so that code showing a page can be tested with known geometry.
 * ParseSGMLElements reads a size, a blink word and a link from a short text and writes them into
 * the body; a later Layout places the body and the link from those values, and Pick and FindAnchor
 * lead to that one link. Counters and flags such as mnLayouts, mnDraws and mbShutDown record what
 * the caller did. Last lets a test reach a document that other code created through Make.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/HTMLDocumentMaker.h"
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cIHTMLDocument.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

// A link in the page's top left corner, 50 x 20.
class cFakeAnchor : public cHTMLAnchor
{
public:
    bool Layout(cHTMLDrawContext&) override
    {
        // Pick and the body's Draw read this rectangle back, so a layout has to come before
        // either.
        Place({0, 0, 50, 20});
        return true;
    }
    bool PostLayout() override { return true; }
    bool Draw(cHTMLDrawContext&) override { return true; }
    int32 Pick(cHTMLElement*& hit, int32 x, int32 y) override
    {
        const cJXRect& r = GetRect();
        // Right and bottom lie outside: x 49 hits and x 50 misses. A miss leaves hit as the caller
        // set it.
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            return kPickMissed;
        hit = this;
        return kPickHit;
    }
    bool OnMouseDownL(cHTMLDrawContext&) override { return true; }
    bool OnMouseUpL(cHTMLDrawContext&) override { return true; }
};

// A page body of a fixed size, holding at most one link.
class cFakeBody : public cHTMLBODY
{
public:
    cFakeBody() : cHTMLBODY(0, 0, 0) {}
    bool Layout(cHTMLDrawContext& context) override
    {
        ++mnLayouts;
        // ParseSGMLElements sets the width and height, so a text has to be parsed before the
        // layout means anything.
        Place({0, 0, mnWidth, mnHeight});
        if (mpAnchor)
            mpAnchor->Layout(context);
        return true;
    }
    bool PostLayout() override { return true; }
    // Fills the link's place with the block colour when one is set.
    bool Draw(cHTMLDrawContext& context) override
    {
        // Counted before the early return, so a draw that paints nothing still shows in mnDraws.
        ++mnDraws;
        if (!mBlockColor || !mpAnchor || !context.mpBuffer)
            return true;
        cJXRect onScreen;
        // The link's rectangle is in document coordinates and has to be converted before it can
        // address the buffer.
        context.DocumentRectToScreenRect(mpAnchor->GetRect(), onScreen);
        // The fill happens only under a lock that succeeded, released with the same mode. A
        // refused lock skips the painting, and Draw still answers true.
        if (context.mpBuffer->Lock(cIHBBuffer::kLockWrite))
        {
            context.mpBuffer->Fill(*mBlockColor, onScreen, nullptr);
            context.mpBuffer->Unlock(cIHBBuffer::kLockWrite);
        }
        return true;
    }
    int32 Pick(cHTMLElement*& hit, int32 x, int32 y) override
    {
        // Points on the body beside the link miss too; the body never reports itself.
        return mpAnchor ? mpAnchor->Pick(hit, x, y) : kPickMissed;
    }
    bool OnMouseDownL(cHTMLDrawContext&) override { return true; }
    bool OnMouseUpL(cHTMLDrawContext&) override { return true; }

    // Null until a text with "link=" is parsed. The body owns it: pointers given out by Pick and
    // FindAnchor end with the body, or when another parsed link replaces this one.
    std::unique_ptr<cFakeAnchor> mpAnchor;
    // Being optional, it lets the colour value 0 count as set.
    std::optional<uint32> mBlockColor;
    int mnLayouts = 0;
    int mnDraws = 0;
};

// A document whose text is "width height" and optionally "blink" and
// "link=address"; "bad" does not parse.
class cFakeHTMLDocument : public cCountedTestObject<cIHTMLDocument>
{
public:
    // The last document made, while it lives.
    static cFakeHTMLDocument*& Last()
    {
        static cFakeHTMLDocument* last = nullptr;
        return last;
    }
    // With two documents alive, only the newer one can be reached through Last.
    static cIHTMLDocument* Make() { return Last() = new cFakeHTMLDocument; }

    ~cFakeHTMLDocument() override
    {
        // An older document that dies after a newer one was made must not clear the newer one's
        // pointer.
        if (Last() == this)
            Last() = nullptr;
    }
    bool DoMessage(cIHBMessage2*) override { return false; }

    const cJXString& GetDocument() const override { return msText; }
    void SetDocument(const cJXString& text) override { msText = text; }
    int32 GetFontSizeTable(uint32*, int32) const override { return 0; }
    // Keeps just the first size as a trace that a table arrived, so sizes must point to at least
    // one entry.
    void SetFontSizeTable(const uint32* sizes, int32) override { mnFirstSize = sizes[0]; }
    bool ParseSGMLElements(const cJXString& text) override
    {
        msText = text;
        int width = 0, height = 0;
        // "200 100 blink" gives 200 x 100. "bad" converts no number, so the body keeps its former
        // size, although msText already holds the new text.
        if (std::sscanf(text.ToChar(), "%d %d", &width, &height) != 2)
            return false;
        mBody.mnWidth = width;
        mBody.mnHeight = height;
        mbBlinking = std::strstr(text.ToChar(), "blink") != nullptr;
        // The address runs to the end of the text, so the link has to come last: "200 100
        // link=a.html blink" would give the address "a.html blink".
        if (const char* link = std::strstr(text.ToChar(), "link="))
        {
            mBody.mpAnchor = std::make_unique<cFakeAnchor>();
            mBody.mpAnchor->SetHREF(cJXString(link + 5));
        }
        return true;
    }
    bool ParseSGMLDocumentType() override { return false; }
    bool ParseHTMLDocument() override { return false; }
    bool ParseTextDocument() override { return false; }
    cHTMLBODY* Body() override { return &mBody; }
    cHTMLAnchor* FindAnchor(const cIHBString& name) override
    {
        // Only the name "top" finds the link, whatever address it has.
        return mBody.mpAnchor && name.IsEqual("top", 3, true) ? mBody.mpAnchor.get() : nullptr;
    }
    bool IsPageLayoutDone() const override { return mbLayoutDone; }
    void MarkPageLayoutStatus(bool done) override { mbLayoutDone = done; }
    bool InvalidateVisual() override { return true; }
    uint32 GetActiveLinkColor() const override { return 0; }
    uint32 GetVisitedLinkColor() const override { return 0; }
    bool IsBlinkingPresent() const override { return mbBlinking; }
    bool GetBaseURL(cJXString& out) const override
    {
        out = msBase;
        return true;
    }
    void GetDefaultVariableWidthFontInfo(cJXString&, uint32&) const override {}
    void GetDefaultFixedWidthFontInfo(cJXString&, uint32&) const override {}
    bool Init(cHBWinHTML*, cIHBWWWSystem*, const cJXString& base) override
    {
        msBase = base;
        return true;
    }
    bool Shutdown() override
    {
        mbShutDown = true;
        return true;
    }

    // Held by value, so the pointer from Body is good for as long as the document lives.
    cFakeBody mBody;
    cJXString msText;
    cJXString msBase;
    // Changed through MarkPageLayoutStatus alone; laying out the body does not set it.
    bool mbLayoutDone = false;
    bool mbBlinking = false;
    bool mbShutDown = false;
    uint32 mnFirstSize = 0;
};

/*
 * Gives tests a window whose HTML calls write to and read from plain members, with no loading or
 * layout behind them. The director registers it under the class ID of the HTML view, so code that
 * creates one by that ID receives this class, and the test reaches the instance through sLast. The
 * load status is fixed at loaded, and the calls for URLs, scroll bar images and link jumps report
 * failure.
 */
#pragma once
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXSize.h"

#include <string>

// An HTML view that keeps what it is given: the document, its base, the
// scroll position and flags, and a document height to report. Registered
// under the HTML view's class ID by cFakeHTMLViewDirector.
class cFakeHTMLView : public cHBWin, public cIHBWinHTML
{
public:
    // Points at the view constructed last, without holding a reference. It is null before the
    // first view is made and after that latest view is destroyed, even if an older one is still
    // alive.
    static inline cFakeHTMLView* sLast = nullptr;
    cFakeHTMLView() { sLast = this; }

    bool QueryInterface(uint32 iid, void** out) override
    {
        // IDs other than the HTML one are left to the window base. The cast below matters because
        // the class has two bases: the caller needs the address of the cIHBWinHTML part, not that
        // of the whole object.
        if (iid != cIHBWinHTML::kIID)
            return cHBWin::QueryInterface(iid, out);
        *out = static_cast<cIHBWinHTML*>(this);
        AddRef();
        return true;
    }
    // References taken through either base go to the window's single count.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    cIHBWin* AsIHBWin() override { return this; }
    bool SetWWWSystem(cIHBWWWSystem*) override { return true; }
    uint32 GetLoadStatus() override { return kHTMLLoadStatusLoaded; }
    bool GetScrollPosition(int32& x, int32& y) override
    {
        x = mScrollX;
        y = mScrollY;
        return true;
    }
    bool SetScrollPosition(int32 x, int32 y) override
    {
        mScrollX = x;
        mScrollY = y;
        return true;
    }
    bool GetAnchorPosition(const cIHBString&, cJXRect&) override { return false; }
    bool ScrollToAnchor(const cIHBString& name) override
    {
        // Only the name is noted; the scroll position stays as it was.
        mAnchor = name.ToChar();
        return true;
    }
    bool GetDocumentSize(cJXSize& size) override
    {
        // The width follows the window, while the height is 0 until the test sets mDocumentHeight.
        size.width = GetW();
        size.height = mDocumentHeight;
        return true;
    }
    bool SetScrollBarImageVertical(cIHBBuffer*, const cJXRect&) override { return false; }
    bool SetScrollBarImageHorizontal(cIHBBuffer*, const cJXRect&) override { return false; }
    bool GetScrollBarImageVertical(cIHBBuffer*&, cJXRect&) const override { return false; }
    bool GetScrollBarImageHorizontal(cIHBBuffer*&, cJXRect&) const override { return false; }
    bool GetURL(cJXString&) override { return false; }
    bool GetNewURL(cJXString&) override { return false; }
    bool SetURL(const cJXString&, bool) override { return false; }
    bool SetBaseURL(const cJXString&) override { return false; }
    bool SetRelativeURL(const cJXString&) override { return false; }
    bool SetURL(cJXURL&, bool) override { return false; }
    bool GetDocument(std::string& out) override
    {
        out = mDocument;
        return true;
    }
    bool SetDocument(const std::string& text, const cJXString& base) override
    {
        mDocument = text;
        mBase = base.ToChar();
        // A new document starts at the top.
        mScrollX = mScrollY = 0;
        // Lets a test tell a second load of the same text from no load.
        ++mDocumentsSet;
        return true;
    }
    bool SetMissingBitmapPath(const cIHBString&) override { return true; }
    bool CancelCurrentLoadRequest() override { return true; }
    bool DoLinkJump(const cIHBString&) override { return false; }
    bool SetFlag(int bits) override
    {
        // Adds bits to those already set, where SetFlags replaces them all: from 5, SetFlag(2)
        // gives 7 but SetFlags(2) gives 2.
        mFlags |= bits;
        return true;
    }
    bool SetFlags(int flags) override
    {
        mFlags = flags;
        return true;
    }
    bool ClearFlag(int bits) override
    {
        mFlags &= ~bits;
        return true;
    }
    bool IsFlagSet(int bits) override { return (mFlags & bits) == bits; }
    int GetFlags() override { return mFlags; }
    bool GetGutters(int32&, int32&, int32&, int32&) override { return false; }
    bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) override
    {
        mGutters[0] = left;
        mGutters[1] = top;
        mGutters[2] = right;
        mGutters[3] = bottom;
        return true;
    }
    bool SetTextSizeTable(const uint32*) override { return true; }

    std::string mDocument;
    std::string mBase;
    std::string mAnchor;
    int32 mScrollX = 0;
    int32 mScrollY = 0;
    int32 mDocumentHeight = 0;
    int mDocumentsSet = 0;
    int mFlags = kHTMLFlagsDefault;
    int32 mGutters[4] = {};

protected:
    ~cFakeHTMLView() override
    {
        // An older view may be destroyed after a newer one was made; the check keeps it from
        // clearing the pointer to the newer one.
        if (sLast == this)
            sLast = nullptr;
    }
};

// The fake view in the class registry under the HTML view's class ID.
class cFakeHTMLViewDirector : public cJXCOMDllDirector
{
public:
    cFakeHTMLViewDirector() { AddCls(cIHBWinHTML::kCLSID, &Make); }
    uint32 GetDirectorID() const override { return 0x7E57D177; }

private:
    static bool Make(uint32 iid, void** out)
    {
        // The local reference keeps the view alive while QueryInterface takes the caller's own. If
        // the interface is refused, no other reference exists and the view is destroyed on return.
        cJXAutoRefCount<cFakeHTMLView> view(new cFakeHTMLView);
        return view->QueryInterface(iid, out);
    }
};

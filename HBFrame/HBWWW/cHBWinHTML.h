/*
 * Shows one HTML document in a window. Loading installs a document, and painting lays it out if
 * its layout is marked stale, then draws it through mDrawContext. That context ties the parts
 * together: its paint area is the window less the gutters, and its visible area is the part of the
 * page scrolled into view. Keys, the wheel, the scroll bars and SetScrollPosition move the visible
 * area and invalidate the window, so the next paint shows the move. Changes of window size,
 * gutters or bars mark the layout stale instead of laying out at once.
 */
#pragma once
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <memory>

class cHTMLAnchor;
class cHTMLBODY;
class cHTMLElement;
class cIHBCursor;
class cIHBWinScrollbar;
class cIHTMLDocument;

// The HTML view: shows one page, scrolls it, follows its links and redraws
// twice a second while the page blinks. Pages come from the web system as
// job results or straight from text.
class cHBWinHTML : public cHBWin, public cIHBWinHTML, public cIHBMessageTarget2
{
public:
    // Scroll bar control IDs.
    static constexpr uint32 kVerticalBarID = 0;
    static constexpr uint32 kHorizontalBarID = 1;
    static constexpr uint32 kBlinkPeriod = 500;

    cHBWinHTML();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    // The window's operations.
    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        // Routes the rectangle form into the four-number form, so both recompute the paint area.
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool HBPaint() override;
    void SetFillColor(uint8 red, uint8 green, uint8 blue) override;
    using cHBWin::SetFillColor;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool HBOnCommand(uint32 id, uint64 value) override;
    using cHBWin::SetFlag;

    // The web system's job results.
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBWinHTML.
    cIHBWin* AsIHBWin() override { return this; }
    bool SetWWWSystem(cIHBWWWSystem* web) override;
    uint32 GetLoadStatus() override { return mnLoadStatus; }
    bool GetScrollPosition(int32& x, int32& y) override;
    bool SetScrollPosition(int32 x, int32 y) override;
    bool GetAnchorPosition(const cIHBString& name, cJXRect& rect) override;
    bool ScrollToAnchor(const cIHBString& name) override;
    bool GetDocumentSize(cJXSize& size) override;
    bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& area) override;
    bool SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& area) override;
    bool GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& area) const override;
    bool GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& area) const override;
    bool GetURL(cJXString& out) override;
    bool GetNewURL(cJXString& out) override;
    bool SetURL(const cJXString& text, bool force) override;
    bool SetBaseURL(const cJXString& text) override;
    bool SetRelativeURL(const cJXString& text) override;
    bool SetURL(cJXURL& url, bool force) override;
    bool GetDocument(std::string& out) override;
    bool SetDocument(const std::string& text, const cJXString& baseURL) override;
    bool SetMissingBitmapPath(const cIHBString& path) override;
    bool CancelCurrentLoadRequest() override;
    bool DoLinkJump(const cIHBString& link) override;
    bool SetFlag(int bits) override;
    bool SetFlags(int flags) override;
    bool ClearFlag(int bits) override;
    // True when any one of the given bits is set, not only when all are: with flags 0x1, asking
    // for 0x3 gives true.
    bool IsFlagSet(int bits) override { return (mnFlags & uint32(bits)) != 0; }
    int GetFlags() override { return int(mnFlags); }
    bool GetGutters(int32& left, int32& top, int32& right, int32& bottom) override;
    bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetTextSizeTable(const uint32* sizes) override;

    // Runs on the timer's thread: only posts the repaint to the main thread.
    static void PeriodicWindowRedrawCallback(void* window);

protected:
    // Protected, so outside code cannot delete the window directly and has to go through
    // Release().
    ~cHBWinHTML() override;

private:
    // Loading.
    void SetLoadStatus(uint32 status, uint64 previous);
    bool InstallDocument(const cJXString& text, const cJXString& baseURL);
    void ReplaceDocument(cIHTMLDocument* document);
    void UpdateBlinkTimer(bool blinking);
    bool HandleJobResult(cIHBMessage2* message);

    // Layout and painting.
    // The window's rectangle in the coordinates its buffer is drawn in.
    const cJXRect& BufferArea();
    bool RecalculatePaintArea();
    // Null without a document, so callers test it first; ScrollByKey relies on HBOnKeyDown having
    // done so.
    cHTMLBODY* Body() const;
    void LayOutIfNeeded();
    void PaintBackground(cHTMLBODY& body);
    void FillDrawArea(uint32 native);
    void OffsetScroll(int32 x, int32 y);
    void ScrollTo(int32 x, int32 y);
    // Follows the paint area's size, so it can be zero or negative when the gutters take up the
    // whole window.
    int32 VisibleWidth() const { return mDrawContext.mrVisibleArea.Width(); }
    int32 VisibleHeight() const { return mDrawContext.mrVisibleArea.Height(); }

    // Scroll bars.
    void UpdateScrollBars();
    void AddScrollBars(bool vertical, bool horizontal);
    cIHBWinScrollbar* MakeScrollBar(bool vertical);
    void RemoveScrollBars(bool vertical, bool horizontal);
    void PlaceScrollBars();
    void SetScrollBarValues(bool ranges);
    bool SetScrollBarImage(bool vertical, cIHBBuffer* image, const cJXRect& area);
    void DocumentChanged(bool invalidateParents);

    // Keys and mouse.
    bool ScrollByKey(uint32 key);
    cHTMLElement* PickAt(int32 x, int32 y);

    // Carries the target buffer, the paint area in buffer coordinates and the visible area in page
    // coordinates, whose left and top are the scroll position.
    cHTMLDrawContext mDrawContext;
    cJXAutoRefCount<cIHTMLDocument> mpDocument;
    // Held while the mouse handlers pick and use an element, and released before a link jump.
    cJXCriticalSection mCriticalSection;
    cJXAutoRefCount<cIHBCursor> mpLinkCursor;
    cJXAutoRefCount<cIHBCursor> mpNormalCursor;
    cJXString msMissingBitmapPath;
    // HBOnMouseWheel changes this for a moment: it switches keyboard scrolling on for its own
    // steps, then puts the old value back.
    uint32 mnFlags = kHTMLFlagsDefault;
    // Distances kept free between the window's edges and the page. With these defaults a window of
    // 400 by 300 leaves 374 by 292 for the page.
    int32 mnGutterLeft = 4;
    int32 mnGutterTop = 4;
    int32 mnGutterRight = 22;
    int32 mnGutterBottom = 4;
    // Null whenever the bar is not shown; UpdateScrollBars creates and drops both bars as the page
    // outgrows or fits the view.
    cJXAutoRefCount<cIHBWinScrollbar> mpVerticalScrollbar;
    cJXAutoRefCount<cIHBWinScrollbar> mpHorizontalScrollbar;
    // Kept apart from the bars, so an image set before a bar exists is applied when MakeScrollBar
    // creates it.
    cJXAutoRefCount<cIHBBuffer> mpVerticalScrollbarImage;
    cJXAutoRefCount<cIHBBuffer> mpHorizontalScrollbarImage;
    // An empty area stands for the whole image.
    cJXRect mrVerticalScrollbarImageArea;
    cJXRect mrHorizontalScrollbarImageArea;
    uint32 mnOutlineColor = 0;
    std::unique_ptr<cJXCallbackTimer> mRedrawTimer;
    uint32 mnTextSizeTable[7] = {};
    // Relative references are allowed in all three.
    cJXURL mBaseURL{cJXString()};
    cJXURL mURL{cJXString()};
    cJXURL mNewURL{cJXString()};
    cJXAutoRefCount<cIHBWWWSystem> mpWWWSystem;
    // HBPaint draws only at kHTMLLoadStatusLoaded; at any other status it returns before touching
    // the buffer's contents.
    uint32 mnLoadStatus = kHTMLLoadStatusNone;
    // The web system's number of the running load.
    uint32 mnJobID = 0;
};

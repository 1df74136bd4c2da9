#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <vector>

class cHBWinPainter;
class cIHBWinScrollbar;

// The list box (see cIHBWinListBox), as a child control or as the pop-up
// list of a combo box (drop-down mode). The pop-up holds the mouse capture,
// sizes itself to its entries and ends its modal loop with the chosen index
// (-1 for none) through a DlgEnd message; it sends no selection notices.
class cHBWinListBox : public cJXAddedFaces<cHBWinListBox, cHBWin, cIHBWinListBox>
{
public:
    static constexpr uint32 kCLSID = 0x598;
    static constexpr uint32 kVerticalScrollbarID = 0x4377EA2C;
    static constexpr uint32 kHorizontalScrollbarID = 0x4377EA2D;
    // A colour field holding this is unset.
    static constexpr uint32 kColorUnset = 0xDEADBEEF;

    struct cListEntry
    {
        cJXString mText;
        uint32 mID = 0;
    };

    explicit cHBWinListBox(bool dropDown);

    cIHBWin* AsIHBWin() override { return this; }
    bool RemoveString(const cIHBString& text) override;
    bool RemoveString(int index) override;
    bool RemoveAllStrings() override;
    bool InsertString(const cIHBString& text, int index, unsigned id) override;
    bool ModifyString(const cIHBString& text, int index) override;
    bool ResizeWindowForExactLineHeights() override;
    bool SetSelection(int index, bool notify) override;
    bool SetSelectionByID(unsigned id, bool notify) override;
    int GetSelection() override { return mSelection; }
    unsigned GetSelectionID() override;
    bool SetShouldSort() override;
    bool GetShouldSort() override { return mbShouldSort; }
    bool Sort() override;
    bool SetDrop(bool drop) override;
    bool GetDrop() override { return mbDropDown; }
    bool GetTextArea(cJXRect& area) override;
    bool MoveLineUp() override;
    bool MoveLineDown() override;
    bool ScrollToStart() override;
    bool ScrollToEnd() override;
    bool ScrollPageUp() override;
    bool ScrollPageDown() override;
    bool IsIndexInView(int index) override;
    bool PutIndexInView(int index) override;
    bool ScrollToFirstLetter(char letter) override;
    bool SetIndexOfTopLine(int index) override;
    int GetLineCount() override { return Count(); }
    int GetLineHeight() override { return mLineHeight; }
    int GetVisibleLines() override { return mVisibleLines; }
    int GetIndexOfTopLine() override { return mTopLine; }
    int GetItemIndexFromCursorPosition(int x, int y, bool clamp) override;
    bool EnableScrollBar(bool vertical, bool horizontal) override;
    bool AreScrollBarsEnabled(bool& vertical, bool& horizontal) override;
    bool SetLineItemBackgroundBuffer(cIHBBuffer* image) override;
    bool SetFont(cIHBFont* font) override;
    bool SetFontColor(tFontColorIdx index, unsigned native) override;
    bool GetFontColor(tFontColorIdx index, unsigned& native) override;
    bool ClearFontColor(tFontColorIdx index) override { return SetFontColor(index, kColorUnset); }
    bool SetHighlightColor(unsigned native) override;
    bool GetHighlightColor(unsigned& native) override;
    bool SetHighlightDrawFlag(bool draw) override;
    bool GetHighlightDrawFlag() override { return mbDrawHighlight; }
    bool SetHighlightFillAlpha(float alpha) override;
    bool ResizeBoxToFitContents() override;
    bool ResizeBoxToFitContentsHorizontal() override;
    bool GetStringFromIndex(int index, cIHBString& text) override;
    bool GetIndexFromString(int& index, const cIHBString& text) override;
    bool SetOutlineDrawing(bool draw) override;
    bool GetOutlineDrawing() override { return mbDrawOutline; }
    bool SetDrawSunkenRect(bool draw) override;
    bool GetDrawSunkenRect() override { return mbDrawSunkenRect; }
    bool SetOutlineColors(unsigned first, unsigned second) override;
    bool GetOutlineColors(unsigned& first, unsigned& second) override;
    bool SetScrollbarGutters(signed char first, signed char second) override;
    bool GetScrollbarGutters(signed char& first, signed char& second) override;
    bool SetTextGutters(signed char x, signed char y) override;
    bool GetTextGutters(signed char& x, signed char& y) override;
    bool SetMinimumLineHeight(unsigned char height) override;
    bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& pieces) override;
    bool SetScrollBarImageHorizontal(cIHBBuffer*, const cJXRect&) override { return false; }
    bool SetUsePostMsg(bool post) override;
    bool GetUsePostMsg() override { return mbUsePostMsg; }

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // Selects the first entry beginning with the byte unless the list box
    // holds the capture; false.
    virtual bool HBCharacter(uint32 character);
    bool SetPopupBackgroundBuffer(cIHBBuffer* image);
    bool GetStringFromIndex(int index, cJXString& text);
    bool GetIndexFromString(int& index, const cJXString& text);
    bool RemoveString(const cJXString& text);
    void CalculateAllMetrics();
    bool AddScrollBar(bool vertical, bool horizontal);
    bool RemoveScrollBar(bool vertical, bool horizontal);
    void SetScrollBarValue();
    void SetScrollBarSizes();
    // Only in drop-down mode: ends the pop-up's modal loop with the result.
    bool end_dialog(uint32 result);

protected:
    ~cHBWinListBox() override;

private:
    int Count() const { return int(mEntries.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    cJXAutoRefCount<cIHBWinScrollbar> VerticalScrollbar();
    int32 VerticalScrollbarWidth();

    // Entries and selection.
    int FindText(const char* text, uint32 length) const;
    void AfterInsertion(int position, bool wasEmpty);
    void AfterRemoval(int index, int oldTop);
    void Refit();
    bool emit_selection_changed_msg();
    bool emit_dblclick_msg();
    bool Notify(uint32 code);
    bool Changed();

    // Init's defaults from the control manager.
    void FillDefaults();
    uint32 PackedDefaultColor(int id);

    // Painting.
    cJXRect TextRect();
    void PaintBackground(cHBWinPainter& painter, const cJXRect& area);
    void PaintHighlight(cHBWinPainter& painter, const cJXRect& area);
    void PaintEntries(const cJXRect& area);
    void PaintOutline(const cJXRect& area);
    uint32 EntryColor(int index);

    // Keys and mouse.
    bool MovementKey(uint32 key);
    bool DropDownMouseDown(int32 x, int32 y, uint32 modifiers);
    bool DropDownMouseUpOrMove(uint32 type, int32 x, int32 y, uint32 modifiers);
    bool IsOnScrollbar(int32 x, int32 y);
    bool PassToScrollbar(uint32 type, int32 x, int32 y, uint32 modifiers);
    void TrackMouse(int32 y);
    void ClickInOrdinaryMode(int32 x, int32 y);

    std::vector<cListEntry> mEntries;
    int32 mSelection = -1;
    int32 mTopLine = 0;
    int32 mVisibleLines = 0;
    int32 mLineHeight = 10;
    int32 mMinimumLineHeight = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    std::array<uint32, 3> mTextColors{kColorUnset, kColorUnset, kColorUnset};
    uint32 mHighlightColor = kColorUnset;
    float mHighlightAlpha = 1.0f;
    bool mbDrawHighlight = true;
    std::array<uint32, 2> mOutlineColors{kColorUnset, kColorUnset};
    bool mbDrawOutline = false;
    bool mbDrawSunkenRect = false;
    bool mbDropDown;
    bool mbFitHeight = true;
    bool mbFitWidth = false;
    bool mbShouldSort = false;
    int8 mScrollbarGutter1 = 3;
    int8 mScrollbarGutter2 = 0;
    int8 mTextGutterX = 3;
    int8 mTextGutterY = 1;
    bool mbVerticalScrollEnabled = true;
    bool mbHorizontalScrollEnabled = false;
    cJXAutoRefCount<cIHBBuffer> mpLineImage;
    cJXAutoRefCount<cIHBBuffer> mpPopupImage;
    cJXAutoRefCount<cIHBBuffer> mpScrollbarImage;
    cJXRect mScrollbarImageRect;
    cJXTimer mClickTimer{cJXTimer::kMilliseconds};
    int32 mLastClicked = -1;
    bool mbDoubleClickPending = false;
    bool mbScrollbarDrag = false;
    bool mbUsePostMsg = false;
    bool mbInitialized = false;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;

// A vertical list of one-line UTF-8 entries, each with a 32-bit ID, at most
// one of them selected. An entry beginning "#RRGGBB" is drawn in that colour
// without the prefix; "##" shows one "#".
class cIHBWinListBox : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4132242B;

    enum tFontColorIdx : int
    {
        FontColorNormal = 0,
        FontColorDisabled = 1,
        FontColorSelected = 2,
    };
    enum tNotification : uint32
    {
        ListBoxNotifySelectionChanged = 0x08710E0F,
        ListBoxNotifyDoubleClick = 0x08710E10,
    };
    // Index meaning the end of the list.
    static constexpr int kLastIndex = -2;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool RemoveString(const cIHBString& text) = 0;
    virtual bool RemoveString(int index) = 0;
    virtual bool RemoveAllStrings() = 0;
    virtual bool InsertString(const cIHBString& text, int index, unsigned id) = 0;
    virtual bool ModifyString(const cIHBString& text, int index) = 0;
    virtual bool ResizeWindowForExactLineHeights() = 0;
    virtual bool SetSelection(int index, bool notify) = 0;
    virtual bool SetSelectionByID(unsigned id, bool notify) = 0;
    virtual int GetSelection() = 0;
    virtual unsigned GetSelectionID() = 0;
    virtual bool SetShouldSort() = 0;
    virtual bool GetShouldSort() = 0;
    virtual bool Sort() = 0;
    virtual bool SetDrop(bool drop) = 0;
    virtual bool GetDrop() = 0;
    virtual bool GetTextArea(cJXRect& area) = 0;
    virtual bool MoveLineUp() = 0;
    virtual bool MoveLineDown() = 0;
    virtual bool ScrollToStart() = 0;
    virtual bool ScrollToEnd() = 0;
    virtual bool ScrollPageUp() = 0;
    virtual bool ScrollPageDown() = 0;
    virtual bool IsIndexInView(int index) = 0;
    virtual bool PutIndexInView(int index) = 0;
    virtual bool ScrollToFirstLetter(char letter) = 0;
    virtual bool SetIndexOfTopLine(int index) = 0;
    virtual int GetLineCount() = 0;
    virtual int GetLineHeight() = 0;
    virtual int GetVisibleLines() = 0;
    virtual int GetIndexOfTopLine() = 0;
    // -1 when no entry lies under the point (window coordinates).
    virtual int GetItemIndexFromCursorPosition(int x, int y, bool clamp) = 0;
    virtual bool EnableScrollBar(bool vertical, bool horizontal) = 0;
    virtual bool AreScrollBarsEnabled(bool& vertical, bool& horizontal) = 0;
    virtual bool SetLineItemBackgroundBuffer(cIHBBuffer* image) = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    // Text colours are native pixel values; indices above 2 answer false.
    virtual bool SetFontColor(tFontColorIdx index, unsigned native) = 0;
    virtual bool GetFontColor(tFontColorIdx index, unsigned& native) = 0;
    virtual bool ClearFontColor(tFontColorIdx index) = 0;
    virtual bool SetHighlightColor(unsigned native) = 0;
    virtual bool GetHighlightColor(unsigned& native) = 0;
    virtual bool SetHighlightDrawFlag(bool draw) = 0;
    virtual bool GetHighlightDrawFlag() = 0;
    virtual bool SetHighlightFillAlpha(float alpha) = 0;
    virtual bool ResizeBoxToFitContents() = 0;
    virtual bool ResizeBoxToFitContentsHorizontal() = 0;
    virtual bool GetStringFromIndex(int index, cIHBString& text) = 0;
    virtual bool GetIndexFromString(int& index, const cIHBString& text) = 0;
    virtual bool SetOutlineDrawing(bool draw) = 0;
    virtual bool GetOutlineDrawing() = 0;
    virtual bool SetDrawSunkenRect(bool draw) = 0;
    virtual bool GetDrawSunkenRect() = 0;
    virtual bool SetOutlineColors(unsigned first, unsigned second) = 0;
    virtual bool GetOutlineColors(unsigned& first, unsigned& second) = 0;
    virtual bool SetScrollbarGutters(signed char first, signed char second) = 0;
    virtual bool GetScrollbarGutters(signed char& first, signed char& second) = 0;
    virtual bool SetTextGutters(signed char x, signed char y) = 0;
    virtual bool GetTextGutters(signed char& x, signed char& y) = 0;
    virtual bool SetMinimumLineHeight(unsigned char height) = 0;
    virtual bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& pieces) = 0;
    virtual bool SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& pieces) = 0;
    virtual bool SetUsePostMsg(bool post) = 0;
    virtual bool GetUsePostMsg() = 0;

protected:
    ~cIHBWinListBox() override = default;
};

/*
 * Stands in for a real text editor inside a window, so tests can see what a control sets on it.
 * The object is a cHBWin and a cIHBWinTextEdit at once, and its window duties go to cHBWin,
 * reference counting included. Text, font, text colours, flags, outline use and gutters are stored
 * and can be read back. The remaining editing, caret, scrolling and position calls give fixed
 * answers, so a true from them does not mean that a value was kept.
 */
#pragma once
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>

// A text editor that only keeps what it is told: its text, flags, colours
// and gutters, for checking what a control hands on to it.
class cFakeTextEdit : public cIHBWinTextEdit, public cHBWin
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Ids other than the editor's fall through to cHBWin. With two bases the editor part can
        // sit at a different address than the window part, so the pointer is cast before it is
        // stored through void**.
        if (iid != cIHBWinTextEdit::kIID)
            return cHBWin::QueryInterface(iid, out);
        *out = static_cast<cIHBWinTextEdit*>(this);
        // The caller gets a reference of its own and has to give it back with Release.
        AddRef();
        return true;
    }
    // Both bases share cHBWin's count, so a reference taken through the editor interface can be
    // released through the window.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }

    bool Init() override { return cHBWin::Init(); }
    bool Shutdown() override { return cHBWin::Shutdown(); }
    cIHBWin* AsIHBWin() override { return this; }
    bool SetArea(int left, int top, int right, int bottom) override
    {
        return cHBWin::SetArea(left, top, right, bottom);
    }
    cIHBFont* GetFont() override { return mpFont; }
    bool SetFont(cIHBFont* font) override
    {
        mpFont = font;
        return true;
    }
    // The form without an index is shorthand for kColorText, and GetFontColor with that index
    // reads it back.
    bool SetFontColor(unsigned int native) override { return SetFontColor(kColorText, native); }
    bool SetFontColor(ColorIndex index, unsigned int native) override
    {
        mColours[index] = native;
        return true;
    }
    bool GetFontColor(ColorIndex index, unsigned int& native) override
    {
        // Looking up with find keeps a colour that was never set apart from one set to 0: the
        // first returns false and leaves native untouched.
        const auto found = mColours.find(index);
        if (found == mColours.end())
            return false;
        native = found->second;
        return true;
    }
    bool SetCaretColor(unsigned int) override { return true; }
    bool GetCaretColor(unsigned int&) override { return false; }
    using cHBWin::SetFillColor;
    // Declaring SetFillColor in this class hides the window's overloads of that name, hence the
    // using line above.
    void SetFillColor(unsigned int native) override { cHBWin::SetFillColor(native); }
    unsigned int GetHighlightFillColor() override { return 0; }
    bool SetHighlightFillColor(unsigned int) override { return true; }
    unsigned int GetMaximumTextToAllow() override { return 0; }
    bool SetMaximumTextToAllow(unsigned int) override { return true; }
    unsigned int GetFirstVisibleLine() override { return 0; }
    unsigned int GetLineCount() override { return 1; }
    unsigned int GetLineHeight() override { return 0; }
    // The second argument is dropped, and GetOutlineUse leaves its own second argument as the
    // caller had it.
    bool SetOutlineUse(bool use, unsigned int) override
    {
        mbOutline = use;
        return true;
    }
    bool GetOutlineUse(bool& use, unsigned int&) override
    {
        use = mbOutline;
        return true;
    }
    bool SetTextGutterX(unsigned int gutter) override
    {
        mGutterX = gutter;
        return true;
    }
    bool SetTextGutterY(unsigned int gutter) override
    {
        mGutterY = gutter;
        return true;
    }
    bool ResizeWindowForExactLineHeights() override { return true; }
    const cIHBString& GetText() override { return mText; }
    unsigned int GetTextLength() override { return mText.Strlen(); }
    bool GetText(cIHBString& text) override
    {
        text = mText;
        return true;
    }
    // The last argument is ignored, so this class sends no notice of the new text whichever value
    // is passed.
    bool SetText(const char* text, unsigned int length, bool) override
    {
        mText.FromChar(text, length);
        return true;
    }
    bool SetText(const cIHBString& text, bool notify) override
    {
        return SetText(text.Data(), text.Strlen(), notify);
    }
    bool GetPositionFromLineAndColumn(unsigned int, unsigned int, int&, int&) override { return false; }
    bool GetLineAndColumnFromIndex(unsigned int&, unsigned int&, unsigned int) override { return false; }
    bool SetInsertionIndex(unsigned int) override { return true; }
    bool GetInsertionLineAndColumn(unsigned int&, unsigned int&) override { return false; }
    bool SetCaretPeriod(unsigned int) override { return true; }
    bool GetCaretPeriod(unsigned int&) override { return false; }
    bool SetSelection(unsigned int, unsigned int) override { return true; }
    // SetFlag adds bits, SetFlags replaces the whole set and ClearFlag removes bits. From 5,
    // SetFlag(2) gives 7, ClearFlag(4) then gives 3, and SetFlags(8) leaves just 8.
    bool SetFlag(int flags) override
    {
        mEditFlags |= flags;
        return true;
    }
    bool SetFlags(int flags) override
    {
        mEditFlags = flags;
        return true;
    }
    bool ClearFlag(int flags) override
    {
        mEditFlags &= ~flags;
        return true;
    }
    // One shared bit is enough: with flags at 4, asking for 6 is true although 2 is not set.
    bool IsFlagSet(int flags) override { return (mEditFlags & flags) != 0; }
    int GetFlags() override { return mEditFlags; }
    bool SetMaxUndoLevelCount(unsigned int) override { return true; }
    unsigned int GetMaxUndoLevelCount() override { return 0; }

    // The rest of the editor's interface answers as an editor with nothing
    // to do would.
    bool GetTextArea(cJXRect& area) override
    {
        area = {};
        return true;
    }
    bool SetFontStyle(unsigned int) override { return true; }
    bool GetFontStyle(unsigned int&) override { return false; }
    // Accepted but not stored: a cJXColor given here does not reach mColours, and GetColor returns
    // false afterwards.
    bool SetColor(ColorIndex, cJXColor) override { return true; }
    bool GetColor(ColorIndex, cJXColor&) override { return false; }
    bool ClearFontColor(ColorIndex) override { return true; }
    void SetFillColor(cJXColor color) override { cHBWin::SetFillColor(color); }
    // Succeeds with a null image, so a caller has to test the pointer and not the result alone.
    bool GetBackgroundImage(cIHBBuffer*& image, bool& edgeMode) override
    {
        image = nullptr;
        edgeMode = true;
        return true;
    }
    bool SetBackgroundImage(cIHBBuffer*, bool) override { return false; }
    bool ScrollLineUp() override { return false; }
    bool ScrollLineDown() override { return false; }
    bool ScrollToStart() override { return false; }
    bool ScrollToEnd() override { return false; }
    bool ScrollPageUp() override { return false; }
    bool ScrollPageDown() override { return false; }
    unsigned int GetTextGutterX() override { return mGutterX; }
    unsigned int GetTextGutterY() override { return mGutterY; }
    // Reports a length of 0 and leaves the buffer alone even when mText holds text; the cIHBString
    // forms give the stored text.
    bool GetText(char*, unsigned int& length) override
    {
        length = 0;
        return true;
    }
    unsigned int InsertText(const char*, unsigned int, unsigned int) override { return 0; }
    unsigned int InsertText(const char*, unsigned int, unsigned int, unsigned int) override { return 0; }
    bool RemoveChar(unsigned int, bool, cIHBString*) override { return false; }
    unsigned int RemoveText(unsigned int, unsigned int, cIHBString*) override { return 0; }
    unsigned int RemoveText(unsigned int, unsigned int, unsigned int, cIHBString*) override { return 0; }
    unsigned int RemoveText(unsigned int, unsigned int, unsigned int, unsigned int, cIHBString*) override
    {
        return 0;
    }
    // A result of 0 could be read as a match at the first character, so a miss needs its own
    // value.
    unsigned int FindText(const char*, unsigned int, unsigned int, bool) override { return kNotFound; }
    bool GetIndexFromPosition(unsigned int&, int, int) override { return false; }
    bool GetColumnFromPosition(unsigned int, unsigned int&, int) override { return false; }
    bool GetLineAndColumnFromPosition(unsigned int&, unsigned int&, int, int) override { return false; }
    bool GetIndexFromLineAndColumn(unsigned int, unsigned int, unsigned int&) override { return false; }
    unsigned int GetCharacterCountOfLine(unsigned int) override { return 0; }
    bool SetInsertMode(bool) override { return true; }
    bool GetInsertMode() override { return true; }
    bool GetInsertionIndex(unsigned int&) override { return false; }
    bool SetInsertionLineAndColumn(unsigned int, unsigned int) override { return true; }
    bool IncrementInsertionPosition(int) override { return true; }
    bool IncrementInsertionPositionByWord(int) override { return true; }
    bool GetSelection(unsigned int&, unsigned int&) override { return false; }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
    bool GetScrollBarImageVertical(cIHBBuffer*&, cJXRect&) override { return false; }
    bool GetScrollBarImageHorizontal(cIHBBuffer*&, cJXRect&) override { return false; }
    bool SetScrollBarImageVertical(cIHBBuffer*, const cJXRect&) override { return true; }
    bool SetScrollBarImageHorizontal(cIHBBuffer*, const cJXRect&) override { return true; }
    bool SetSoundID(int, int) override { return true; }

    using cHBWin::SetFlag;

    cJXString mText;
    // Holds a reference, so the font stays alive while the editor has it, even if the control lets
    // go of its own.
    cJXAutoRefCount<cIHBFont> mpFont;
    std::map<int, unsigned int> mColours;
    int mEditFlags = 0;
    unsigned int mGutterX = 0;
    unsigned int mGutterY = 0;
    bool mbOutline = false;

protected:
    // Not public, so outside code can neither delete the editor nor put it on the stack; it is
    // made with new and ends through Release.
    ~cFakeTextEdit() override = default;
};

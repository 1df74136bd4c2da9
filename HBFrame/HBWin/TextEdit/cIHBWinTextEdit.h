#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;

// The multi-line text editor, also used as a one-line field, a read-only
// text view and a password field. Indexes, lengths and columns count bytes
// of the UTF-8 text; lines index the editor's line table.
class cIHBWinTextEdit : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x231A1C57;
    // The class registry's ID of the editor, and the flag word the window
    // system creates it with.
    static constexpr uint32 kCLSID = 0x231A1C58;
    static constexpr int kCreationFlags = 0x11FF;

    enum tFlag : int
    {
        kFlagEditable = 0x1,
        kFlagWrapped = 0x2,
        kFlagHorizontalScrollbar = 0x4,
        kFlagVerticalScrollbar = 0x8,
        kFlagOutline = 0x10,
        kFlagOpaque = 0x20,
        kFlagCaretVisible = 0x40,
        kFlagAllowInsert = 0x80,
        kFlagAllowUndo = 0x100,
        kFlagSingleLine = 0x200,
        kFlagNotifyOnReturn = 0x400,
        kFlagNotifyOnChange = 0x800,
        kFlagEnableClipboard = 0x1000,
        kFlagPasswordMode = 0x2000,
        kFlagOverwrite = 0x4000,
        kFlagNotifyOnLostFocus = 0x8000,
        kFlagShowSelectionUnfocused = 0x10000,
        kFlagNotifyOnSetFocus = 0x20000,
    };
    // Colours by use. The combo box sets its three text colours at 0, 2 and
    // 4 and its highlight at 5 (kColorText to kColorHighlight name those).
    enum ColorIndex : int
    {
        kColorFontNormal = 0,
        kColorFontNormalBackground = 1,
        kColorFontDisabled = 2,
        kColorFontDisabledBackground = 3,
        kColorFontHilited = 4,
        kColorFontHilitedBackground = 5,
        kColorCaret = 6,
        kColorHighlightFill = 7,
        kColorOutline = 8,
        kColorCount = 9,

        kColorText = kColorFontNormal,
        kColorDisabledText = kColorFontDisabled,
        kColorSelectedText = kColorFontHilited,
        kColorHighlight = kColorFontHilitedBackground,
    };
    // Messages the editor sends its notification target: mData1 is the
    // editor's interface; clicks carry x and y in mData2 and mData3, keys the
    // key code in mData2.
    enum tNotification : uint32
    {
        // Return (or Up and Down in a one-line editor); the combo box takes it
        // as a change of the text.
        kNotifyReturn = 0x9B1552D5,
        kNotifyReadOnlyClickL = 0x9B1552D6,
        kNotifyReadOnlyClickR = 0x9B1552D7,
        kNotifyChange = 0x9B1552D8,
        kNotifyLostFocus = 0x9B1552D9,
        kNotifySetFocus = 0x9B1552DA,
    };
    // What FindText answers when the text does not occur.
    static constexpr unsigned int kNotFound = 0xFFFFFFFF;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetArea(int left, int top, int right, int bottom) = 0;
    virtual bool GetTextArea(cJXRect& area) = 0;
    virtual cIHBFont* GetFont() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontStyle(unsigned int id) = 0;
    virtual bool GetFontStyle(unsigned int& id) = 0;
    virtual bool SetFontColor(unsigned int native) = 0;
    virtual bool SetFontColor(ColorIndex index, unsigned int native) = 0;
    virtual bool GetFontColor(ColorIndex index, unsigned int& native) = 0;
    // Packed 0xAARRGGBB, unconverted.
    virtual bool SetColor(ColorIndex index, cJXColor color) = 0;
    virtual bool GetColor(ColorIndex index, cJXColor& color) = 0;
    virtual bool ClearFontColor(ColorIndex index) = 0;
    virtual bool SetCaretColor(unsigned int native) = 0;
    virtual bool GetCaretColor(unsigned int& native) = 0;
    virtual void SetFillColor(unsigned int native) = 0;
    virtual void SetFillColor(cJXColor color) = 0;
    virtual unsigned int GetHighlightFillColor() = 0;
    virtual bool SetHighlightFillColor(unsigned int native) = 0;
    virtual bool GetBackgroundImage(cIHBBuffer*& image, bool& edgeMode) = 0;
    virtual bool SetBackgroundImage(cIHBBuffer* image, bool edgeMode) = 0;
    virtual bool ScrollLineUp() = 0;
    virtual bool ScrollLineDown() = 0;
    virtual bool ScrollToStart() = 0;
    virtual bool ScrollToEnd() = 0;
    virtual bool ScrollPageUp() = 0;
    virtual bool ScrollPageDown() = 0;
    virtual unsigned int GetMaximumTextToAllow() = 0;
    virtual bool SetMaximumTextToAllow(unsigned int bytes) = 0;
    virtual unsigned int GetFirstVisibleLine() = 0;
    virtual unsigned int GetLineCount() = 0;
    virtual unsigned int GetLineHeight() = 0;
    virtual bool SetOutlineUse(bool use, unsigned int native) = 0;
    virtual bool GetOutlineUse(bool& use, unsigned int& native) = 0;
    virtual unsigned int GetTextGutterX() = 0;
    virtual bool SetTextGutterX(unsigned int gutter) = 0;
    virtual unsigned int GetTextGutterY() = 0;
    virtual bool SetTextGutterY(unsigned int gutter) = 0;
    virtual bool ResizeWindowForExactLineHeights() = 0;
    virtual const cIHBString& GetText() = 0;
    virtual unsigned int GetTextLength() = 0;
    virtual bool GetText(cIHBString& text) = 0;
    // Copies up to length bytes, no terminating zero; length becomes the
    // text length when the text is shorter.
    virtual bool GetText(char* buffer, unsigned int& length) = 0;
    // Replaces the whole text.
    virtual bool SetText(const char* text, unsigned int length, bool notify) = 0;
    virtual bool SetText(const cIHBString& text, bool notify) = 0;
    // Both answer the number of bytes inserted.
    virtual unsigned int InsertText(const char* text, unsigned int length, unsigned int index) = 0;
    virtual unsigned int InsertText(const char* text, unsigned int length, unsigned int line,
                                    unsigned int column) = 0;
    virtual bool RemoveChar(unsigned int index, bool single, cIHBString* removed) = 0;
    virtual unsigned int RemoveText(unsigned int index, unsigned int count, cIHBString* removed) = 0;
    virtual unsigned int RemoveText(unsigned int line, unsigned int column, unsigned int count,
                                    cIHBString* removed) = 0;
    virtual unsigned int RemoveText(unsigned int line1, unsigned int column1, unsigned int line2,
                                    unsigned int column2, cIHBString* removed) = 0;
    virtual unsigned int FindText(const char* text, unsigned int length, unsigned int start,
                                  bool forward) = 0;
    virtual bool GetIndexFromPosition(unsigned int& index, int x, int y) = 0;
    virtual bool GetColumnFromPosition(unsigned int line, unsigned int& column, int x) = 0;
    virtual bool GetLineAndColumnFromPosition(unsigned int& line, unsigned int& column, int x, int y) = 0;
    virtual bool GetPositionFromLineAndColumn(unsigned int line, unsigned int column, int& x, int& y) = 0;
    virtual bool GetLineAndColumnFromIndex(unsigned int& line, unsigned int& column,
                                           unsigned int byteOffset) = 0;
    virtual bool GetIndexFromLineAndColumn(unsigned int line, unsigned int column, unsigned int& index) = 0;
    virtual unsigned int GetCharacterCountOfLine(unsigned int line) = 0;
    virtual bool SetInsertMode(bool insert) = 0;
    virtual bool GetInsertMode() = 0;
    virtual bool SetInsertionIndex(unsigned int byteOffset) = 0;
    virtual bool GetInsertionIndex(unsigned int& byteOffset) = 0;
    virtual bool SetInsertionLineAndColumn(unsigned int line, unsigned int column) = 0;
    virtual bool GetInsertionLineAndColumn(unsigned int& line, unsigned int& column) = 0;
    virtual bool IncrementInsertionPosition(int characters) = 0;
    virtual bool IncrementInsertionPositionByWord(int words) = 0;
    virtual bool SetCaretPeriod(unsigned int milliseconds) = 0;
    virtual bool GetCaretPeriod(unsigned int& milliseconds) = 0;
    virtual bool GetSelection(unsigned int& start, unsigned int& end) = 0;
    virtual bool SetSelection(unsigned int start, unsigned int end) = 0;
    virtual bool SetFlag(int flags) = 0;
    virtual bool SetFlags(int flags) = 0;
    virtual bool ClearFlag(int flags) = 0;
    virtual bool IsFlagSet(int flags) = 0;
    virtual int GetFlags() = 0;
    virtual bool SetMaxUndoLevelCount(unsigned int count) = 0;
    virtual unsigned int GetMaxUndoLevelCount() = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    // The image (no reference added) and the part of it the bar uses; false
    // when none is set.
    virtual bool GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& rect) = 0;
    virtual bool GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& rect) = 0;
    virtual bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& rect) = 0;
    virtual bool SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& rect) = 0;
    virtual bool SetSoundID(int index, int id) = 0;
};

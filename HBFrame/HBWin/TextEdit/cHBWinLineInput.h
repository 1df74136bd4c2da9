/*
 * Holds the state that editing, scrolling and painting share: one string, and the caret, the
 * selection ends and the first shown byte as indexes into it. Public calls and window events
 * change that state, and the private helpers below keep the steps on character boundaries and the
 * caret in view. Init fills in the font and some of the colours if they are still unset and sets
 * up the cursor, so settings made before it are kept. Painting only reads the state.
 */
#pragma once
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>

// The window system's single-line text field (see cIHBWinLineInput).
// Positions are byte indexes into the text; the caret and the selection move
// a whole character at a time.
class cHBWinLineInput : public cJXAddedFaces<cHBWinLineInput, cHBWin, cIHBWinLineInput>
{
public:
    static constexpr uint32 kCLSID = 0x21335C5A;

    explicit cHBWinLineInput(bool editable);

    cIHBWin* AsIHBWin() override { return this; }
    bool SetFont(cIHBFont* font) override;
    bool SetFontColor(unsigned int native) override { return SetFontColor(FontColorNormal, native); }
    bool SetFontColor(tFontColorIdx index, unsigned int native) override;
    bool GetFontColor(tFontColorIdx index, unsigned int& native) override;
    // Clearing stores the unset mark: GetFontColor then returns false, and text in this colour is
    // drawn in the font's own.
    bool ClearFontColor(tFontColorIdx index) override { return SetFontColor(index, kColorUnset); }
    bool SetFilled(bool filled) override;
    bool IsFilled() override { return mbFilled; }
    bool SetOutlineType(tOutlineType type) override;
    bool GetOutlineType(tOutlineType& type) override;
    bool SetOutlineColor(tOutlineColorIdx index, unsigned int native) override;
    bool GetOutlineColor(tOutlineColorIdx index, unsigned int& native) override;
    // Switching on picks the single outline, whatever type was set before.
    bool SetOutline(bool on) override { return SetOutlineType(on ? OutlineSingle : OutlineNone); }
    // Sets the colour a single outline is drawn in; the other outline colours stay as they are.
    bool SetOutlineColor(unsigned int native) override { return SetOutlineColor(OutlineTopLeft, native); }
    bool SetHighlightFillColor(unsigned int native) override;
    bool GetHighlightFillColor(unsigned int& native) override;
    bool SetHighlightFillAlpha(float alpha) override;
    bool GetHighlightFillAlpha(float& alpha) override;
    uint32 GetText(cIHBString& text) override;
    bool SetText(const cIHBString& text) override { return SetText(&text); }
    bool SetText(const cIHBString* text) override;
    bool SetText(char* text) override;
    bool SetCursorLoc(unsigned int position) override;
    bool GetCursorLoc(unsigned int& position) override;
    bool IsEditable() override { return mbEditable; }
    bool SetEditable(bool editable) override;
    bool SetCharacterLimit(unsigned int bytes) override;
    bool GetCharacterLimit(unsigned int& bytes) override;
    bool SetSelection(unsigned int start, unsigned int length) override;
    bool GetSelection(unsigned int& start, unsigned int& length) override;
    bool SetGutters(signed char left, signed char top, signed char right, signed char bottom) override;
    bool GetGutters(signed char& left, signed char& top, signed char& right, signed char& bottom) override;
    bool GetMinMaxInfo(cJXRect& limits) override;
    bool SetSoundID(int index, int id) override;
    bool PlaySoundA(int index) override;

    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    // Goes through the four-value form, so the minimum size holds here as well.
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    bool HBPaint() override;
    bool HBOnCharacter(char character) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnSetFocus(cIHBWin* lostFrom) override;
    bool HBOnKillFocus(cIHBWin* gainedBy) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;

    // The first byte shown.
    uint32 GetViewStart() const { return mViewStart; }

protected:
    // Protected, so outside code can neither delete a field directly nor keep one on the stack.
    ~cHBWinLineInput() override;

private:
    // Where the text goes in an area: x and y are its top left corner, width is the room between
    // the side gutters. In a narrow area width can be zero or negative, and VisibleBytes then
    // gives 0.
    struct tLayout
    {
        int32 x;
        int32 y;
        int32 width;
    };

    // Character steps in the field's code page, never leaving the text.
    uint32 CharLengthAt(uint32 position) const;
    uint32 CharLengthBefore(uint32 position) const;
    // The character boundary at or before position.
    uint32 BoundaryAtOrBefore(uint32 position) const;
    uint32 TextLength() const { return mText.Strlen(); }
    // Tests for unequal ends, not for start below end, because a selection made to the left has
    // its end first.
    bool HasSelection() const { return mSelectionStart != mSelectionEnd; }
    void PlaceCaret(uint32 position);

    // Editing.
    bool Refuses(uint8 byte);
    bool IsUTF8FollowByte(uint8 byte) const;
    void InsertByte(uint8 byte);
    void EraseBytes(uint32 position, uint32 count);
    void DeleteSelection();
    void Backspace();
    void DeleteForward();
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void SendTextChanged();
    void Notify(uint32 code);

    // Layout and the view.
    int32 Border() const;
    cJXRect DrawingArea();
    tLayout LayoutIn(const cJXRect& area) const;
    // The byte at to is not counted, so WidthOf(3, 3) is 0.
    uint32 WidthOf(uint32 from, uint32 to) const;
    uint32 VisibleBytes(int32 width) const;
    void UpdateViewLocation();
    uint32 FindTextIndexFromCursorLocation(int32 x);

    // Painting.
    void FillRect(const cJXRect& rect, uint32 packed);
    void DrawRun(int32 x, int32 y, uint32 from, uint32 to, uint32 colour);
    void PaintWithSelection(const cJXRect& area, const tLayout& layout, uint32 visible);
    void PaintCaret(const tLayout& layout);
    void PaintOutline(const cJXRect& area);
    uint32 TextColor();

    void ShowEditCursor(bool show);

    cJXString mText;
    // Decides how bytes group into characters. It is read in Init, so a later change of the
    // framework's code page goes unnoticed until the field is shut down and initialised again.
    int32 mCodePage = 0;
    uint32 mCaret = 0;
    // The anchor of the selection: Shift and dragging move the end and leave this alone, so it can
    // be the larger of the two.
    uint32 mSelectionStart = 0;
    uint32 mSelectionEnd = 0;
    uint32 mViewStart = 0;
    cJXAutoRefCount<cIHBFont> mpFont;
    // Kept in step with mpFont by SetFont, and 1 while no font has been set.
    int32 mTextHeight = 1;
    // Native colours, while the outline and highlight colours below are packed. Mixing the two up
    // would skip a conversion.
    std::array<uint32, kFontColorCount> mFontColors{0, 0, 0xFFFFFFFF};
    int32 mOutlineType = OutlineSingle;
    // All start at 0, which OpaqueARGB turns into opaque black when the outline is drawn.
    std::array<uint32, kOutlineColorCount> mOutlineColors{};
    uint32 mHighlightFillColor = kColorUnset;
    float mHighlightFillAlpha = 1.0f;
    bool mbFilled = true;
    bool mbEditable;
    // Counts bytes, not characters: a limit of 4 holds four one-byte characters but only two of
    // two bytes.
    uint32 mCharacterLimit = kNoLimit;
    int8 mGutterLeft = 2;
    int8 mGutterTop = 0;
    int8 mGutterRight = 2;
    int8 mGutterBottom = 0;
    std::array<uint32, kSoundCount> mSoundIDs{};
    // True while SetText sends its message, so a SetText made by the handler stays silent.
    bool mbNotifying = false;
    // Follow bytes still to come of a character refused at its first byte.
    uint32 mRefusedFollowBytes = 0;
    // Set at the end of a successful Init. Until then SetFlag and SetEditable do not touch the
    // cursor.
    bool mbInitialized = false;
};

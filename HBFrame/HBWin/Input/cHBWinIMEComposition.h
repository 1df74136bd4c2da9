#pragma once
#include "HBFrame/HBWin/Input/cIHBWinIMEComposition.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <array>
#include <vector>

struct cHBIMECompositionStringData;

// The one-line editor that shows what the player composes through an input
// method, over the window that had the keyboard focus. It never keeps the
// input: typed characters go on to that window, which gets the focus back
// when the composition ends.
class cHBWinIMEComposition : public cIHBWinIMEComposition, public cHBWinTextEdit
{
public:
    static constexpr uint32 kWindowID = 0x0AC57ECE;
    // The language whose composition is shown without underlines, in the
    // highlight colours, at the exact line height.
    static constexpr uint32 kLanguageKorean = 20;
    static constexpr uint32 kAttributeCount = 4;

    cHBWinIMEComposition();

    // Counts by hand: its identity and count build on its base cHBWinTextEdit.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return static_cast<cHBWin*>(this); }
    bool Init() override;
    bool Shutdown() override;
    cIHBFont* GetFont() override { return cHBWinTextEdit::GetFont(); }
    bool SetFont(cIHBFont* font) override { return cHBWinTextEdit::SetFont(font); }
    bool GetCompositionFontColor(int index, uint32& native) override;
    bool SetCompositionFontColor(int index, uint32 native) override;
    bool GetCaretColor(unsigned int& native) override { return cHBWinTextEdit::GetCaretColor(native); }
    bool SetCaretColor(unsigned int native) override { return cHBWinTextEdit::SetCaretColor(native); }
    bool GetCaretPeriod(unsigned int& period) override { return cHBWinTextEdit::GetCaretPeriod(period); }
    bool SetCaretPeriod(unsigned int period) override { return cHBWinTextEdit::SetCaretPeriod(period); }
    bool GetOutlineUse(bool& use, unsigned int& native) override
    {
        return cHBWinTextEdit::GetOutlineUse(use, native);
    }
    bool SetOutlineUse(bool use, unsigned int native) override
    {
        return cHBWinTextEdit::SetOutlineUse(use, native);
    }
    unsigned int GetTextGutterX() override { return cHBWinTextEdit::GetTextGutterX(); }
    bool SetTextGutterX(unsigned int gutter) override { return cHBWinTextEdit::SetTextGutterX(gutter); }
    unsigned int GetTextGutterY() override { return cHBWinTextEdit::GetTextGutterY(); }
    bool SetTextGutterY(unsigned int gutter) override { return cHBWinTextEdit::SetTextGutterY(gutter); }
    bool ResizeWindowForExactLineHeights() override
    {
        return cHBWinTextEdit::ResizeWindowForExactLineHeights();
    }
    const cIHBString& GetText() override { return cHBWinTextEdit::GetText(); }
    unsigned int GetTextLength() override { return cHBWinTextEdit::GetTextLength(); }
    bool GetText(cIHBString& text) override { return cHBWinTextEdit::GetText(text); }
    bool GetText(char* buffer, unsigned int& length) override
    {
        return cHBWinTextEdit::GetText(buffer, length);
    }
    bool SetCompositionFlag(int flag) override;
    bool SetCompositionFlags(int flags) override;
    bool ClearCompositionFlag(int flag) override;
    bool IsCompositionFlagSet(int flag) override { return (mnCompositionFlags & uint32(flag)) != 0; }
    int GetCompositionFlags() override { return int(mnCompositionFlags); }

    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    virtual void SetWindowPosition();
    virtual void SetWindowColors();
    virtual void SetCompositionString(const cHBIMECompositionStringData* record);
    virtual void SetCompositionCaretPosition(const cHBIMECompositionStringData* record);

    uint32 GetLanguage() const { return mnLanguage; }
    const std::vector<uint8>& GetAttributes() const { return mAttributes; }

protected:
    ~cHBWinIMEComposition() override;

private:
    void SetAnnouncements(bool on);
    void PlaceOverFocusEditor();
    void MoveToInParent(cIHBWin* from, int32 x, int32 y);
    void CopyFocusEditorColors();
    void PaintUnderlines();
    void DrawUnderline(int32 x, int32 y, int32 length, uint32 native);

    uint32 mnCompositionFlags = 0;
    std::array<uint32, kCompositionFontColorCount> mCompositionFontColors{};
    cJXAutoRefCount<cIHBWin> mpFocusWin;
    cJXAutoRefCount<cIHBWinTextEdit> mpFocusEditor;
    uint32 mnLanguage = 0;
    std::vector<uint8> mAttributes;
    std::array<uint32, kAttributeCount> mUnderlineColors;
    bool mbSubscribed = false;
};

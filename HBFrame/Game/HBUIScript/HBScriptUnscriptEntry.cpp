// The layout writer's attributes of the list box, the combo box, the line
// input and the text editor.
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscript.h"
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

namespace
{
constexpr const char* kLineInputStyles[] = {nullptr, "normal", "outline3d", "outline3dEx"};

struct tTextEditFlagDef
{
    uint32 mBit;
    const char* mKeyword;
    bool mAlways;
};
// Past the always-written rows, a flag is written only when it differs
// from the editor's default.
constexpr tTextEditFlagDef sWinTextEditFlagDefs[] = {
    {0x1, "editable", true},
    {0x2, "wrapped", true},
    {0x4, "hscrollbar", true},
    {0x8, "vscrollbar", true},
    {0x10, "outline", true},
    {0x20, "opaque", true},
    {0x40, "caretvisible", true},
    {0x80, "allowinsert", true},
    {0x100, "allowundo", true},
    {0x200, "singleline", true},
    {0x400, "notifyonreturn", false},
    {0x800, "notifyonchange", false},
    {0x8000, "notifyonlostfocus", false},
    {0x1000, "enableclipboard", false},
    {0x2000, "passwordmode", false},
};
constexpr uint32 kDefaultTextEditFlags = 0x11FF;

// The three font colours of a list family: normal, disabled, highlighted.
template <class tControl> void WriteListFontColors(tControl* control, cJXString& text)
{
    static const char* const kKeywords[] = {"colorfontnormal", "colorfontdisabled", "colorfonthilited"};
    for (int index = 0; index < 3; ++index)
    {
        WriteNativeColorIf(text, kKeywords[index],
                           [&](unsigned& c)
                           { return control->GetFontColor(typename tControl::tFontColorIdx(index), c); });
    }
}

void WriteTextEditFlags(cIHBWinTextEdit* control, cJXString& text)
{
    const uint32 flags = uint32(control->GetFlags());
    for (const tTextEditFlagDef& row : sWinTextEditFlagDefs)
        if (row.mAlways || ((flags ^ kDefaultTextEditFlags) & row.mBit))
            script_tag_binary(text, row.mKeyword, (flags & row.mBit) != 0);
}

void WriteTextEditColors(cIHBWinTextEdit* control, cJXString& text)
{
    static const std::pair<const char*, cIHBWinTextEdit::ColorIndex> kColors[] = {
        {"colorfontnormal", cIHBWinTextEdit::kColorFontNormal},
        {"colorfontdisabled", cIHBWinTextEdit::kColorFontDisabled},
        {"colorfonthilited", cIHBWinTextEdit::kColorFontHilited},
        {"colorfontnormalbkg", cIHBWinTextEdit::kColorFontNormalBackground},
        {"colorfontdisabledbkg", cIHBWinTextEdit::kColorFontDisabledBackground},
        {"colorfonthilitedbkg", cIHBWinTextEdit::kColorFontHilitedBackground},
    };
    for (const auto& [keyword, index] : kColors)
    {
        const auto which = index;
        WriteNativeColorIf(text, keyword, [&](unsigned& c) { return control->GetFontColor(which, c); });
    }
    WriteNativeColorIf(text, "caretcolor", [&](unsigned& c) { return control->GetCaretColor(c); });
    script_tag_nativecolor(text, "highlightcolor", control->GetHighlightFillColor());
    bool use = false;
    WriteNativeColorIf(text, "outlinecolor",
                       [&](unsigned& c) { return control->GetOutlineUse(use, c) && use; });
}

void WriteTextEditPlaces(cIHBWinTextEdit* control, cJXString& text)
{
    unsigned index = 0;
    if (control->GetInsertionIndex(index))
        script_tag_int(text, "insertindex", int32(index));
    unsigned line = 0;
    unsigned column = 0;
    if (control->GetInsertionLineAndColumn(line, column))
        script_tag_pair(text, "insertpos", int32(line), int32(column));
    unsigned period = 0;
    if (control->GetCaretPeriod(period))
        script_tag_int(text, "caretperiod", int32(period));
}

void WriteTextEditScrollImages(cIHBWinTextEdit* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteResourceImage(window, text, "hscrollimage", kParamHScrollImageKey);
    WriteResourceImage(window, text, "vscrollimage", kParamVScrollImageKey);
    cIHBBuffer* unused = nullptr;
    cJXRect rect;
    if (control->GetScrollBarImageHorizontal(unused, rect))
        script_tag_quad(text, "hscrollimageRect", rect.left, rect.top, rect.right, rect.bottom);
    if (control->GetScrollBarImageVertical(unused, rect))
        script_tag_quad(text, "vscrollimageRect", rect.left, rect.top, rect.right, rect.bottom);
}
} // namespace

void unscript(cIHBWinListBox* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    bool vertical = false;
    bool horizontal = false;
    if (control->AreScrollBarsEnabled(vertical, horizontal))
    {
        script_tag_binary(text, "vscrollbar", vertical);
        script_tag_binary(text, "hscrollbar", horizontal);
    }
    WriteSlotFont(window, text, "font", 0);
    WriteListFontColors(control, text);
    WriteNativeColorIf(text, "highlightcolor", [&](unsigned& c) { return control->GetHighlightColor(c); });
    unsigned first = 0;
    unsigned second = 0;
    if (control->GetOutlineColors(first, second))
        script_tag_nativecolors(text, "outlinecolor", {first, second});
    // The two frames switch each other off and the reader sets the sunken
    // one last: its "no" would take an outline away again.
    const bool outline = control->GetOutlineDrawing();
    if (!outline)
        script_tag_binary(text, "sunken", control->GetDrawSunkenRect());
    script_tag_binary(text, "outline", outline);
    signed char x = 0;
    signed char y = 0;
    if (control->GetScrollbarGutters(x, y))
        script_tag_pair(text, "scrollbargutters", x, y);
    if (control->GetTextGutters(x, y))
        script_tag_pair(text, "gutters", x, y);
    script_tag_binary(text, "sort", control->GetShouldSort());
    script_tag_binary(text, "drop", control->GetDrop());
    script_tag_int(text, "initselection", control->GetSelection());
    // An empty or negative count writes nothing.
    const int count = control->GetLineCount();
    for (int index = 0; index < count; ++index)
    {
        cJXString line;
        if (control->GetStringFromIndex(index, line))
            script_tag_quoted(text, "listelement", line);
    }
    WriteAutoFit(window, text);
}

void unscript(cIHBWinCombo* control, cJXString& text)
{
    cIHBWin* window = control->AsIHBWin();
    WriteSlotFont(window, text, "font", 0);
    WriteListFontColors(control, text);
    WriteNativeColorIf(text, "highlightcolor", [&](unsigned& c) { return control->GetHighlightColor(c); });
    script_tag_binary(text, "editable", control->GetEditable());
    WriteNativeColorIf(text, "outlinecolor",
                       [&](unsigned& c) { return control->GetDropDownOutlineColor(c); });
    script_tag_int(text, "initselection", control->GetSelection());
    WriteSlotImage(window, text, "combodownarrowimage", 0);
    cIHBBuffer* unused = nullptr;
    cJXRect rect;
    if (control->GetComboDownArrow(unused, rect))
        script_tag_quad(text, "combodownarrowrect", rect.left, rect.top, rect.right, rect.bottom);
    WriteNativeColorIf(text, "combodowncolor", [&](unsigned& c) { return control->GetComboDownColor(c); });
    signed char gutter = 0;
    if (control->GetBtnGutter(gutter))
        script_tag_int(text, "buttongutter", gutter);
    signed char x = 0;
    signed char y = 0;
    if (control->GetTextGutters(x, y))
        script_tag_pair(text, "gutters", x, y);
    cJXString line;
    for (int index = 0; control->GetStringFromIndex(index, line); ++index)
        script_tag_quoted(text, "listelement", line);
}

void unscript(cIHBWinLineInput* control, cJXString& text)
{
    WriteSlotFont(control->AsIHBWin(), text, "font", 0);
    WriteListFontColors(control, text);
    static const char* const kOutlines[] = {"colorLT", "colorRB", "colorLTinside", "colorRBinside"};
    for (int index = 0; index < 4; ++index)
        WriteNativeColorIf(text, kOutlines[index],
                           [&](unsigned& c) {
                               return control->GetOutlineColor(cIHBWinLineInput::tOutlineColorIdx(index), c);
                           });
    WriteNativeColorIf(text, "fillcolorhilite",
                       [&](unsigned& c) { return control->GetHighlightFillColor(c); });
    signed char gutters[4] = {};
    control->GetGutters(gutters[0], gutters[1], gutters[2], gutters[3]);
    script_tag_quad(text, "gutters", gutters[0], gutters[1], gutters[2], gutters[3]);
    script_tag_binary(text, "filled", control->IsFilled());
    script_tag_binary(text, "editable", control->IsEditable());
    cIHBWinLineInput::tOutlineType type{};
    if (control->GetOutlineType(type))
        WriteCodeWord(text, "style", type, kLineInputStyles);
    float alpha = 0.0f;
    control->GetHighlightFillAlpha(alpha);
    script_tag_int(text, "fillalphahilite", AlphaFactorByte(alpha));
    unsigned number = 0;
    if (control->GetCursorLoc(number))
        script_tag_int(text, "caretpos", int32(number));
    if (control->GetCharacterLimit(number))
        script_tag_int(text, "charlimit", int32(number));
    unsigned length = 0;
    if (control->GetSelection(number, length))
        script_tag_pair(text, "selection", int32(number), int32(number + length));
}

void unscript(cIHBWinTextEdit* control, cJXString& text)
{
    WriteTextEditFlags(control, text);
    WriteFontID(text, "font", [&](unsigned& id) { return control->GetFontStyle(id); });
    script_tag_quoted(text, "initvalue", control->GetText());
    WriteTextEditColors(control, text);
    script_tag_int(text, "maxtext", int32(control->GetMaximumTextToAllow()));
    script_tag_pair(text, "gutters", int32(control->GetTextGutterX()), int32(control->GetTextGutterY()));
    script_tag_binary(text, "overwrite", !control->GetInsertMode());
    WriteTextEditPlaces(control, text);
    script_tag_int(text, "maxundo", int32(control->GetMaxUndoLevelCount()));
    WriteTextEditScrollImages(control, text);
    WriteAutoFit(control->AsIHBWin(), text);
}

// The text family: static captions.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"

namespace
{
// Written out here, while the neighbouring families take theirs from the control's class or
// interface.
constexpr uint32 kTextCLSID = 0x00000592;

// "center" is refused here: the common vocabulary bound it first.
constexpr cHBLegacyControl::tWord kTextWords[] = {
    {"HBWinText", kTextCLSID},
    {"IHBWinText", cIHBWinText::kIID},
    {"wrapped", 0x300},
    {"opaque", 0x301},
    {"defcolor", 0x302},
    {"dbgdrawarea", 0x303},
    {"autofit", LayoutWord::kAutoFit},
    {"lefttop", 0},
    {"leftcenter", 1},
    {"leftbottom", 2},
    {"centertop", 3},
    {"center", 4},
    {"centerbottom", 5},
    {"righttop", 6},
    {"rightcenter", 7},
    {"rightbottom", 8},
    {"textoffsets", 0x305},
};

// The same numbers as "opaque" and "textoffsets" in kTextWords; they have to change together.
constexpr uint32 kKeyOpaque = 0x301;
constexpr uint32 kKeyTextOffsets = 0x305;
// The number kTextWords gives "center". As that binding is refused, the word arrives as
// LayoutWord::kCenter and InterpretTextSecondPass turns it into this.
constexpr uint32 kCentredAlignment = 4;

constexpr tLayoutFlag kTextFlags[] = {
    {LayoutWord::kNotify, cIHBWinText::TextPassToParent},
    {0x300, cIHBWinText::TextMultiLine},
    {kKeyOpaque, cIHBWinText::TextOpaque},
};

// A missing or unreadable colour leaves the text's colour at this index as it was.
void ApplyTextColor(cIHBWinText* text, cHBScriptParameterList& parameters, uint32 keyword,
                    cIHBWinText::tFontColorIdx index)
{
    uint32 native = 0;
    if (GetPropertyNativeColor(parameters, keyword, native))
        text->SetTextColor(index, native);
}

void InterpretTextFirstPass(cIHBWin* window, cIHBWinText* text, cHBScriptParameterList& parameters)
{
    ApplyLayoutFlags(parameters, kTextFlags, [text](int bit, bool on) { text->SetWinTextFlag(bit, on); });
    // Only an "opaque" that is present and 0 makes the window transparent; without the word the
    // window flag is not touched.
    uint32 opaque = 0;
    // A window that is not opaque lets what lies under it show.
    if (GetPropertyUint32(parameters, kKeyOpaque, opaque) && opaque == 0)
        window->SetFlag(cIHBWin::PBuffTrans, true);
    // Only a font given as a number sets the style here; for other results the text keeps the
    // style it has.
    uint32 font = 0;
    if (ReadLayoutFont(window, parameters, font) == tLayoutFont::Number)
        text->SetFontStyle(font);
    ApplyTextColor(text, parameters, LayoutWord::kForeColor, cIHBWinText::TextColor);
    ApplyTextColor(text, parameters, LayoutWord::kBkgColor, cIHBWinText::TextBackgroundColor);
    // Missing gutters are set to 0, not left at the control's own, whereas missing text offsets
    // change nothing. Both pairs are narrowed to signed bytes, so -128 to 127 come through
    // unchanged.
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        text->SetGutters(int8(x), int8(y));
    else
        text->SetGutters(0, 0);
    if (GetPropertyCoords(parameters, kKeyTextOffsets, x, y))
        text->SetTextOffsets(int8(x), int8(y));
}

void InterpretTextSecondPass(cIHBWinText* text, cHBScriptParameterList& parameters)
{
    // "righttop" arrives as 6 and is passed on unchanged; "center" arrives as LayoutWord::kCenter
    // and becomes 4.
    uint32 alignment = 0;
    if (GetPropertyUint32(parameters, LayoutWord::kAlign, alignment))
        text->SetAlignment(alignment == LayoutWord::kCenter ? kCentredAlignment : alignment);
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinText()
{
    RegisterFamily(kTextCLSID, cIHBWinText::kIID, &InterpretPropertiesHBWinText, kTextWords);
}

// Fitting runs in both passes: before Init for the layout's own sizes and
// after it, once the window has its parent.
void cHBLegacyControl::InterpretPropertiesHBWinText(cIHBWin* window, cHBScriptParameterList& parameters,
                                                    bool firstPass)
{
    // Flags, font, colours and gutters go in during the first pass, the alignment during the
    // second.
    cJXAutoRefCount<cIHBWinText> text = FamilyInterface<cIHBWinText>(window);
    if (!text)
        return;
    if (firstPass)
        InterpretTextFirstPass(window, text, parameters);
    else
        InterpretTextSecondPass(text, parameters);
    // Last in either pass, so the fit follows the settings that pass has just made.
    if (RecordAutoFit(window, parameters))
        text->FitWindowToText(false, false);
}

// The line input family: one-line fields with a 3D outline and a limit.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
namespace nLineInputLayout
{
using tLine = cIHBWinLineInput;

// These codes run without gaps from 0xE00 to 0xE0B, in the order of the words in
// kLineInputKeywords. Inserting a word in the middle shifts the ones after it, so constants and
// table have to change together.
constexpr uint32 kKeyFilled = 0xE00;
constexpr uint32 kOutline3D = 0xE01;
constexpr uint32 kOutline3DEx = 0xE02;
constexpr uint32 kKeyFillColorHilite = 0xE07;
constexpr uint32 kKeyFillAlphaHilite = 0xE08;
constexpr uint32 kKeyCaretPos = 0xE09;
constexpr uint32 kKeyCharLimit = 0xE0A;
constexpr uint32 kKeySelection = 0xE0B;
// The text editor's word, which the line input reads too.
constexpr uint32 kKeyEditable = 0x400;
// Stands apart from the run above, and no word of kLineInputKeywords yields it; here it serves
// only as a value that the style property can hold.
constexpr uint32 kNormal = 0xF00A;

// The position decides the code, counted from kKeyFilled: "colorlt" at index 3 is 0xE03 and
// "charlimit" at index 10 is 0xE0A.
constexpr const char* kLineInputKeywords[] = {
    "filled",        "outline3d",       "outline3dex",     "colorlt",  "colorrb",   "colorltinside",
    "colorrbinside", "fillcolorhilite", "fillalphahilite", "caretpos", "charlimit", "selection",
};
// The run needs 0xE0B - 0xE00 + 1 = 12 words. Only the count is checked here, so two swapped words
// would still compile.
static_assert(std::size(kLineInputKeywords) == kKeySelection - kKeyFilled + 1);

constexpr std::pair<uint32, tLine::tFontColorIdx> kLineInputFontColors[] = {
    {LayoutWord::kColorFontNormal, tLine::FontColorNormal},
    {LayoutWord::kColorFontDisabled, tLine::FontColorDisabled},
    {LayoutWord::kColorFontHilited, tLine::FontColorSelected},
};
// The codes are those of "colorlt", "colorrb", "colorltinside" and "colorrbinside", at indices 3
// to 6 of the keyword table.
constexpr std::pair<uint32, tLine::tOutlineColorIdx> kLineInputOutlineColors[] = {
    {0xE03, tLine::OutlineTopLeft},
    {0xE04, tLine::OutlineBottomRight},
    {0xE05, tLine::OutlineInnerTopLeft},
    {0xE06, tLine::OutlineInnerBottomRight},
};
// The 3D words appear here as values of the style property, not as properties with a value of
// their own.
constexpr std::pair<uint32, tLine::tOutlineType> kLineInputStyles[] = {
    {kOutline3D, tLine::Outline3D},
    {kOutline3DEx, tLine::OutlineDouble3D},
    {kNormal, tLine::OutlineSingle},
};
constexpr uint32 kMaxAlpha = 255;

void ApplyLineInputColors(tLine* line, const cHBScriptParameterList& parameters)
{
    ApplyNativeColors(parameters, kLineInputFontColors,
                      [line](tLine::tFontColorIdx index, uint32 native)
                      { line->SetFontColor(index, native); });
    ApplyNativeColors(parameters, kLineInputOutlineColors,
                      [line](tLine::tOutlineColorIdx index, uint32 native)
                      { line->SetOutlineColor(index, native); });
    uint32 native = 0;
    if (GetPropertyNativeColor(parameters, kKeyFillColorHilite, native))
        line->SetHighlightFillColor(native);
    // The number is clamped before the division, so the result stays between 0 and 1: 51 gives
    // 0.2, while 300 becomes 255 and gives 1.0.
    uint32 alpha = 0;
    if (GetPropertyUint32(parameters, kKeyFillAlphaHilite, alpha))
        line->SetHighlightFillAlpha(float(std::min(alpha, kMaxAlpha)) / 255.0f);
}

void ApplyLineInputStyle(tLine* line, const cHBScriptParameterList& parameters)
{
    uint32 value = 0;
    // Any nonzero number counts as on here, whereas the list box accepts only 1. Without the
    // property the line keeps its setting.
    if (GetPropertyUint32(parameters, kKeyFilled, value))
        line->SetFilled(value != 0);
    // The starting value only initialises the variable: the outline type is set only when a style
    // word from the table was read.
    tLine::tOutlineType type = tLine::OutlineSingle;
    if (ReadWordCode(parameters, LayoutWord::kStyle, kLineInputStyles, type))
        line->SetOutlineType(type);
    cJXRect four;
    // A result of 0 leaves the gutters alone. Each side is narrowed to int8, so usable values run
    // from -128 to 127.
    if (ReadLayoutGutters(parameters, four) != 0)
        line->SetGutters(int8(four.left), int8(four.top), int8(four.right), int8(four.bottom));
}

void InterpretLineInputFirstPass(cIHBWin* window, tLine* line, const cHBScriptParameterList& parameters)
{
    cIHBFont* font = nullptr;
    // Unlike the list box, which passes Never, this family asks for a default font when the tag
    // has none.
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::WhenAbsent, font))
        line->SetFont(font);
    ApplyLineInputColors(line, parameters);
    ApplyLineInputStyle(line, parameters);
}

// The caret, the selection and the limit address the text the window holds
// once it is initialised.
void InterpretLineInputSecondPass(tLine* line, const cHBScriptParameterList& parameters)
{
    // One variable serves three properties, which works because each setter runs only after its
    // own read succeeded.
    uint32 value = 0;
    if (GetPropertyUint32(parameters, kKeyCaretPos, value))
        line->SetCursorLoc(value);
    if (GetPropertyUint32(parameters, kKeyEditable, value))
        line->SetEditable(value != 0);
    if (GetPropertyUint32(parameters, kKeyCharLimit, value))
        line->SetCharacterLimit(value);
    int32 start = 0;
    int32 end = 0;
    // The tag gives a start and an end, but the setter gets a start and a length: (2,5) becomes
    // start 2, length 3.
    if (GetPropertyCoords(parameters, kKeySelection, start, end))
        line->SetSelection(unsigned(start), unsigned(end - start));
}
} // namespace nLineInputLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinLineInput()
{
    using namespace nLineInputLayout;
    // The handler is registered under both the class and the interface ID, and the two AddWord
    // calls make the same IDs available by name.
    AddFamily(cHBWinLineInput::kCLSID, tLine::kIID, &InterpretPropertiesHBWinLineInput);
    AddWord("HBWinLineInput", cHBWinLineInput::kCLSID);
    AddWord("IHBWinLineInput", tLine::kIID);
    AddNumberedWords(kKeyFilled, kLineInputKeywords);
}

void cHBLegacyControl::InterpretPropertiesHBWinLineInput(cIHBWin* window, cHBScriptParameterList& parameters,
                                                         bool firstPass)
{
    using namespace nLineInputLayout;
    // A window without this interface yields null and is left unchanged. The holder keeps its
    // reference until both pass functions are done.
    cJXAutoRefCount<tLine> line = FamilyInterface<tLine>(window);
    if (!line)
        return;
    if (firstPass)
        InterpretLineInputFirstPass(window, line, parameters);
    else
        InterpretLineInputSecondPass(line, parameters);
}

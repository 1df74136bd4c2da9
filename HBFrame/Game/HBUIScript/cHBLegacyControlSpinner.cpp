// The spinner family: a number stepped by two arrows.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueRange.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"

#include <utility>

namespace
{
namespace nSpinnerLayout
{
using tSpinner = cIHBWinSpinner;

// The first of the family's ids. The words in kSpinnerKeywords are numbered upwards from it, so
// the other constants here are positions in that list: "minmax" is entry 4, hence 0x1004.
constexpr uint32 kKeyDigits = 0x1000;
constexpr uint32 kKeyMinMax = 0x1004;
constexpr uint32 kKeyStepSize = 0x1005;
constexpr uint32 kKeyColorOutline = 0x1006;

// The order is the numbering: "digits" is 0x1000 and "coloroutlineb", entry 10, is 0x100A. A word
// inserted in the middle shifts all that follow and breaks the constants above and the numbers in
// kSpinnerFlags.
constexpr const char* kSpinnerKeywords[] = {
    "digits",       "autonumber",    "autonumbercomma", "autonumbercurrency", "minmax",        "stepsize",
    "coloroutline", "coloroutlinel", "coloroutlinet",   "coloroutliner",      "coloroutlineb",
};

// 0x1001 to 0x1003 are "autonumber", "autonumbercomma" and "autonumbercurrency", by their places
// in kSpinnerKeywords.
constexpr tLayoutFlag kSpinnerFlags[] = {
    {LayoutWord::kOutline, tSpinner::SpinnerOutline},
    {LayoutWord::kFill, tSpinner::SpinnerFill},
    {0x1001, tSpinner::SpinnerShowValue},
    {0x1002, tSpinner::SpinnerNumberFormat},
    {0x1003, tSpinner::SpinnerMoneyFormat},
};

// The value of "digits" chooses the type: 0 leaves the buttons alone, left or right puts the text
// on that side.
constexpr std::pair<uint32, tSpinner::tSpinnerType> kSpinnerTypes[] = {
    {0, tSpinner::SpinnerButtonsOnly},
    {LayoutWord::kLeft, tSpinner::SpinnerTextLeft},
    {LayoutWord::kRight, tSpinner::SpinnerTextRight},
};
constexpr std::pair<uint32, tSpinner::tTextAlignment> kSpinnerAlignments[] = {
    {LayoutWord::kLeft, tSpinner::AlignLeft},
    {LayoutWord::kCenter, tSpinner::AlignCentre},
    {LayoutWord::kRight, tSpinner::AlignRight},
};
constexpr std::pair<uint32, tSpinner::tFontColorIdx> kSpinnerFontColors[] = {
    {LayoutWord::kColorFontNormal, tSpinner::FontColorNormal},
    {LayoutWord::kColorFontDisabled, tSpinner::FontColorDisabled},
    {LayoutWord::kColorFontHilited, tSpinner::FontColorHover},
};

// Left, top, right and bottom each fall back on "coloroutline", and that on
// 0; nothing is set unless one of the five is given.
void ApplySpinnerOutlineColors(tSpinner* spinner, const cHBScriptParameterList& parameters)
{
    // With "coloroutline" red and "coloroutlinet" blue, the base fills all four edges with red,
    // then the loop changes the top only: red, blue, red, red.
    uint32 base = 0;
    bool any = GetPropertyNativeColor(parameters, kKeyColorOutline, base);
    uint32 edges[tSpinner::kOutlineCount] = {base, base, base, base};
    // Edges 0 to 3 read 0x1007 to 0x100A, which relies on the words standing in the order left,
    // top, right, bottom. A failed lookup has to leave the edge at the base colour. The |= makes
    // the lookup run for every edge; a short-circuiting || would skip the rest after the first
    // hit.
    for (int edge = 0; edge < tSpinner::kOutlineCount; ++edge)
        any |= GetPropertyNativeColor(parameters, kKeyColorOutline + 1 + uint32(edge), edges[edge]);
    if (any)
        spinner->SetOutlineColors(edges[0], edges[1], edges[2], edges[3]);
}

void ApplySpinnerLooks(cIHBWin* window, tSpinner* spinner, const cHBScriptParameterList& parameters)
{
    // The null is never handed to the spinner unless ChooseLayoutFont reports success with it.
    cIHBFont* font = nullptr;
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::WhenAbsent, font))
        spinner->SetFont(font);
    ApplyNativeColors(parameters, kSpinnerFontColors,
                      [spinner](tSpinner::tFontColorIdx index, uint32 native)
                      { spinner->SetFontColor(index, native); });
    // Filled in by ApplyLayoutImage and recorded on the window only when it reports success, so
    // the record matches an image the spinner was given. The spinner receives null in place of a
    // rectangle.
    uint32 group = 0;
    uint32 instance = 0;
    if (ApplyLayoutImage(
            parameters, LayoutWord::kImage, LayoutWord::kImageRect,
            [spinner](cIHBBuffer* image, const cJXRect*) { spinner->SetImage(image, nullptr); }, group,
            instance))
        RecordImageKey(window, kParamSpinnerImageKey, group, instance);
}

void InterpretSpinnerFirstPass(cIHBWin* window, tSpinner* spinner, const cHBScriptParameterList& parameters)
{
    // Starting value only: SetSpinnerType is called just when "digits" matches an entry of
    // kSpinnerTypes.
    tSpinner::tSpinnerType type = tSpinner::SpinnerButtonsOnly;
    if (ReadWordCode(parameters, kKeyDigits, kSpinnerTypes, type))
        spinner->SetSpinnerType(type);
    ApplyLayoutFlags(parameters, kSpinnerFlags,
                     [spinner](int bit, bool on)
                     { spinner->SetSpinnerFlag(tSpinner::tSpinnerFlag(bit), on); });
    ApplySpinnerLooks(window, spinner, parameters);
    tSpinner::tTextAlignment alignment = tSpinner::AlignLeft;
    if (ReadWordCode(parameters, LayoutWord::kAlign, kSpinnerAlignments, alignment))
        spinner->SetTextAlignment(alignment);
    // Gutters are narrowed to a byte each, so 0 to 255 come through unchanged. Without the word
    // the spinner keeps its own.
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        spinner->SetGutters(uint8(x), uint8(y));
    ApplySpinnerOutlineColors(spinner, parameters);
}

// The range as written, unsorted, then the step and the start value.
void InterpretSpinnerSecondPass(tSpinner* spinner, const cHBScriptParameterList& parameters)
{
    // A tag giving (100,0) calls SetMinMax(100, 0), where the slider and scroll bar families would
    // sort the pair first.
    int32 first = 0;
    int32 second = 0;
    if (GetPropertyCoords(parameters, kKeyMinMax, first, second))
        spinner->SetMinMax(first, second);
    // Shared by step and start value, each used only after its own lookup succeeds. The start
    // value goes last, when range and step are known.
    int32 value = 0;
    if (GetPropertySint32(parameters, kKeyStepSize, value))
        spinner->SetStepSize(value);
    if (GetPropertySint32(parameters, ValueWord::kInitValue, value))
        spinner->SetValue(value);
}
} // namespace nSpinnerLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinSpinner()
{
    using namespace nSpinnerLayout;
    // Done piece by piece because the keywords are a plain list numbered from kKeyDigits; the two
    // class names carry ids of their own and are added singly.
    AddFamily(cHBWinSpinner::kCLSID, tSpinner::kIID, &InterpretPropertiesHBWinSpinner);
    AddWord("HBWinSpinner", cHBWinSpinner::kCLSID);
    AddWord("IHBWinSpinner", tSpinner::kIID);
    AddNumberedWords(kKeyDigits, kSpinnerKeywords);
}

void cHBLegacyControl::InterpretPropertiesHBWinSpinner(cIHBWin* window, cHBScriptParameterList& parameters,
                                                       bool firstPass)
{
    using namespace nSpinnerLayout;
    // Looks, type and flags belong to the first pass. Unlike the slider and scroll bar, the range
    // waits for the second pass, together with the step and start value.
    cJXAutoRefCount<tSpinner> spinner = FamilyInterface<tSpinner>(window);
    if (!spinner)
        return;
    if (firstPass)
        InterpretSpinnerFirstPass(window, spinner, parameters);
    else
        InterpretSpinnerSecondPass(spinner, parameters);
}

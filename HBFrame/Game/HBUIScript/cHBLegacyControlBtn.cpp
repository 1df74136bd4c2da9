// The button family: labels, push and toggle buttons, check boxes and radio
// buttons.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Text/cLocalizedStrings.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr uint32 kBtnCLSID = 0x22ECFC47;
constexpr uint32 kKeyToggle = 0xA00;
constexpr uint32 kKeyShowCaption = 0xA02;
constexpr uint32 kKeyTipText = 0xA10;
constexpr uint32 kKeyTipOffsets = 0xA11;
constexpr uint32 kKeyTipRes = 0xA12;
constexpr uint32 kKeyTipFlag = 0xA18;
constexpr uint32 kKeyClickSound = 0xA19;
constexpr uint32 kKeyUpSound = 0xA1A;

constexpr cHBLegacyControl::tWord kBtnWords[] = {
    {"HBWinBtn", kBtnCLSID},
    {"IHBWinBtn", cIHBWinBtn::kIID},
    {"toggle", kKeyToggle},
    {"triggerondown", 0xA01},
    {"showcaption", kKeyShowCaption},
    {"autosize", 0xA03},
    {"wrapcaption", 0xA04},
    {"shiftcaption", 0xA05},
    {"tips", 0xA06},
    {"tipsdelay", 0xA07},
    {"tipstimeout", 0xA08},
    {"label", 0xA09},
    {"standard", 0xA0A},
    {"standardfixed", 0xA0B},
    {"togglebtn", 0xA0C},
    {"togglebtnfixed", 0xA0D},
    {"checkbox", 0xA0E},
    {"radiobtn", 0xA0F},
    {"tiptext", kKeyTipText},
    {"tipoffsets", kKeyTipOffsets},
    {"tipres", kKeyTipRes},
    {"noimage", 0xA13},
    {"standardhilite", 0xA14},
    {"standardhilitefixed", 0xA15},
    {"radiocheckall", 0xA16},
    {"radio", 0xA17},
    {"tipflag", kKeyTipFlag},
    {"btnclicksnd", kKeyClickSound},
    {"btnupsnd", kKeyUpSound},
    {"radiocheck", 0xA1B},
};

// Entries ending in true pair a positive word with a negative flag, as "tipsdelay" with
// BtnTipNoDelay, so the flag is the opposite of the word's value. Words with no entry here are not
// applied as flags; "showcaption" is the one read again in the second pass.
constexpr tLayoutFlag kBtnFlags[] = {
    {kKeyToggle, cIHBWinBtn::BtnOn},
    {0xA01, cIHBWinBtn::BtnTriggerOnDown},
    {kKeyShowCaption, cIHBWinBtn::BtnShowCaption},
    {LayoutWord::kFill, cIHBWinBtn::BtnNoFill, true},
    {0xA03, cIHBWinBtn::BtnAutoSize},
    {0xA04, cIHBWinBtn::BtnWrapCaption},
    {0xA05, cIHBWinBtn::BtnShiftCaption},
    {0xA06, cIHBWinBtn::BtnTips},
    {0xA07, cIHBWinBtn::BtnTipNoDelay, true},
    {0xA08, cIHBWinBtn::BtnTipNoTimeout, true},
};

// Style words and the style code each gives; any other number gives none.
constexpr std::pair<uint32, int> kBtnStyles[] = {
    {0xA09, cIHBWinBtn::BtnStyleLabel},      {0xA0A, cIHBWinBtn::BtnStyleStandard},
    {0xA0B, cIHBWinBtn::BtnStyleStandard},   {kKeyToggle, cIHBWinBtn::BtnStyleToggle},
    {0xA0C, cIHBWinBtn::BtnStyleToggle},     {0xA0D, cIHBWinBtn::BtnStyleToggle},
    {0xA0E, cIHBWinBtn::BtnStyleRadioCheck}, {0xA0F, cIHBWinBtn::BtnStyleRadioCheck},
    {0xA1B, cIHBWinBtn::BtnStyleRadioCheck},
};

// Font colours in the order they are read, with the button's colour index.
constexpr std::pair<uint32, int> kBtnFontColors[] = {
    {LayoutWord::kColorFontNormal, cIHBWinBtn::NormalText},
    {LayoutWord::kColorFontDisabled, cIHBWinBtn::DisabledText},
    {LayoutWord::kColorFontHilited, cIHBWinBtn::HighlightText},
    {LayoutWord::kColorFontNormalBkg, cIHBWinBtn::NormalBackground},
    {LayoutWord::kColorFontDisabledBkg, cIHBWinBtn::DisabledBackground},
    {LayoutWord::kColorFontHilitedBkg, cIHBWinBtn::HighlightBackground},
};

// Alignment words outside these three have no caption style, and ApplyBtnCaptionStyle then leaves
// the button's own.
constexpr std::pair<uint32, int> kCaptionStyles[] = {
    {LayoutWord::kLeft, cIHBWinBtn::CaptionLeft},
    {LayoutWord::kRight, cIHBWinBtn::CaptionRight},
    {LayoutWord::kCenter, cIHBWinBtn::CaptionCentre},
};

// The one tool tip whose text the application's localized strings replace.
constexpr uint32 kImportTipGroup = 0x6A231EAA;
constexpr uint32 kImportTipInstance = 0x0A6CF0D3;
constexpr const char* kImportTipKey = "ImportTooltipReplacement";
constexpr uint32 kLocalizedTextSize = 1024;

constexpr int kDefaultTipPlacement = 0x1000000;

// Searches the table from the front and returns the code of the first entry whose word matches.
// The caller chooses the value for "not found" so that it can be told from a real code where that
// matters: StyleCode passes 0, ApplyBtnCaptionStyle passes -1.
template <size_t N> int CodeOf(const std::pair<uint32, int> (&table)[N], uint32 word, int none)
{
    const auto found =
        std::find_if(std::begin(table), std::end(table),
                     [word](const std::pair<uint32, int>& entry) { return entry.first == word; });
    return found == std::end(table) ? none : found->second;
}

// A missing style keyword and an unknown style word both end as 0. For example, 0xA0E and 0xA0F
// both give BtnStyleRadioCheck, while 0xA06, a tip word, gives 0. kKeyToggle does double duty: it
// is a flag keyword of its own and also a valid value of the style keyword.
int StyleCode(const cHBScriptParameterList& parameters)
{
    uint32 style = 0;
    return GetPropertyUint32(parameters, LayoutWord::kStyle, style) ? CodeOf(kBtnStyles, style, 0) : 0;
}

void ApplyBtnFont(cIHBWin* window, cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    uint32 font = 0;
    // A number is handed on as a font style, and a tag without a font gets the layout default, so
    // the button never depends on its built-in font in that case. For a name there is no call on
    // the button here; ReadLayoutFont receives the window for that purpose.
    switch (ReadLayoutFont(window, parameters, font))
    {
    case tLayoutFont::Number:
        button->SetFontStyle(font);
        break;
    case tLayoutFont::Absent:
        button->SetFont(DefaultLayoutFont());
        break;
    case tLayoutFont::Name:
        break;
    }
}

void ApplyBtnFontColors(cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    // The colour index in the table's second column goes straight to SetFontColor, so each keyword
    // affects just its own text or background colour.
    ApplyNativeColors(parameters, kBtnFontColors,
                      [button](int index, uint32 native) { button->SetFontColor(index, native); });
}

// A pair gives all four gutters, four numbers give each.
void ApplyBtnGutters(cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    cJXRect four;
    // With two numbers the pair arrives in left and top, and the two-argument SetGutters spreads
    // it over the sides. Any other form than 2 or 4 changes nothing. Each value is passed as 8
    // bits, so layout gutters have to stay within 0 to 255.
    const int form = ReadLayoutGutters(parameters, four);
    if (form == 2)
        button->SetGutters(uint8(four.left), uint8(four.top));
    else if (form == 4)
        button->SetGutters(uint8(four.left), uint8(four.top), uint8(four.right), uint8(four.bottom));
}

// Only style codes 1 to 4 show the image, but its key is kept whatever the
// style.
void ApplyBtnImage(cIHBWin* window, cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    // The style is worked out before the image because SetStyle takes both together. Each path
    // below calls SetStyle exactly once, so a tag with no image, or with one that fails to load,
    // still gets its style.
    const int style = StyleCode(parameters);
    uint32 group = 0;
    uint32 instance = 0;
    if (!GetPropertyGroupInstance(parameters, LayoutWord::kImage, group, instance))
    {
        button->SetStyle(style, nullptr, nullptr);
        return;
    }
    // The image variable holds its reference until the whole if/else ends, which keeps the buffer
    // and the area inside it valid during SetStyle.
    if (cJXAutoRefCount<cIHBBuffer> image = LoadHeldBuffer(group, instance))
        button->SetStyle(style, image, &image->GetBufferArea());
    else
        button->SetStyle(style, nullptr, nullptr);
    // Reached whether or not the image loaded; only a tag without an image keyword returns earlier
    // and records no key.
    RecordImageKey(window, kParamBtnImageKey, group, instance);
}

void ApplyBtnCaptionStyle(cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    uint32 align = 0;
    if (!GetPropertyUint32(parameters, LayoutWord::kAlign, align))
        return;
    const int style = CodeOf(kCaptionStyles, align, -1);
    // Codes from 0 up are real caption styles, which is why the lookup uses -1 for "not found" and
    // the test lets 0 through.
    if (style >= 0)
        button->SetCaptionStyle(style);
}

// The import tool tip reads better in the player's language where the
// application's strings have it; otherwise the loaded text stays.
void LocalizeImportTip(uint32 group, uint32 instance, cJXString& text)
{
    char localized[kLocalizedTextSize];
    // Group and instance are compared first, so the localized strings are consulted for this one
    // tip only. If the copy fails, the buffer is not read and the text stays as loaded.
    if (group == kImportTipGroup && instance == kImportTipInstance &&
        cLocalizedStrings::CopyString(kImportTipKey, localized, sizeof localized))
        text.FromChar(localized);
}

void ApplyBtnTips(cIHBWin* window, cIHBWinBtn* button, const cHBScriptParameterList& parameters)
{
    cJXString text;
    // Literal text is applied first and the string resource after it, so when a tag has both and
    // the resource loads, the resource wins. If the resource does not load, the literal text stays
    // on the button.
    if (GetPropertyString(parameters, kKeyTipText, text))
        button->SetTipText(text);
    uint32 group = 0;
    uint32 instance = 0;
    if (GetPropertyGroupInstance(parameters, kKeyTipRes, group, instance))
    {
        if (LoadStringA(group, instance, text))
        {
            LocalizeImportTip(group, instance, text);
            button->SetTipText(text);
        }
        // The key is recorded outside the load test, so the tip's resource reference survives a
        // string that could not be loaded.
        SetResourceKeyParam(window, kParamTipTextKey, {kScriptTextResourceType, group, instance});
    }
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, kKeyTipOffsets, x, y))
        button->SetTipPlacementOffsets(x, y);
    uint32 placement = 0;
    // The placement type is set on every first pass, with the default when the keyword is absent;
    // the offsets above are set only when the tag gives them.
    button->SetTipPlacementType(GetPropertyUint32(parameters, kKeyTipFlag, placement) ? int(placement)
                                                                                      : kDefaultTipPlacement);
}

// The button plays a sound by its instance alone; the group is kept for the
// writer.
void ApplyBtnSound(cIHBWin* window, cIHBWinBtn* button, const cHBScriptParameterList& parameters,
                   uint32 keyword, uint32 parameter, int index)
{
    // The instance starts at 0 because SetSoundID is called even without the keyword, and 0 is
    // then what it receives. The window parameter, in contrast, is written only when the tag names
    // a sound.
    uint32 group = 0;
    uint32 instance = 0;
    if (GetPropertyGroupInstance(parameters, keyword, group, instance))
        SetGroupInstanceParam(window, parameter, group, instance);
    button->SetSoundID(index, instance);
}

void InterpretBtnFirstPass(cIHBWin* window, cIHBWinBtn* button, cHBScriptParameterList& parameters)
{
    // The helpers take plain pointers and the lambda captures one; this holds because the caller
    // keeps its counted reference until the pass is over.
    ApplyLayoutFlags(parameters, kBtnFlags, [button](int bit, bool on) { button->SetBtnFlag(bit, on); });
    ApplyBtnFont(window, button, parameters);
    ApplyBtnFontColors(button, parameters);
    ApplyBtnGutters(button, parameters);
    ApplyBtnImage(window, button, parameters);
    ApplyBtnCaptionStyle(button, parameters);
    ApplyBtnTips(window, button, parameters);
    ApplyBtnSound(window, button, parameters, kKeyClickSound, kParamClickSound, cIHBWinBtn::BtnSndDown);
    ApplyBtnSound(window, button, parameters, kKeyUpSound, kParamUpSound, cIHBWinBtn::BtnSndUp);
}
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinBtn()
{
    // Hands over the words and the interpreter together, so that the numbers the vocabulary gives
    // for these words are the ones the tables above look up.
    RegisterFamily(kBtnCLSID, cIHBWinBtn::kIID, &InterpretPropertiesHBWinBtn, kBtnWords);
}

// The caption flag is set again once the button is initialised.
void cHBLegacyControl::InterpretPropertiesHBWinBtn(cIHBWin* window, cHBScriptParameterList& parameters,
                                                   bool firstPass)
{
    // Without the button interface neither pass does anything. Everything except the caption flag
    // is applied in the first pass, before the window's Init.
    cJXAutoRefCount<cIHBWinBtn> button = FamilyInterface<cIHBWinBtn>(window);
    if (!button)
        return;
    uint32 showCaption = 0;
    if (firstPass)
        InterpretBtnFirstPass(window, button, parameters);
    else if (GetPropertyUint32(parameters, kKeyShowCaption, showCaption))
        button->SetBtnFlag(cIHBWinBtn::BtnShowCaption, showCaption != 0);
}

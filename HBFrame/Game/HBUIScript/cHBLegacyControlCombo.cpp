// The combo box family: a field with a drop-down list of the tag's
// "listelement" values.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"

#include <utility>

namespace
{
namespace nComboLayout
{
using tCombo = cIHBWinCombo;

// These four keywords are the combo box's own and are registered by kComboWords.
constexpr uint32 kKeyDownArrowImage = 0x800;
constexpr uint32 kKeyDownArrowRect = 0x801;
constexpr uint32 kKeyDownColor = 0x802;
constexpr uint32 kKeyButtonGutter = 0x803;
// Words of the text editor and the list box the combo box reads.
constexpr uint32 kKeyEditable = 0x400;
constexpr uint32 kKeyHighlightColor = 0x408;
constexpr uint32 kKeyOutlineColor = 0x40B;
constexpr uint32 kKeyInitSelection = 0x501;
constexpr uint32 kKeyListElement = 0x502;

// The borrowed 0x400 and 0x500 keywords are left out here, since their words belong to the text
// editor and the list box. Renumbering one of them there means changing its constant above as
// well.
constexpr cHBLegacyControl::tWord kComboWords[] = {
    {"HBWinCombo", cHBWinCombo::kCLSID},         {"IHBWinCombo", tCombo::kIID},
    {"combodownarrowimage", kKeyDownArrowImage}, {"combodownarrowrect", kKeyDownArrowRect},
    {"combodowncolor", kKeyDownColor},           {"buttongutter", kKeyButtonGutter},
};

constexpr std::pair<uint32, tCombo::tFontColorIdx> kComboFontColors[] = {
    {LayoutWord::kColorFontNormal, tCombo::FontColorNormal},
    {LayoutWord::kColorFontDisabled, tCombo::FontColorDisabled},
    {LayoutWord::kColorFontHilited, tCombo::FontColorSelected},
};

// The down arrow's key goes to image slot 0 also when it does not load.
void ApplyComboDownArrow(cIHBWin* window, tCombo* combo, const cHBScriptParameterList& parameters)
{
    uint32 group = 0;
    uint32 instance = 0;
    // ApplyLayoutImage fills group and instance and hands image and area to the lambda. Its result
    // decides whether there is a key to record, so the two variables are used only after it
    // returns true.
    if (ApplyLayoutImage(
            parameters, kKeyDownArrowImage, kKeyDownArrowRect,
            [combo](cIHBBuffer* image, const cJXRect* area) { combo->SetComboDownArrow(image, area); }, group,
            instance))
        SetHBWinImage(window, group, instance, 0);
}

void InterpretComboFirstPass(cIHBWin* window, tCombo* combo, const cHBScriptParameterList& parameters)
{
    cIHBFont* font = nullptr;
    // With Never as the default choice, a tag that settles no font leaves the combo box with its
    // own, unlike a button, which gets the layout default.
    if (ChooseLayoutFont(window, parameters, tLayoutFontDefault::Never, font))
        combo->SetFont(font);
    ApplyComboDownArrow(window, combo, parameters);
    uint32 gutter = 0;
    // Button and text gutters are passed as signed 8-bit numbers, so layout values have to stay
    // within -128 to 127. An absent keyword keeps the control's own gutter.
    if (GetPropertyUint32(parameters, kKeyButtonGutter, gutter))
        combo->SetBtnGutter(int8(gutter));
    int32 x = 0;
    int32 y = 0;
    if (GetPropertyCoords(parameters, LayoutWord::kGutters, x, y))
        combo->SetTextGutters(int8(x), int8(y));
}

// The colours and entries go to the field and list the combo box makes
// when it is initialised.
void InterpretComboSecondPass(tCombo* combo, const cHBScriptParameterList& parameters)
{
    ApplyNativeColors(parameters, kComboFontColors,
                      [combo](tCombo::tFontColorIdx index, uint32 native)
                      { combo->SetFontColor(index, native); });
    // One variable serves three colour reads. Each setter runs only after its own read succeeded,
    // so a colour read for one keyword is not applied for another.
    uint32 native = 0;
    if (GetPropertyNativeColor(parameters, kKeyHighlightColor, native))
        combo->SetHighlightColor(native);
    if (GetPropertyNativeColor(parameters, kKeyOutlineColor, native))
        combo->SetDropDownOutlineColor(native);
    if (GetPropertyNativeColor(parameters, kKeyDownColor, native))
        combo->SetComboDownColor(native);
    uint32 value = 0;
    // Only the value 1 makes the field editable: 0 and 2 both turn editing off, and an absent
    // keyword leaves the setting alone.
    if (GetPropertyUint32(parameters, kKeyEditable, value))
        combo->SetEditable(value == 1);
    // Each "listelement" value is inserted in turn with the same position argument. This has to
    // come before the initial selection, which refers to an entry by number and needs the list
    // filled.
    ForEachTextValue(parameters, kKeyListElement,
                     [combo](const cJXString& text) { combo->InsertString(text, -2); });
    if (GetPropertyUint32(parameters, kKeyInitSelection, value))
        combo->SetSelection(int(value), true);
}
} // namespace nComboLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinCombo()
{
    using namespace nComboLayout;
    RegisterFamily(cHBWinCombo::kCLSID, tCombo::kIID, &InterpretPropertiesHBWinCombo, kComboWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinCombo(cIHBWin* window, cHBScriptParameterList& parameters,
                                                     bool firstPass)
{
    using namespace nComboLayout;
    // A window without the combo interface is skipped in both passes. Fonts, arrow image and
    // gutters are set before Init; colours, editability, entries and selection wait for the second
    // pass.
    cJXAutoRefCount<tCombo> combo = FamilyInterface<tCombo>(window);
    if (!combo)
        return;
    if (firstPass)
        InterpretComboFirstPass(window, combo, parameters);
    else
        InterpretComboSecondPass(combo, parameters);
}

// The slider family: a thumb on a track between two values.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueRange.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"

namespace
{
namespace nSliderLayout
{
using tSlider = cIHBWinSlider;

// The range and direction words are bound to shared ValueWord ids, not to numbers of this family.
constexpr cHBLegacyControl::tWord kSliderWords[] = {
    {"HBWinSlider", cHBWinSlider::kCLSID},    {"IHBWinSlider", tSlider::kIID},
    {"minmaxvalue", ValueWord::kMinMaxValue}, {"direction", ValueWord::kDirection},
    {"horizontal", ValueWord::kHorizontal},   {"vertical", ValueWord::kVertical},
};

// The maximum goes first, so that a minimum above the old maximum is not
// clipped.
void InterpretSliderFirstPass(cIHBWin* window, tSlider* slider, const cHBScriptParameterList& parameters)
{
    int32 minimum = 0;
    int32 maximum = 0;
    if (ReadSortedRange(parameters, minimum, maximum))
    {
        // Say the slider stands at 0 to 100 and the tag asks for 200 to 300: with 300 set first,
        // 200 is already below the maximum when it arrives.
        slider->SetMaximumValue(maximum);
        slider->SetMinimumValue(minimum);
    }
    // The direction is cast straight to the slider's enumeration, so the codes ReadLayoutDirection
    // yields have to agree with that enumeration's values.
    int32 direction = 0;
    if (ReadLayoutDirection(parameters, direction))
        slider->SetDirection(tSlider::tSliderWindowDirection(direction));
    // The area is passed on as it comes and may be null; the scroll bar family replaces a null
    // area itself, here that is left to SetImage.
    ApplyValueImage(window, parameters,
                    [slider](cIHBBuffer* image, const cJXRect* area) { slider->SetImage(image, area); });
}
} // namespace nSliderLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinSlider()
{
    using namespace nSliderLayout;
    RegisterFamily(cHBWinSlider::kCLSID, tSlider::kIID, &InterpretPropertiesHBWinSlider, kSliderWords);
}

// The start value comes once the range is set.
void cHBLegacyControl::InterpretPropertiesHBWinSlider(cIHBWin* window, cHBScriptParameterList& parameters,
                                                      bool firstPass)
{
    using namespace nSliderLayout;
    cJXAutoRefCount<tSlider> slider = FamilyInterface<tSlider>(window);
    if (!slider)
        return;
    // Read in the second pass only; a tag without a start value leaves the slider's value alone.
    int32 value = 0;
    if (firstPass)
        InterpretSliderFirstPass(window, slider, parameters);
    else if (GetPropertySint32(parameters, ValueWord::kInitValue, value))
        slider->SetValue(value);
}

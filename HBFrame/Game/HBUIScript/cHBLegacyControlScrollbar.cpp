// The scroll bar family: a slider with arrows, lines and pages.
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueRange.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"

namespace
{
namespace nScrollbarLayout
{
using tScrollbar = cIHBWinScrollbar;

constexpr uint32 kKeyPageSize = 0xD00;
constexpr uint32 kKeyLineSize = 0xD01;
constexpr uint32 kKeyLinePageCount = 0xD02;

// Only the step words are bound here. Range, direction and start value go through shared helpers
// and ValueWord ids.
constexpr cHBLegacyControl::tWord kScrollbarWords[] = {
    {"HBWinScrollbar", cHBWinScrollbar::kCLSID},
    {"IHBWinScrollbar", tScrollbar::kIID},
    {"pagesize", kKeyPageSize},
    {"linesize", kKeyLineSize},
    {"linepagecount", kKeyLinePageCount},
};

void ApplyScrollbarSteps(tScrollbar* bar, const cHBScriptParameterList& parameters)
{
    // One variable serves both sizes. Each setter waits for its own lookup, so a tag with
    // "pagesize" alone does not hand that number on as the line size.
    uint32 size = 0;
    if (GetPropertyUint32(parameters, kKeyPageSize, size))
        bar->SetPageSize(int(size));
    if (GetPropertyUint32(parameters, kKeyLineSize, size))
        bar->SetLineSize(int(size));
    // "linepagecount" is one pair, lines first and pages second; both counts are set together or
    // not at all.
    int32 lines = 0;
    int32 pages = 0;
    if (GetPropertyCoords(parameters, kKeyLinePageCount, lines, pages))
        bar->SetLineAndPageCount(unsigned(lines), unsigned(pages));
}

void InterpretScrollbarFirstPass(cIHBWin* window, tScrollbar* bar, const cHBScriptParameterList& parameters)
{
    // Both ends go in with one call, so the order that matters for the slider's two separate
    // setters does not arise here.
    int32 minimum = 0;
    int32 maximum = 0;
    if (ReadSortedRange(parameters, minimum, maximum))
        bar->SetMinMax(minimum, maximum);
    // The zero is only a starting value: without a direction in the tag the bar keeps its own
    // orientation.
    int32 direction = 0;
    if (ReadLayoutDirection(parameters, direction))
        bar->SetOrientation(direction);
    ApplyScrollbarSteps(bar, parameters);
    // Without a rectangle the bar takes the whole image.
    ApplyValueImage(window, parameters,
                    [bar](cIHBBuffer* image, const cJXRect* area)
                    { bar->ImageSetup(area ? *area : image->GetBufferArea(), image, 0); });
}
} // namespace nScrollbarLayout
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinScrollbar()
{
    using namespace nScrollbarLayout;
    RegisterFamily(cHBWinScrollbar::kCLSID, tScrollbar::kIID, &InterpretPropertiesHBWinScrollbar,
                   kScrollbarWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinScrollbar(cIHBWin* window, cHBScriptParameterList& parameters,
                                                         bool firstPass)
{
    using namespace nScrollbarLayout;
    // The passes split the work: range, orientation, steps and image in the first, the start value
    // in the second, when the range is already in place. A window without the scroll bar interface
    // is left untouched.
    cJXAutoRefCount<tScrollbar> bar = FamilyInterface<tScrollbar>(window);
    if (!bar)
        return;
    int32 value = 0;
    if (firstPass)
        InterpretScrollbarFirstPass(window, bar, parameters);
    else if (GetPropertySint32(parameters, ValueWord::kInitValue, value))
        bar->SetValue(value);
}

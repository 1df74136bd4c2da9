/*
 * Turns the range, direction and image parameters of a layout into values a slider or scroll bar
 * can use. The two readers return false and leave their outputs untouched when the parameter can't
 * be read, so a caller's defaults survive.
 */
#include "HBFrame/Game/HBUIScript/HBScriptValueRange.h"

#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptWords.h"

#include <algorithm>

namespace
{
constexpr int32 kHorizontal = 1;
constexpr int32 kVertical = 2;
} // namespace

bool ReadSortedRange(const cHBScriptParameterList& parameters, int32& minimum, int32& maximum)
{
    int32 a = 0;
    int32 b = 0;
    if (!GetPropertyCoords(parameters, ValueWord::kMinMaxValue, a, b))
        return false;
    // A layout's (100,0) gives minimum 0 and maximum 100.
    minimum = std::min(a, b);
    maximum = std::max(a, b);
    return true;
}

bool ReadLayoutDirection(const cHBScriptParameterList& parameters, int32& direction)
{
    uint32 word = 0;
    if (!GetPropertyUint32(parameters, ValueWord::kDirection, word))
        return false;
    direction = word == ValueWord::kVertical ? kVertical : kHorizontal;
    return true;
}

void ApplyValueImage(cIHBWin* window, const cHBScriptParameterList& parameters,
                     const std::function<void(cIHBBuffer*, const cJXRect*)>& set)
{
    uint32 group = 0;
    uint32 instance = 0;
    // The set callback receives the image, while group and instance come back for the record the
    // layout writer later reads.
    if (ApplyLayoutImage(parameters, LayoutWord::kImage, LayoutWord::kImageRect, set, group, instance))
        RecordImageKey(window, kParamValueImageKey, group, instance);
}

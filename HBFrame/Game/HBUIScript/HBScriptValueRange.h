#pragma once
#include "HBFrame/Game/HBScript/cHBScriptParameter.h"
#include "HBFrame/Game/HBUIScript/HBScriptFamilySteps.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <functional>

// Steps the slider and the scroll bar share.

namespace ValueWord
{
constexpr uint32 kMinMaxValue = 0xC00;
constexpr uint32 kDirection = 0xC01;
constexpr uint32 kHorizontal = 0xC02;
constexpr uint32 kVertical = 0xC03;
// The text editor's word that the value controls read as their start value.
constexpr uint32 kInitValue = 0x40A;
} // namespace ValueWord

// "minmaxvalue" with the smaller number as the minimum.
bool ReadSortedRange(const cHBScriptParameterList& parameters, int32& minimum, int32& maximum);
// "direction": 2 for "vertical", 1 for any other number.
bool ReadLayoutDirection(const cHBScriptParameterList& parameters, int32& direction);
// "image" loaded and handed to set with "imagerect" when it reads as a
// rectangle, else no area; its key is recorded whether it loaded or not.
void ApplyValueImage(cIHBWin* window, const cHBScriptParameterList& parameters,
                     const std::function<void(cIHBBuffer*, const cJXRect*)>& set);

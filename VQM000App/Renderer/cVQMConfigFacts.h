#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Renderer/VQMConfigFacts.h"

#include <array>
#include <bitset>

// What the graphics rules know of the machine, indexed by tVQMConfigFlags,
// tVQMConfigStrings and tVQMConfigNumbers.
class cVQMConfigFacts
{
public:
    std::bitset<kVQMConfigFlagCount> mFlags;
    std::array<cJXString, kVQMConfigStringCount> mStrings;
    std::array<float, kVQMConfigNumberCount> mNumbers{};
};

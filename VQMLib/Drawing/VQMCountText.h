#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>
#include <string_view>

// Messages such as "%d buildings will be demolished" come from game data, so
// they are never handed to printf: the count takes the place of the first
// integer conversion (%d, %i or %u with any flags, width, precision and
// length letters), each "%%" becomes one '%', and every other byte, another
// conversion included, stays as written.
std::string VQMSubstituteCount(std::string_view text, int64 count);

// The same with several counts: the integer conversions take them in order,
// and conversions beyond the last count stay as written.
std::string VQMSubstituteCounts(std::string_view text, std::span<const int64> counts);

#pragma once
#include "HBFrame/Halberd/cHBMessage.h"

#include <string_view>

// The text of key accelerator resources: one binding a line, keys named in
// words before an "=" and the bound message after it as up to four
// hexadecimal numbers, as in
//     control shift s = 0x4A2B0001 0x0 "save as"
// Malformed lines are not errors: they bind nothing.
namespace nJXKeyAcceleratorText
{
enum class tLine
{
    Bound,
    // Empty, a comment, or not a binding.
    Skipped,
    // A key code that would not fit its 16 bits (or an F-key beyond 24).
    KeyOutOfRange,
};

// Reads one line (without its line end). Only a bound line sets key (packed
// as a table's accelerator key) and message.
tLine ParseLine(std::string_view line, uint32& key, cHBMessage& message);
} // namespace nJXKeyAcceleratorText

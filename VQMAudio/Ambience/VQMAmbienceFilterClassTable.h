#pragma once
#include "VQMLib/Utility/VQMClassTableEntry.h"

#include <span>

// The ambience filter classes, in the order the audio director registers
// them after its own. Tuning exemplars name the filters by these IDs.
std::span<const VQMClassTableEntry> VQMAmbienceFilterClassTable();

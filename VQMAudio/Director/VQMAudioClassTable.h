#pragma once
#include "VQMLib/Utility/VQMClassTableEntry.h"

#include <span>

// The classes of the game's audio director: its own nine, then the ambience
// filters.
std::span<const VQMClassTableEntry> VQMAudioClassTable();

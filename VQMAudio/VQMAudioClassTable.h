#pragma once
#include "VQMLib/Utility/VQMClassTableEntry.h"

#include <span>

// The classes of the game's audio director (9).
std::span<const VQMClassTableEntry> VQMAudioClassTable();

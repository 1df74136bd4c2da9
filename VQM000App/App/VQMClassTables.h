#pragma once
#include "VQMLib/Utility/VQMClassTableEntry.h"

#include <span>

// The classes of the game's three directors: the main director (190), the
// scripted-window director (17) and the 3D driver director (1).
std::span<const VQMClassTableEntry> VQMMainClassTable();
std::span<const VQMClassTableEntry> VQMScriptedWindowClassTable();
std::span<const VQMClassTableEntry> VQMGDriversClassTable();

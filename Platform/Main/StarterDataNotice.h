#pragma once
#include <string>

// Tells the player, once at start, when the game's data folder beside the
// executable holds nothing but the small starter data the game wrote for
// itself, and where the full data packages go.
void ReportStarterData(const std::string& applicationFolder);

#pragma once
#include <string>

// The starter data a player without data packages gets: the generated data
// folder, written into the game's data folder unless that holds a file of
// the player's.
namespace StarterData
{
enum class eOutcome
{
    kWritten,
    // The folder holds a file of the player's: nothing was written.
    kLeftAlone,
    kFailed,
};

// Writes parent/"Quellmark 4 Data" anew, whole or not at all, with the
// manifest that marks its files as the game's own, when it holds nothing of
// the player's; a folder that already holds the same starter data is left
// untouched. The reason in error when writing failed.
eOutcome WriteUnlessPlayersData(const std::string& parent, std::string& error);
} // namespace StarterData

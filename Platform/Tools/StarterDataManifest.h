#pragma once
#include <string>

// The starter data the game writes for a player who has no data packages
// lists its files, with their sizes and checksums, in a manifest at the top
// of the data folder. That tells the game's own files from a player's: a
// file not listed, or changed since, is the player's and is never written
// over.
namespace StarterDataManifest
{
constexpr const char* kFileName = "Starter Data.txt";
// The data folder beside the executable, which holds the starter data.
constexpr const char* kDataFolderName = "Quellmark 4 Data";

// Lists every file under folder but the manifest in folder/kFileName; false,
// with the reason in error, when the manifest could not be written.
bool Record(const std::string& folder, std::string& error);
// True when no file under folder is the player's: each is the manifest or
// listed in it, unchanged. A missing or empty folder holds none.
bool HoldsNoPlayersFile(const std::string& folder);
// True when folder holds its starter data's manifest and nothing of the
// player's.
bool HoldsOnlyStarterData(const std::string& folder);
} // namespace StarterDataManifest

#include "Platform/StarterData/StarterData.h"

#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/Tools/StarterDataManifest.h"

#include <filesystem>

StarterData::eOutcome StarterData::WriteUnlessPlayersData(const std::string& parent, std::string& error)
{
    const std::string folder = (std::filesystem::path(parent) / GameDataFolder::kFolderName).string();
    if (!StarterDataManifest::HoldsNoPlayersFile(folder))
        return eOutcome::kLeftAlone;
    const bool written = GameDataFolder::Write(parent, error) && StarterDataManifest::Record(folder, error);
    return written ? eOutcome::kWritten : eOutcome::kFailed;
}

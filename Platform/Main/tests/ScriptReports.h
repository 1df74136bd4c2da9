#pragma once
#include "Platform/StarterData/GameDataFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The script where the game looks for test scripts, in the run folder's
// data folder.
inline bool WriteTestScript(const std::filesystem::path& runFolder, const std::string& name,
                            const std::string& text)
{
    const std::filesystem::path folder = runFolder / GameDataFolder::kFolderName / "Scripts" / "TestScripts";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / name, std::ios::binary);
    file << text;
    return bool(file);
}

// A test script reports what it sees on the game's output, a line each:
// its word, a name and the values it saw, separated by blanks. The values
// of the first report of that name; empty when there is none.
inline std::vector<std::string> ReportedValues(const std::string& output, const std::string& word,
                                               const std::string& name)
{
    const std::string start = word + " " + name + " ";
    const size_t at = output.find(start);
    if (at == std::string::npos)
        return {};
    std::istringstream line(output.substr(at + start.size(), output.find('\n', at) - at - start.size()));
    std::vector<std::string> values;
    for (std::string value; line >> value;)
        values.push_back(value);
    return values;
}

// The cities saved under a run folder's home folder, where a city founded
// from the command line saves.
inline std::vector<std::filesystem::path> SavedCityFiles(const std::filesystem::path& runFolder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runFolder / "home", error))
        if (entry.path().extension() == ".vqm")
            found.push_back(entry.path());
    return found;
}

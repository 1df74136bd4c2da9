#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/StarterData.h"

#include <cstdio>
#include <cstring>
#include <string>

// Writes the generated game data folder under the folder given, e.g. beside
// the game: quellmark4_starter_data build/test/Platform/Main. A folder that
// holds a file of the player's is left as it is, which is no failure.
int main(int argc, char** argv)
{
    // An option is never taken for a folder: "--help" once made a folder of
    // that name.
    const bool asksForHelp =
        argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    if (argc != 2 || argv[1][0] == '-')
    {
        std::fprintf(asksForHelp ? stdout : stderr, "usage: %s FOLDER (writes FOLDER/%s)\n", argv[0],
                     GameDataFolder::kFolderName);
        return asksForHelp ? 0 : 2;
    }
    std::string error;
    if (StarterData::WriteUnlessPlayersData(argv[1], error) == StarterData::eOutcome::kFailed)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

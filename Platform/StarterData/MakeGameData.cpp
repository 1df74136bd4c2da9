#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/StarterData.h"

#include <cstdio>
#include <string>

// Writes the generated game data folder under the folder given, e.g. beside
// the game: quellmark4_starter_data build/test/Platform/Main. A folder that
// holds a file of the player's is left as it is, which is no failure.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER (writes FOLDER/%s)\n", argv[0], GameDataFolder::kFolderName);
        return 2;
    }
    std::string error;
    if (StarterData::WriteUnlessPlayersData(argv[1], error) == StarterData::eOutcome::kFailed)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

#include "Platform/StarterData/GameDataFolder.h"

#include <cstdio>
#include <string>

// Writes the generated game data folder under the folder given, e.g. beside
// the game: quellmark4_starter_data build/test/Platform/Main
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FOLDER (writes FOLDER/%s)\n", argv[0], GameDataFolder::kFolderName);
        return 2;
    }
    std::string error;
    if (!GameDataFolder::Write(argv[1], error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

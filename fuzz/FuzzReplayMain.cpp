// Runs the fuzz target it is named over every file of the folders (or files)
// it is given, so a corpus is a regression test without libFuzzer:
//   fuzz_replay NAME FILE_OR_FOLDER...
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

struct FuzzReplayTarget
{
    const char* name;
    int (*testOneInput)(const uint8_t* data, size_t size);
};

// The entry points' declarations and kFuzzReplayTargets.
#include "FuzzReplayTargets.inc"

namespace
{
const FuzzReplayTarget* FindTarget(const char* name)
{
    for (const FuzzReplayTarget& target : kFuzzReplayTargets)
        if (std::strcmp(target.name, name) == 0)
            return &target;
    return nullptr;
}

bool Replay(const FuzzReplayTarget& target, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target.testOneInput(bytes.data(), bytes.size());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const FuzzReplayTarget* target = argc > 1 ? FindTarget(argv[1]) : nullptr;
    if (!target)
    {
        std::fprintf(stderr, "usage: fuzz_replay NAME FILE_OR_FOLDER...\nNAME is one of:");
        for (const FuzzReplayTarget& known : kFuzzReplayTargets)
            std::fprintf(stderr, " %s", known.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    int replayed = 0;
    bool allRead = true;
    for (int k = 2; k < argc; ++k)
    {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(argv[k]))
        {
            for (const auto& entry : std::filesystem::directory_iterator(argv[k]))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        else
            files.emplace_back(argv[k]);
        for (const auto& file : files)
        {
            allRead = Replay(*target, file) && allRead;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // An empty corpus tests nothing: treat it as a broken set-up.
    return allRead && replayed > 0 ? 0 : 1;
}

// Runs a fuzz target over every file of the folders (or files) it is given,
// so a corpus is a regression test without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
bool Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    bool allRead = true;
    for (int k = 1; k < argc; ++k)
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
            allRead = Replay(file) && allRead;
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // An empty corpus tests nothing: treat it as a broken set-up.
    return allRead && replayed > 0 ? 0 : 1;
}

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <filesystem>
#include <string>
#include <vector>

// Font fixtures: Debian's DejaVu faces, and files written to a fresh
// temporary folder that is removed with the object.
class FontTestFiles
{
public:
    FontTestFiles();
    ~FontTestFiles();

    static std::string DejaVu(const char* fileName);
    static std::vector<uint8> ReadAll(const std::string& path);
    // The program's scrambled form: "QZFN", a big-endian length, the key and
    // the data with its first scrambledLength bytes XORed with the key.
    static std::vector<uint8> Scramble(const std::vector<uint8>& data, int32 scrambledLength, uint8 key);

    // Writes the bytes to a file of that name in the folder; its path.
    std::string Write(const std::string& name, const std::vector<uint8>& bytes) const;

private:
    std::filesystem::path mFolder;
};

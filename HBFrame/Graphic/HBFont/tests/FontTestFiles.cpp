/*
 * Supplies the font tests with their input: paths of installed faces, whole files as bytes,
 * scrambled copies, and files written to a folder owned by one object. A path returned by Write is
 * good only while that object lives.
 */
#include "HBFrame/Graphic/HBFont/tests/FontTestFiles.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

FontTestFiles::FontTestFiles()
{
    // The process id separates test programs running at once and the counter separates objects
    // within one, so no destructor removes another object's folder.
    static std::atomic<int> sCount{0};
    mFolder = std::filesystem::temp_directory_path() /
              ("qm-fonts-" + std::to_string(getpid()) + "-" + std::to_string(sCount++));
    std::filesystem::create_directories(mFolder);
}

FontTestFiles::~FontTestFiles()
{
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

std::string FontTestFiles::DejaVu(const char* fileName)
{
    return std::string("/usr/share/fonts/truetype/dejavu/") + fileName;
}

std::vector<uint8> FontTestFiles::ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8> FontTestFiles::Scramble(const std::vector<uint8>& data, int32 scrambledLength, uint8 key)
{
    std::vector<uint8> out = {'Q', 'Z', 'F', 'N'};
    const uint32 length = uint32(scrambledLength);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8(length >> shift));
    out.push_back(key);
    // The sign is tested before the cast, since a negative length would become a huge size_t; with
    // -1 the data stays as it is.
    for (size_t i = 0; i < data.size(); ++i)
        out.push_back(scrambledLength >= 0 && i < size_t(scrambledLength) ? uint8(data[i] ^ key) : data[i]);
    return out;
}

std::string FontTestFiles::Write(const std::string& name, const std::vector<uint8>& bytes) const
{
    const std::filesystem::path path = mFolder / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

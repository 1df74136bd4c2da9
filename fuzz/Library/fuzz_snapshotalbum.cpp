// Arbitrary bytes as a snapshot album in a temporary albums folder: a flag
// byte, the album folder's name and a picture's name (each a length byte
// and its bytes), the picture's ".info" (a 16-bit length and its bytes) and
// ".txt" files, then a picture of 1 to 64 pixels a side for the resampler,
// and what is left as the animation recorder's settings section.
// The store lists the folder, refreshes its pictures and reads both files
// back; every reading ends with the picture's name; an album made for the
// folder's name as a city's is listed; and nothing is written outside the
// albums folder. The recorder keeps its output type in range.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Snapshots/VQMCubicResampler.h"
#include "VQMUI/Snapshots/cVQMWinAnimationRecorder.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_snapshotalbum
{
namespace
{
constexpr uint8_t kWithMarker = 0x01;
constexpr uint8_t kRequireImages = 0x02;
constexpr uint8_t kWithPicture = 0x04;
constexpr int kLargestSide = 64;
constexpr uint32 kCitySerial = 5;

// One entry of a folder: no separators, no NUL, never "." or "..".
std::string EntryName(cFuzzByteReader& input)
{
    auto [bytes, count] = input.Take(input.Next<uint8_t>());
    std::string name(bytes, count);
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.empty() || name == "." || name == "..")
        name = "x" + name;
    return name;
}

std::string Chunk(cFuzzByteReader& input, size_t count)
{
    auto [bytes, taken] = input.Take(count);
    return {bytes, taken};
}

void ReadTheAlbum(const std::string& root, cFuzzByteReader& input)
{
    const uint8_t flags = input.Next<uint8_t>();
    const std::string folder = EntryName(input);
    const std::string picture = EntryName(input);
    const std::string information = Chunk(input, input.Next<uint16_t>());
    const std::string description = Chunk(input, input.Next<uint8_t>() * 4u);

    std::error_code error;
    std::filesystem::remove_all(root, error);
    std::filesystem::create_directories(root + folder, error);
    if (error)
        return;
    const std::string base = root + folder + "/" + picture;
    auto write = [](const std::string& path, const std::string& bytes)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    if (flags & kWithMarker)
        write(root + folder + "/album.ini", "");
    if (flags & kWithPicture)
        write(base + ".png", "");
    write(base + ".info", information);
    write(base + ".txt", description);

    auto* made = new cVQMWinSnapshotAlbum;
    cJXAutoRefCount<cVQMWinSnapshotAlbum> album(made);
    made->Release();
    album->SetAlbumRoot(root);
    album->update_list_of_album_directories(flags & kRequireImages);
    if (!album->GetAlbumDirectories().empty())
        album->GoToAlbum(0);
    album->RefreshGraphicList();
    for (const std::string& name : album->GetGraphicList())
        FuzzRequire(cVQMWinSnapshotAlbum::IsPictureFileName(name));

    const std::string path = base + ".png";
    std::string shown;
    cVQMWinSnapshotAlbum::GetInformationOfStandardFile(path, shown);
    const std::string ending = "\n" + picture + ".png\n";
    FuzzRequire(shown.size() >= ending.size() &&
                shown.compare(shown.size() - ending.size(), ending.size(), ending) == 0);
    std::string text;
    if (cVQMWinSnapshotAlbum::GetDescriptionOfFile(path, text))
        FuzzRequire(text == description);

    // The folder's name taken as a city's: its album is made inside the
    // root, listed, and opened as its own.
    if (album->CreateAlbum(folder, kCitySerial))
        FuzzRequire(album->GoToAlbum(folder, kCitySerial, false));
}

void ResampleThePicture(cFuzzByteReader& input)
{
    const int width = input.Next<uint8_t>() % kLargestSide + 1;
    const int height = input.Next<uint8_t>() % kLargestSide + 1;
    const int targetWidth = input.Next<uint8_t>() % kLargestSide + 1;
    const int targetHeight = input.Next<uint8_t>() % kLargestSide + 1;
    std::vector<uint32> source(size_t(width * height));
    for (uint32& pixel : source)
        pixel = input.Next<uint32_t>();
    std::vector<uint32> target(size_t(targetWidth * targetHeight), 0);
    FuzzRequire(VQMCubicResampler::Resample(source.data(), width, height, width, target.data(), targetWidth,
                                            targetHeight, targetWidth));
}

void ReadTheRecorderSettings(const std::string& path, cFuzzByteReader& input)
{
    const std::string section = "[Animation Recorder]\n" + Chunk(input, input.Left());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(section.data(), 1, section.size(), file);
    std::fclose(file);
    cJXAutoRefCount<cVQMWinAnimationRecorder> recorder(new cVQMWinAnimationRecorder(cJXString(path.c_str())));
    const int32 type = recorder->GetOutputType();
    FuzzRequire(type >= cVQMWinAnimationRecorder::kOutputBMP &&
                type <= cVQMWinAnimationRecorder::kOutputJPEG);
}

int TestOneInput(const uint8_t* data, size_t size)
{
    static const cFuzzTempFolder sFolder;
    const std::string root = sFolder.Path() + "/Albums/";
    cFuzzByteReader input(data, size);
    ReadTheAlbum(root, input);
    ResampleThePicture(input);
    ReadTheRecorderSettings(sFolder.Path() + "/Albums/settings.ini", input);
    // Nothing but the albums folder was made.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(sFolder.Path(), error))
        FuzzRequire(entry.path().filename() == "Albums");
    return 0;
}
} // namespace
} // namespace fuzz_snapshotalbum

QM_FUZZ_ENTRY(snapshotalbum)

#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The file SDL's disk audio driver writes what the game's audio device
// plays to, at the device's pace: stereo float samples at 44100 Hz.
class cDiskAudioFile
{
public:
    static constexpr double kBytesPerSecond = 44100.0 * 2 * sizeof(float);

    // A size of the file at a moment.
    struct tMark
    {
        std::uintmax_t size;
        std::chrono::steady_clock::time_point when;
    };

    explicit cDiskAudioFile(std::filesystem::path path) : mPath(std::move(path)) {}

    // The game's environment changes that send its audio to the file.
    std::vector<std::string> Environment() const
    {
        return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + mPath.string()};
    }

    tMark Mark() const { return {Size(), std::chrono::steady_clock::now()}; }

    // The bytes written since the mark, against what the device's rate
    // would write meanwhile: about 1 while the device runs.
    double GrowthAgainstTheRateSince(const tMark& mark) const
    {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - mark.when;
        return static_cast<double>(Size() - mark.size) / (elapsed.count() * kBytesPerSecond);
    }

    std::uintmax_t Size() const
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(mPath, error);
        return error ? 0 : size;
    }

    // Every byte 0: nothing was heard.
    bool HoldsSilence() const
    {
        std::ifstream in(mPath, std::ios::binary);
        std::vector<char> chunk(1 << 16);
        while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
            for (std::streamsize index = 0; index < in.gcount(); ++index)
                if (chunk[static_cast<size_t>(index)] != 0)
                    return false;
        return true;
    }

private:
    std::filesystem::path mPath;
};

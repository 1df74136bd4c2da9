#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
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

    // Every byte 0: nothing was heard; up to a size of the file, when given.
    bool HoldsSilence(std::uintmax_t upTo = UINTMAX_MAX) const
    {
        std::ifstream in(mPath, std::ios::binary);
        std::vector<char> chunk(1 << 16);
        std::uintmax_t at = 0;
        while (at < upTo &&
               (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0))
            for (std::streamsize index = 0; index < in.gcount() && at < upTo; ++index, ++at)
                if (chunk[static_cast<size_t>(index)] != 0)
                    return false;
        return true;
    }

    // The left channel between two sizes of the file.
    std::vector<float> LeftSamples(std::uintmax_t from, std::uintmax_t to) const
    {
        constexpr std::uintmax_t kFrame = 2 * sizeof(float);
        from -= from % kFrame;
        std::ifstream in(mPath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<float> left;
        char frame[kFrame];
        for (std::uintmax_t at = from; at + kFrame <= to && in.read(frame, kFrame); at += kFrame)
        {
            float sample = 0.0f;
            std::memcpy(&sample, frame, sizeof(float));
            left.push_back(sample);
        }
        return left;
    }

    // The size of the file where one of the tones is first heard between two
    // sizes; none when none is.
    std::optional<std::uintmax_t> FirstHeard(std::uintmax_t from, std::uintmax_t to,
                                             const std::vector<double>& tones) const
    {
        constexpr std::uintmax_t kFrame = 2 * sizeof(float);
        const std::vector<float> left = LeftSamples(from, to);
        std::optional<std::uintmax_t> first;
        for (const double tone : tones)
        {
            const long window = FirstWindowWithTone(left, tone);
            const std::uintmax_t at = from - from % kFrame + std::uintmax_t(window) * kFrame;
            if (window >= 0 && (!first || at < *first))
                first = at;
        }
        return first;
    }

    // Listens to what is written from a size of the file on until one of the
    // tones is heard, for up to the timeout.
    std::optional<std::uintmax_t> WaitToHear(std::uintmax_t from, const std::vector<double>& tones,
                                             std::chrono::milliseconds timeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            const bool last = std::chrono::steady_clock::now() >= deadline;
            if (const std::optional<std::uintmax_t> heard = FirstHeard(from, Size(), tones); heard || last)
                return heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }

    // The first 20 ms window in which a tone of the frequency stands out
    // (its amplitude above 0.02), as a sample index; -1 when none does.
    static long FirstWindowWithTone(const std::vector<float>& samples, double frequency)
    {
        constexpr size_t kWindow = 882;
        for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 2)
            if (ToneAmplitude(samples, start, kWindow, frequency) > 0.02)
                return static_cast<long>(start);
        return -1;
    }

    // The amplitude of one frequency over a window (Goertzel).
    static double ToneAmplitude(const std::vector<float>& samples, size_t start, size_t count,
                                double frequency)
    {
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / 44100.0);
        double previous = 0.0, before = 0.0;
        for (size_t index = start; index < start + count; ++index)
        {
            const double next = samples[index] + coefficient * previous - before;
            before = previous;
            previous = next;
        }
        const double power = previous * previous + before * before - coefficient * previous * before;
        return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
    }

private:
    std::filesystem::path mPath;
};

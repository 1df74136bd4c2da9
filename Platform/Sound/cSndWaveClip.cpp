#include "Platform/Sound/cSndWaveClip.h"

#include "Platform/Sound/cSndWaveImageReader.h"
#include "Platform/Tools/MacDebug.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_rwops.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
// Rates and channel counts a sound of the game may have. Outside them the
// conversion to the output's rate would blow a few bytes up into megabytes.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 192000;
constexpr int kMostChannels = 8;

// One line is enough to say that sounds are not playable; a game that asks
// for the same sound every frame would flood the log otherwise.
void ReportOnce(const char* what)
{
    static std::atomic<bool> sReported{false};
    if (!sReported.exchange(true))
        MacDebug::MessageToConsole("Sound: %s is not a playable WAVE sound: %s", what, SDL_GetError());
}
} // namespace

std::unique_ptr<cSndWaveClip> cSndWaveClip::FromImage(const uint8* image, size_t size)
{
    return Load(image, size, "an in-memory image");
}

std::unique_ptr<cSndWaveClip> cSndWaveClip::FromFile(const char* path)
{
    if (!path)
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Load(bytes.data(), bytes.size(), path);
}

std::unique_ptr<cSndWaveClip> cSndWaveClip::Load(const uint8* bytes, size_t size, const char* what)
{
    const std::vector<uint8> plain = cSndWaveImageReader::Plain(bytes, size);
    if (plain.empty() || plain.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    {
        SDL_SetError("not a WAVE image of PCM or float samples");
        ReportOnce(what);
        return nullptr;
    }
    auto clip = std::unique_ptr<cSndWaveClip>(new cSndWaveClip);
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size())), 1, &clip->mSpec,
                        &samples, &length))
    {
        ReportOnce(what);
        return nullptr;
    }
    clip->mSamples.assign(samples, samples + length);
    SDL_FreeWAV(samples);
    if (!clip->HasPlayableFormat())
    {
        SDL_SetError("%d channels at %d Hz", clip->mSpec.channels, clip->mSpec.freq);
        ReportOnce(what);
        return nullptr;
    }
    return clip;
}

bool cSndWaveClip::HasPlayableFormat() const
{
    return mSpec.freq >= kLowestRate && mSpec.freq <= kHighestRate && mSpec.channels >= 1 &&
           mSpec.channels <= kMostChannels;
}

uint32 cSndWaveClip::FrameBytes() const
{
    return static_cast<uint32>(SDL_AUDIO_BITSIZE(mSpec.format) / 8) * mSpec.channels;
}

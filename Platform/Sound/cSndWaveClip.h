#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <SDL2/SDL_audio.h>

#include <cstddef>
#include <memory>
#include <vector>

// The samples of one WAVE image or file of PCM or float samples with their
// format, decoded by SDL's loader from the plain image of what is really
// there. Anything else is not playable.
class cSndWaveClip
{
public:
    // Null when the bytes are not a WAVE image the loader takes.
    static std::unique_ptr<cSndWaveClip> FromImage(const uint8* image, size_t size);
    // Null when the file is missing or not WAVE.
    static std::unique_ptr<cSndWaveClip> FromFile(const char* path);

    const SDL_AudioSpec& Spec() const { return mSpec; }
    const std::vector<uint8>& Samples() const { return mSamples; }
    // Bytes of one sample frame over all channels.
    uint32 FrameBytes() const;

private:
    static std::unique_ptr<cSndWaveClip> Load(const uint8* bytes, size_t size, const char* what);
    bool HasPlayableFormat() const;

    SDL_AudioSpec mSpec{};
    std::vector<uint8> mSamples;
};

#pragma once
#include <SDL2/SDL_audio.h>

// What every player is converted to and the mixer writes: interleaved
// stereo float samples at CD rate.
namespace SndOutputFormat
{
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr SDL_AudioFormat kFormat = AUDIO_F32SYS;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));
// Frames the device asks for at a time: about 23 ms.
constexpr int kDeviceFrames = 1024;
} // namespace SndOutputFormat

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// The RIFF/WAVE image of raw PCM: a 44-byte header (one "fmt " chunk of 16
// bytes and the "data" chunk) followed by the samples.
namespace SndWaveImage
{
constexpr uint32 kHeaderBytes = 44;
constexpr uint16 kPCM = 1;
constexpr uint16 kFloat = 3;

// Empty when the samples do not fit a RIFF chunk's 32-bit size.
std::vector<uint8> Build(uint16 channels, uint16 bitsPerSample, uint32 sampleRate, const uint8* samples,
                         uint32 count, uint16 formatTag = kPCM);
} // namespace SndWaveImage

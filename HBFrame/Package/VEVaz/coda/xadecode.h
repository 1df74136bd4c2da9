#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>

// XA ADPCM blocks: 15 bytes, 28 mono samples. Byte 0 holds the filter in
// its high nibble and the shift in its low one; then two 4-bit samples a
// byte, high nibble first.
namespace SND
{
constexpr int32 kXABlockBytes = 15;
constexpr int32 kXABlockFrames = 28;

// K1 (times the previous sample) and K2 (times the one before) by filter.
extern const float xafilterf[2][4];
// [shift][nibble]: the signed nibble x 2^(12 - shift); 0 from shift 13.
extern const std::array<std::array<float, 16>, 16> xatablef;

struct XAFSTATE
{
    float s1;
    float s2;
};

struct MXAPACKETF
{
    int32 frames;
    float s1;
    float s2;
    const uint8* in;
    float* out;
};

// Decodes whole blocks while frames remain (28 a block) into out, keeping
// the predictor in the packet; in is left where it was.
void decodexac(MXAPACKETF* packet);
} // namespace SND

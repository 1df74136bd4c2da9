#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBBuffer;

// Separable cubic convolution (Keys, a = -0.5) in integers: 14-bit weights,
// 16.16 source positions and 16 phases per source pixel. Shrinking widens
// the kernel, so every source pixel counts.
namespace VQMCubicResampler
{
constexpr int32 kPhases = 16;
constexpr int32 kWeightOne = 16384;

// The filter of one axis: which source pixels a target pixel reads, and
// with what weights.
struct cAxisFilter
{
    int32 taps = 0;
    int32 step = 0;             // 16.16 source pixels per target pixel
    int32 start = 0;            // 16.16 position of target pixel 0's first tap
    std::vector<int32> weights; // kPhases rows of taps, each summing to kWeightOne

    static cAxisFilter Make(int32 sourceSize, int32 targetSize);
    int64 Position(int32 index) const { return int64(start) + int64(index) * step; }
    int32 FirstTap(int32 index) const { return int32(Position(index) >> 16); }
    const int32* Weights(int32 index) const { return &weights[size_t((Position(index) >> 12) & 15) * taps]; }
};

// Resamples 32-bit ARGB pixels (strides in pixels). False for an empty side.
bool Resample(const uint32* source, int32 sourceWidth, int32 sourceHeight, int32 sourceStride, uint32* target,
              int32 targetWidth, int32 targetHeight, int32 targetStride);

// The whole source onto the whole target, either of any packed RGB type.
bool ResampleBuffer(cIHBBuffer* source, cIHBBuffer* target);
} // namespace VQMCubicResampler

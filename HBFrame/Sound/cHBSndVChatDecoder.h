#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Sound/cHBSndVChatBitReader.h"
#include "HBFrame/Sound/cHBSndVChatLattice.h"

#include <cstddef>

// Decodes the speech codec's frames of 432 samples: reflection coefficients
// that glide to their new values over the first 36 samples, and four
// sub-frames of sparse pulses plus a long-term (pitch) prediction, run
// through the synthesis lattice.
class cHBSndVChatDecoder
{
public:
    static constexpr int kFrameLength = 432;
    static constexpr int kSubFrames = 4;
    static constexpr int kHistoryLength = 324;

    // Reads the stream's settings from its first bits and clears the
    // history; the bytes must outlive the decoder.
    void Start(const uint8* data, size_t size);
    // The sound library's form of the stream: every frame has half-rate
    // pulses whatever its mode bit says, and the samples are plain floats.
    void StartPlain(const uint8* data, size_t size);
    // Carries on decoding with the current state from new bytes.
    void Continue(const uint8* data, size_t size) { mBits.Start(data, size); }
    // Decodes the next frame into Frame().
    void DecodeFrame();
    // The samples of the last frame, each offset by the lattice's output
    // offset.
    const float* Frame() const { return mExcitation + kHistoryLength; }

private:
    static constexpr int kAmplitudes = 64;

    // Reads the new coefficients and returns whether the context code carries
    // this frame's pulses.
    bool ReadCoefficientSteps(float* steps);
    void DecodeSubFrame(bool contextCode, float* output);
    // The amplitude of the pulses that were read.
    float ReadPulses(bool contextCode, float amplitude, float* pulses);
    static void Interpolate(float* pulses, int phase);
    void Synthesise(const float* steps);

    cHBSndVChatBitReader mBits;
    cHBSndVChatLattice mLattice;
    bool mHalfRate = false;
    uint32 mThreshold = 0;
    float mAmplitude[kAmplitudes] = {};
    float mExcitation[kHistoryLength + kFrameLength] = {};
};

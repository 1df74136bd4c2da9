#pragma once
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "Platform/Sound/SndWaveImage.h"

#include <vector>

// A quarter of a second of square tone at 22050 Hz, mono, as the two kinds
// of sound record a package holds: RIFF/WAVE and XA ADPCM. The XA frames
// use the plain filter alone, so each nibble is a sample of its own.
namespace SndToneRecords
{
constexpr uint32 kRate = 22050;
// Samples in a mono XA frame; the tone alternates a frame up, a frame down.
constexpr uint32 kFrameSamples = 28;
constexpr uint32 kFrames = 200;
constexpr uint32 kSamples = kFrames * kFrameSamples;

inline std::vector<uint8> WaveRecord()
{
    SndRecordBytes samples;
    for (uint32 index = 0; index < kSamples; ++index)
        samples.Half(uint16((index / kFrameSamples) % 2 ? -12000 : 12000));
    return SndWaveImage::Build(1, 16, kRate, samples.Get().data(), uint32(samples.Get().size()));
}

inline std::vector<uint8> XARecord()
{
    SndRecordBytes record;
    record.Bytes({'X', 'A', 0, 0})
        .Word(kSamples * 2)
        .Half(1)
        .Half(1)
        .Word(kRate)
        .Word(kRate * 2)
        .Half(2)
        .Half(16);
    for (uint32 frame = 0; frame < kFrames; ++frame)
    {
        // Header 0: no filter, no shift; nibbles 7 and -7 make +28672 and
        // -28672.
        record.Bytes({0x00});
        record.Bytes(std::vector<uint8>(kFrameSamples / 2, frame % 2 ? 0x99 : 0x77));
    }
    return record.Get();
}
} // namespace SndToneRecords

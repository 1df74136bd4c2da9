/*
 * Checks that the sizes fit, then appends the header fields in RIFF order and the samples to one
 * byte vector.
 */
#include "Platform/Sound/SndWaveImage.h"

#include <algorithm>
#include <limits>

namespace
{
class cImageWriter
{
public:
    explicit cImageWriter(std::vector<uint8>& image) : mImage(image) {}

    // The array of five includes the terminator, which is not written.
    void Tag(const char (&tag)[5]) { mImage.insert(mImage.end(), tag, tag + 4); }
    void U16(uint32 value) { Bytes(value, 2); }
    void U32(uint32 value) { Bytes(value, 4); }

private:
    // Low byte first whatever the host's order: 44100 (0xAC44) as two bytes is 44 AC.
    void Bytes(uint32 value, int count)
    {
        for (int index = 0; index < count; ++index)
            mImage.push_back(static_cast<uint8>(value >> (8 * index)));
    }

    std::vector<uint8>& mImage;
};
} // namespace

std::vector<uint8> SndWaveImage::Build(uint16 channels, uint16 bitsPerSample, uint32 sampleRate,
                                       const uint8* samples, uint32 count, uint16 formatTag)
{
    // The RIFF size leaves out its own tag and size field, so it is count + 36; 64-bit arithmetic
    // keeps a huge count from wrapping past the check below.
    const uint64 riffSize = uint64{count} + kHeaderBytes - 8;
    if (riffSize > std::numeric_limits<uint32>::max() || (count != 0 && !samples))
        return {};
    const uint32 bytesPerSample = bitsPerSample / 8u;
    std::vector<uint8> image;
    image.reserve(uint64{count} + kHeaderBytes);
    cImageWriter writer(image);
    writer.Tag("RIFF");
    writer.U32(static_cast<uint32>(riffSize));
    writer.Tag("WAVE");
    writer.Tag("fmt ");
    writer.U32(16);
    writer.U16(formatTag);
    writer.U16(channels);
    writer.U32(sampleRate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    writer.U32(sampleRate * channels * bytesPerSample);
    writer.U16(channels * bytesPerSample);
    writer.U16(bitsPerSample);
    writer.Tag("data");
    writer.U32(count);
    image.insert(image.end(), samples, samples + count);
    return image;
}

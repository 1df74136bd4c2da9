#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndWaveClip.h"
#include "Platform/Sound/cSndWaveImageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A RIFF/WAVE image made chunk by chunk, each with the length it claims.
class cWaveBytes
{
public:
    cWaveBytes& Chunk(const char* tag, uint32 claimed, const std::vector<uint8>& body)
    {
        mChunks.Text(std::string(tag, 4)).Word(claimed).Bytes(body);
        return *this;
    }
    cWaveBytes& Format(uint16 tag, uint16 channels = 2, uint32 rate = 22050, uint16 bits = 16)
    {
        SndRecordBytes format;
        format.Half(tag).Half(channels).Word(rate).Word(rate * channels * bits / 8).Half(channels * bits / 8);
        format.Half(bits);
        return Chunk("fmt ", 16, format.Get());
    }
    std::vector<uint8> Get(uint32 riffSize = 0) const
    {
        SndRecordBytes image;
        image.Text("RIFF").Word(riffSize).Text("WAVE").Bytes(mChunks.Get());
        return image.Get();
    }

private:
    SndRecordBytes mChunks;
};

const std::vector<uint8> kSamples(64, 0x21);

TEST(SndWaveImageReader, KeepsTheFormatAndTheSamplesReallyThere)
{
    struct tReadCase
    {
        const char* what;
        std::vector<uint8> image;
        size_t samples;
    };
    const tReadCase cases[] = {
        {"plain", cWaveBytes().Format(1).Chunk("data", 64, kSamples).Get(72 + 36), 64},
        {"a data chunk claiming gigabytes", cWaveBytes().Format(1).Chunk("data", 0xF0000000, kSamples).Get(),
         64},
        {"an odd foreign chunk, padded, before the data",
         cWaveBytes().Format(1).Chunk("LIST", 3, {1, 2, 3, 0}).Chunk("data", 64, kSamples).Get(), 64},
        {"the data before the format", cWaveBytes().Chunk("data", 64, kSamples).Format(1).Get(), 64},
        {"float samples", cWaveBytes().Format(3, 2, 22050, 32).Chunk("data", 64, kSamples).Get(), 64},
    };
    for (const tReadCase& readCase : cases)
    {
        const std::vector<uint8> plain =
            cSndWaveImageReader::Plain(readCase.image.data(), readCase.image.size());
        ASSERT_EQ(plain.size(), SndWaveImage::kHeaderBytes + readCase.samples) << readCase.what;
        EXPECT_EQ(std::vector<uint8>(plain.end() - 64, plain.end()), kSamples) << readCase.what;
        std::unique_ptr<cSndWaveClip> clip =
            cSndWaveClip::FromImage(readCase.image.data(), readCase.image.size());
        ASSERT_TRUE(clip) << readCase.what;
        EXPECT_EQ(clip->Spec().freq, 22050) << readCase.what;
    }
}

TEST(SndWaveImageReader, RefusesWhatIsNotPCMOrFloatWave)
{
    const std::vector<uint8> shortFormat = {1, 0, 1, 0, 0x22, 0x56, 0, 0};
    const struct
    {
        const char* what;
        std::vector<uint8> image;
    } cases[] = {
        {"ADPCM", cWaveBytes().Format(2, 1, 22050, 4).Chunk("data", 64, kSamples).Get()},
        {"a format under 16 bytes",
         cWaveBytes().Chunk("fmt ", 8, shortFormat).Chunk("data", 64, kSamples).Get()},
        {"no data", cWaveBytes().Format(1).Get()},
        {"no format", cWaveBytes().Chunk("data", 64, kSamples).Get()},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"cut in its first chunk header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm'}},
    };
    for (const auto& refused : cases)
    {
        EXPECT_TRUE(cSndWaveImageReader::Plain(refused.image.data(), refused.image.size()).empty())
            << refused.what;
        EXPECT_FALSE(cSndWaveClip::FromImage(refused.image.data(), refused.image.size())) << refused.what;
    }
}
} // namespace

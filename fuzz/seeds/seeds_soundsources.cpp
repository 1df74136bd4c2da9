// Seeds of the sound sources target: the starter tone as WAVE and as XA, a
// stereo XA record, and speech records in both pulse codes, at half rate and
// with a sample past 16 bits.
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/cVChatStreamWriter.h"
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <vector>

namespace seeds_soundsources
{
namespace
{
std::vector<uint8> StereoXA()
{
    SndRecordBytes bytes;
    // The size is that of the decoded sound: a block gives 28 stereo frames of 4 bytes, 112 in
    // all, so three blocks make 336. Stored, a block takes only 2 header and 28 data bytes.
    bytes.Bytes({'X', 'A', 0, 0}).Word(3 * 112).Half(1).Half(2).Word(22050).Word(88200).Half(4).Half(16);
    const uint8 headers[][2] = {{0x08, 0x1C}, {0x2A, 0x36}, {0x4F, 0x00}};
    for (const auto& header : headers)
    {
        bytes.Bytes({header[0], header[1]});
        // The casts wrap the values into a byte: at pair 12 the first is 276 and becomes 20, at
        // pair 13 the second is -6 and becomes 250.
        for (int pair = 0; pair < 14; ++pair)
            bytes.Bytes({uint8(0x17 * pair), uint8(0xF1 - 0x13 * pair)});
    }
    return bytes.Get();
}

// Puts the same header before any stream. The size field stays 3 * 864 = 2592 bytes whatever the
// stream holds, and 22050 is 11025 samples of 2 bytes.
std::vector<uint8> Speech(const std::vector<uint8>& stream)
{
    SndRecordBytes bytes;
    bytes.Word(0x304D4356).Word(3 * 864).Word(20);
    bytes.Half(1).Half(1).Word(11025).Word(22050).Half(2).Half(16).Half(0).Half(0);
    return bytes.Bytes(stream).Get();
}

std::vector<uint8> SpeechInBothCodes()
{
    cVChatStreamWriter stream;
    stream.Frame(0).SubFrame(10, 7, 3);
    stream.Bits().Code("00011111011111110001011111111").Value(40, 6).Code("111111100").Value(12, 6);
    // The first subframe is written above, so the loop adds the other three of the frame. 63 is
    // the largest value six bits hold.
    for (int subFrame = 1; subFrame < 4; ++subFrame)
        stream.SubFrame(200, 15, 5).Bits().Code("11111111").Value(63, 6).Code("11111111").Value(31, 6);
    stream.UniformFrame("11", 2).UniformFrame("0");
    return Speech(stream.Bytes());
}

std::vector<uint8> SpeechAtHalfRate()
{
    cVChatStreamWriter stream(true, 3, 20);
    stream.Frame(40);
    for (int subFrame = 0; subFrame < 4; ++subFrame)
    {
        // The two bits run through all their pairs over the four subframes: 0 0, 1 0, 0 1 and 1 1.
        stream.SubFrame(uint32(subFrame * 60), 8, 10).Bits().Bit(subFrame % 2).Bit(subFrame / 2);
        // Every fifth index, from 0 to 50, takes the two-bit code: 11 of them and 43 single zeros,
        // 65 bits a subframe.
        for (int index = 0; index < 54; ++index)
            stream.Bits().Code(index % 5 ? "0" : "11");
    }
    return Speech(stream.Bytes());
}

std::vector<uint8> SpeechThatOverflows()
{
    cVChatStreamWriter stream(false, 15, 63);
    stream.Frame(0).SubFrame(0, 0, 63).Bits().Code("0010");
    return Speech(stream.Bytes());
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("tone-wave", GameDataFolder::ToneWaveRecord());
    folder.Write("tone-xa", GameDataFolder::ToneXARecord());
    folder.Write("xa-stereo", StereoXA());
    folder.Write("speech-both-codes", SpeechInBothCodes());
    folder.Write("speech-half-rate", SpeechAtHalfRate());
    folder.Write("speech-overflow", SpeechThatOverflows());
}
} // namespace seeds_soundsources

QM_FUZZ_SEEDS_ENTRY(soundsources)

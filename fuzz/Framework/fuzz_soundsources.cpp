// Arbitrary bytes as a sound record of a package, opened as each kind of
// data source: the sizes they report stay within what the record can yield,
// reads of odd sizes, locks, resets and moved positions never reach outside
// the record or the buffers they were given, and loading the whole data the
// way a sound does fits the size reported. The same bytes as a WAVE file
// and as an in-memory image for the sound players: what opens is played,
// looping and not, through a few device buffers of mix, never reading
// outside the input or writing outside the buffer.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceVChat.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioPlayer.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/cFuzzTempFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz_soundsources
{
namespace
{
// The most PCM each kind can make of a record of the given size.
uint64 LargestYield(const cHBSndSegmentDataSource* kind, uint64 recordSize)
{
    if (dynamic_cast<const cHBSndSegmentDataSourceXA*>(kind))
        return recordSize / 15 * 56;
    if (dynamic_cast<const cHBSndSegmentDataSourceVChat*>(kind))
        return recordSize * cHBSndSegmentDataSourceVChat::kLargestYieldPerByte;
    return recordSize;
}

// A read into a buffer of exactly its length.
uint32 ReadExactly(cIHBSndDataSource& source, int32 length)
{
    std::vector<uint8> buffer(size_t(std::max(length, 0)));
    const uint32 count = source.ReadPart(buffer.data(), length);
    if (count > buffer.size())
        std::abort();
    return count;
}

// As a sound loads it: the whole data size in one read.
void LoadWhole(cIHBSndDataSource& source)
{
    const uint32 size = source.GetDataSize();
    std::vector<uint8> buffer(size);
    if (source.ReadPart(buffer.data(), int32(std::min<uint32>(size, INT32_MAX))) > size)
        std::abort();
}

void LockTwice(cIHBSndDataSource& source)
{
    uint8* first = nullptr;
    uint8* second = nullptr;
    uint32 size = 0;
    if (!source.Lock(&first, &size))
        return;
    if (size != source.GetDataSize() && source.IsOpen())
        std::abort();
    if (size > 0)
        first[size - 1] ^= first[0];
    ReadExactly(source, 33);
    if (!source.Lock(&second, &size) || second != first)
        std::abort();
    source.Unlock();
    ReadExactly(source, 3);
    source.Unlock();
    if (source.IsLocked())
        std::abort();
}

void Exercise(cIHBSndDataSource& source, uint64 recordSize, uint64 largest, uint8 pattern)
{
    if (!source.DataIsValid() || !source.Open())
        return;
    if (source.GetDataSize() > largest)
        std::abort();
    // Odd sizes that split frames and samples anywhere.
    const int32 sizes[] = {1, 3 + pattern % 29, 57, 431 + pattern, 1001};
    for (const int32 size : sizes)
        ReadExactly(source, size);
    source.SetPosition(source.GetPosition() + 1 + pattern % 7);
    ReadExactly(source, 17);
    LockTwice(source);
    source.ReadReset();
    LoadWhole(source);
    source.SetPosition(uint32(recordSize));
    ReadExactly(source, 9);
    source.Close();
    ReadExactly(source, 5);
}

template <class tKind>
void OpenAs(SndRecordPackage& package, const cHBPersistResourceKey& key, size_t size, uint8 pattern)
{
    auto* kind = new tKind(package.Manager(), key);
    cJXAutoRefCount<cIHBSndDataSource> source(kind);
    Exercise(*source, size, LargestYield(kind, size), pattern);
}

void PlayThrough(cSndAudioMixer& mixer, cSndAudioPlayer& player, int32 loops)
{
    constexpr int kBuffers = 6;
    std::vector<float> out(size_t(SndOutputFormat::kDeviceFrames) * SndOutputFormat::kChannels);
    player.SetLoops(loops);
    player.SetPan(-0.5f);
    player.Play();
    for (int buffer = 0; buffer < kBuffers && player.IsPlaying(); ++buffer)
        mixer.Mix(out.data(), SndOutputFormat::kDeviceFrames);
    player.Stop();
}

void PlayAsWave(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cSndAudioMixer mixer;
    cSndAudioPlayer player(mixer);
    if (player.OpenFile(file.Write(data, size).c_str()))
    {
        PlayThrough(mixer, player, 0);
        PlayThrough(mixer, player, -1);
    }
    // A copy of exactly the input's size, so that a read past it shows.
    const std::vector<uint8_t> image(data, data + size);
    if (player.OpenImage(image.data(), image.size()))
        PlayThrough(mixer, player, 1);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    // Larger records add nothing but time.
    if (size > (1u << 16))
        return 0;
    SndRecordPackage package;
    const cHBPersistResourceKey key = SndRecordPackage::Key(0x1F);
    package.Put(key, std::vector<uint8>(data, data + size));
    const uint8 pattern = size > 0 ? data[size - 1] : 0;
    OpenAs<cHBSndSegmentDataSourceXA>(package, key, size, pattern);
    OpenAs<cHBSndSegmentDataSourceVChat>(package, key, size, pattern);
    OpenAs<cHBSndSegmentWavDataSource>(package, key, size, pattern);
    PlayAsWave(data, size);
    return 0;
}
} // namespace fuzz_soundsources

QM_FUZZ_ENTRY(soundsources)

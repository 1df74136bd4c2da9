// Arbitrary bytes through the sound library's mixer, as the reader the first
// byte picks: a classic or a modular reverb description, an XA sample
// played once or looping between loop points from the input, a speech-codec
// sample, or a time-stretch table over a 16-bit sample. Each plays on a
// software voice for a few slices: nothing is read outside the given bytes,
// the voice's floats stay finite, and the mix comes out as 16-bit frames.
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndreverb.h"
#include "fuzz/FuzzEntry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzz_sndmixer
{
namespace
{
constexpr int32 kPoolBytes = 200000;
constexpr int32 kSlices = 6;

enum eReader : uint8
{
    kClassicReverb,
    kModularReverb,
    kXaOneShot,
    kXaLooping,
    kSpeech,
    kStretch,
    kReaders
};

uint32 ReadU32(const uint8* data)
{
    return static_cast<uint32>(data[0]) | static_cast<uint32>(data[1]) << 8 |
           static_cast<uint32>(data[2]) << 16 | static_cast<uint32>(data[3]) << 24;
}

// Pulls the voice's chain the way the mixer does and checks its floats.
void PullChain(int32 voice)
{
    std::vector<float> a(SFILTER_MAXFRAMES);
    std::vector<float> b(SFILTER_MAXFRAMES);
    for (int32 slice = 0; slice < kSlices; ++slice)
    {
        SFILTER* head = sndmix.voices[voice].head;
        if (head == nullptr || head->process(head, SNDMIX_SLICE, a.data(), b.data(), 0) < 0)
            return;
        for (int32 frame = 0; frame < SNDMIX_SLICE; ++frame)
            if (!std::isfinite(b[static_cast<size_t>(frame)]))
                std::abort();
    }
}

void Mix()
{
    std::vector<int16> out(static_cast<size_t>(SNDMIX_SLICE) * 2);
    int16* regions[SND_MAXCHANNELS] = {out.data()};
    for (int32 slice = 0; slice < kSlices; ++slice)
        MIX_audio(regions, SNDMIX_SLICE);
}

// A looping 16-bit voice that sends to the reverb.
void PlaySender(std::vector<uint8>& sample)
{
    for (size_t index = 0; index < sample.size(); index += 2)
        sample[index + 1] = static_cast<uint8>(index * 7);
    const MIXPLAYPARAMS params{
        7, SNDFEED_MEMORY, sample.data(), static_cast<uint32>(sample.size()), 0, nullptr, 0, 512, 0, 511, 0};
    if (MIX_playinit(0, params) != 0)
        std::abort();
    SNDMIX_setdrygain(0, 0, 0.5f);
    SNDMIX_setwetgain(0, 0, 1.0f);
    MIX_play(0);
}

void PlayReverb(const uint8* data, size_t size)
{
    // Exactly the bytes given, so that a read past them is caught.
    std::vector<uint8> description(data, data + size);
    MIX_initreverb(22050, description.data(), static_cast<uint32>(description.size()));
    std::vector<uint8> sample(1024);
    PlaySender(sample);
    Mix();
    MIX_restorereverb();
}

void PlaySample(int32 format, const uint8* data, size_t size, uint32 loopstart, uint32 loopend, uint32 length)
{
    std::vector<uint8> sample(data, data + size);
    const MIXPLAYPARAMS params{format,
                               SNDFEED_MEMORY,
                               sample.data(),
                               static_cast<uint32>(sample.size()),
                               0,
                               nullptr,
                               0,
                               length,
                               loopstart,
                               loopend,
                               0};
    if (MIX_playinit(0, params) == 0)
        PullChain(0);
    if (MIX_playinit(1, params) == 0)
    {
        SNDMIX_setdrygain(1, 0, 1.0f);
        MIX_play(1);
        MIX_setpitch(1, 0x18000);
        Mix();
    }
}

void PlayStretched(const uint8* data, size_t size)
{
    std::vector<uint8> table(data, data + size);
    std::vector<uint8> sample(4000);
    for (size_t index = 0; index < sample.size(); ++index)
        sample[index] = static_cast<uint8>(index * 13);
    for (int32 multiplier : {1000, 4096, 6000, 10000})
    {
        const MIXPLAYPARAMS params{7,
                                   SNDFEED_MEMORY,
                                   sample.data(),
                                   static_cast<uint32>(sample.size()),
                                   0,
                                   table.data(),
                                   static_cast<uint32>(table.size()),
                                   2000,
                                   0,
                                   0,
                                   0};
        if (MIX_playinit(0, params) != 0)
            std::abort();
        MIX_settimemult(0, multiplier);
        MIX_setpitch(0, 0x30000);
        PullChain(0);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size < 9)
        return 0;
    std::vector<uint8> pool(kPoolBytes);
    if (!SNDMEMI_init(pool.data(), kPoolBytes) || MIX_create({22050, 4, 2, 1, nullptr}) != 0)
        std::abort();
    const auto reader = static_cast<eReader>(data[0] % kReaders);
    const uint32 first = ReadU32(data + 1) % 20000;
    const uint32 second = ReadU32(data + 5) % 20000;
    const uint8* rest = data + 9;
    const size_t left = size - 9;
    switch (reader)
    {
    case kClassicReverb:
    case kModularReverb:
        PlayReverb(data + 1, size - 1);
        break;
    case kXaOneShot:
        PlaySample(10, rest, left, 0, 0, first);
        break;
    case kXaLooping:
        PlaySample(10, rest, left, first, second, std::max(first, second) + 1);
        break;
    case kSpeech:
        PlaySample(4, rest, left, 0, 0, first);
        break;
    default:
        PlayStretched(data + 1, size - 1);
        break;
    }
    MIX_destroy();
    sndgs.heap = nullptr;
    return 0;
}
} // namespace fuzz_sndmixer

QM_FUZZ_ENTRY(sndmixer)

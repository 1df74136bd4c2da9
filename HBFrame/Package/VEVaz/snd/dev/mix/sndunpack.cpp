/*
 * Turns samples into blocks of floats and keeps the table that picks a stage for each format and
 * way of feeding. The table is filled in steps: PCM here, the XA and speech stages from their own
 * functions. SNDI_unpackallinit looks up an entry, allocates the stage and lets the entry's init
 * set the process function and the position query. From then on each pull calls that process,
 * which decodes from the stage's position, or from the current packet, and moves on.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndGlobals.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32 kPcmOneShot = 0;
constexpr int32 kPcmLooping = 1;
constexpr int32 kPcmPacketFed = 2;

struct PCMSTATE
{
    // Must stay first, because PcmState casts the stage pointer to the whole state.
    SFILTER header;
    const uint8* data;
    uint32 length;
    uint32 position;
    uint32 loopstart;
    uint32 loopend;
    uint8 sixteenbit;
    int32 voice;
    const uint8* packet;
    // Frames in the current packet and how many of them are played; consumed counts played frames
    // over all packets.
    uint32 packetframes;
    uint32 packetused;
    uint32 consumed;
};

PCMSTATE& PcmState(SFILTER* stage)
{
    return *reinterpret_cast<PCMSTATE*>(stage);
}

const PCMSTATE& PcmState(const SFILTER* stage)
{
    return *reinterpret_cast<const PCMSTATE*>(stage);
}

// Scales signed 8-bit samples to the 16-bit range: byte 0x80 becomes -32768 and 0x7F becomes
// 32512.
constexpr std::array<float, 256> MakePcmTable8()
{
    std::array<float, 256> table{};
    for (int32 b = 0; b < 256; ++b)
        table[b] = static_cast<float>(static_cast<int8>(b)) * 256.0f;
    return table;
}
constexpr std::array<float, 256> kTable8 = MakePcmTable8();

void PcmDecode(const uint8* data, bool sixteenbit, uint32 first, int32 count, float* out)
{
    for (int32 n = 0; n < count; ++n)
        out[n] = sixteenbit ? SNDI_sample16(data, first + n) : kTable8[data[first + n]];
}

// The frames the sample's bytes hold, at most its stated length.
uint32 PcmFramesHeld(const UNPACKINITPARAMS& params)
{
    const uint32 width = params.sixteenbit ? 2 : 1;
    // 1001 bytes of 16-bit data hold 500 whole frames, so a longer stated length is cut to 500.
    return std::min(params.length, params.bytes / width);
}

int32 PcmFrame(const SFILTER* stage)
{
    return static_cast<int32>(PcmState(stage).position);
}

int32 PcmOneShot(SFILTER* stage, int32 frames, float*, float* b, int32)
{
    PCMSTATE& s = PcmState(stage);
    // The end is reported only on the pull after the last frames.
    if (s.position >= s.length)
        return SFILTER_END;
    const int32 count =
        static_cast<int32>(std::min<uint32>(static_cast<uint32>(frames), s.length - s.position));
    PcmDecode(s.data, s.sixteenbit, s.position, count, b);
    SNDI_clear(b, count, frames);
    // Advances by the whole block, silence included, so the position can end up past the length.
    s.position += static_cast<uint32>(frames);
    return frames;
}

int32 PcmLooping(SFILTER* stage, int32 frames, float*, float* b, int32)
{
    PCMSTATE& s = PcmState(stage);
    int32 done = 0;
    while (done < frames)
    {
        // loopend is itself played, hence the + 1. With a loop from 100 to 199 and the position at
        // 190, the run is 10 frames and play resumes at 100. The position stays at or below
        // loopend, so each run has at least one frame.
        const int32 run = static_cast<int32>(
            std::min<uint32>(static_cast<uint32>(frames - done), s.loopend - s.position + 1));
        PcmDecode(s.data, s.sixteenbit, s.position, run, b + done);
        done += run;
        s.position += static_cast<uint32>(run);
        if (s.position > s.loopend)
            s.position = s.loopstart;
    }
    return frames;
}

int32 PcmPacketFed(SFILTER* stage, int32 frames, float*, float* b, int32 channel)
{
    PCMSTATE& s = PcmState(stage);
    // Reports the running total of played frames before new packets are asked for; the call also
    // yields the handle used below.
    const int32 handle = SNDPKTPLAYI_releaseconsumed(s.voice, channel, s.consumed);
    int32 done = 0;
    while (done < frames)
    {
        // Fetches a packet at the start and whenever the current one is used up. The loop then
        // tests again, so a packet with no frames is passed over.
        if (s.packet == nullptr || s.packetused >= s.packetframes)
        {
            SNDPKTTAKEN taken{};
            s.packet = SNDPKTPLAYI_get(handle, channel, &taken);
            const uint32 held = taken.bytes / (s.sixteenbit ? 2u : 1u);
            // Limits the stated frames to what the packet's bytes hold; a negative count becomes
            // 0.
            s.packetframes = std::min(static_cast<uint32>(std::max(taken.frames, 0)), held);
            s.packetused = 0;
            if (s.packet == nullptr)
                break;
            continue;
        }
        const int32 run = static_cast<int32>(
            std::min<uint32>(static_cast<uint32>(frames - done), s.packetframes - s.packetused));
        // A packet without data plays as silence, but its frames still count as consumed.
        if (SNDPKTPLAYI_hasdata(s.packet))
            PcmDecode(s.packet, s.sixteenbit, s.packetused, run, b + done);
        else
            SNDI_clear(b, done, done + run);
        s.packetused += static_cast<uint32>(run);
        s.consumed += static_cast<uint32>(run);
        s.position += static_cast<uint32>(run);
        done += run;
    }
    return SNDI_endpacketpull(b, done, frames);
}

bool PcmInitCommon(SFILTER* stage, UNPACKINITPARAMS* params, SFILTERPROC process)
{
    PCMSTATE& s = PcmState(stage);
    stage->process = process;
    s.data = params->data;
    s.sixteenbit = params->sixteenbit != 0 ? 1 : 0;
    s.length = PcmFramesHeld(*params);
    s.voice = static_cast<int32>(params->voice);
    params->curframe = PcmFrame;
    return true;
}

bool PcmInitOneShot(SFILTER* stage, UNPACKINITPARAMS* params)
{
    return params->data != nullptr && PcmInitCommon(stage, params, PcmOneShot);
}

bool PcmInitLooping(SFILTER* stage, UNPACKINITPARAMS* params)
{
    // The common part comes first because it sets the length that limits the loop points.
    if (params->data == nullptr || !PcmInitCommon(stage, params, PcmLooping))
        return false;
    PCMSTATE& s = PcmState(stage);
    // Loop points past the sample's bytes are pulled back inside it.
    if (s.length == 0)
        return false;
    s.loopend = std::min(params->loopend, s.length - 1);
    s.loopstart = std::min(params->loopstart, s.loopend);
    return true;
}

bool PcmInitPacketFed(SFILTER* stage, UNPACKINITPARAMS* params)
{
    return PcmInitCommon(stage, params, PcmPacketFed);
}
} // namespace

// Groups lie three entries apart, one for each way of feeding. The highest index is 24 + 2 = 26,
// so the table needs at least 27 entries. Unlisted formats share group 0.
int32 SNDMIX_unpackgroup(int32 format)
{
    switch (format)
    {
    case 7:
    case 8:
        return 3;
    case 10:
        return 6;
    case 4:
        return 9;
    case 14:
        return 12;
    case 15:
        return 15;
    case 16:
        return 18;
    case 64:
        return 21;
    case 20:
        return 24;
    default:
        return 0;
    }
}

void SNDMIX_fillunpackers(SNDUNPACKER* table)
{
    // Cleared first, so an entry that no stage fills keeps a null init and is refused later.
    std::fill(table, table + SNDMIX_UNPACKERS, SNDUNPACKER{0, nullptr});
    MIXI_initunpackpcm(table);
    MIXI_initunpackxa(table);
    MIXI_initunpackmt(table);
}

void MIXI_initunpackpcm(SNDUNPACKER* table)
{
    constexpr int32 bytes = static_cast<int32>(sizeof(PCMSTATE));
    // Both groups share the same stages; the sample width comes from the init parameters.
    for (int32 group : {0, 3})
    {
        table[group + kPcmOneShot] = {bytes, PcmInitOneShot};
        table[group + kPcmLooping] = {bytes, PcmInitLooping};
        table[group + kPcmPacketFed] = {bytes, PcmInitPacketFed};
    }
}

SFILTER* SNDI_unpackallinit(const uint8* data, uint32 bytes, int32 format, uint32 length, uint32 loopstart,
                            uint32 loopend, int32 voice, SNDFRAMEFN* curframe)
{
    SNDUNPACKER table[SNDMIX_UNPACKERS];
    SNDMIX_fillunpackers(table);
    // Missing data takes precedence over loop points.
    const int32 kind = data == nullptr ? kPcmPacketFed : (loopend > 0 ? kPcmLooping : kPcmOneShot);
    const SNDUNPACKER& entry = table[SNDMIX_unpackgroup(format) + kind];
    if (entry.init == nullptr)
        return nullptr;
    // The PCM inits set no position or packet, so the stage counts on its memory starting at zero.
    auto* stage = static_cast<SFILTER*>(SFILTER_alloc(entry.bytes));
    if (stage == nullptr)
        return nullptr;
    stage->priority = SFILTER_PRI_UNPACK;
    UNPACKINITPARAMS params{data,
                            bytes,
                            0,
                            length,
                            loopstart,
                            loopend,
                            format == 9 ? 0u : 1u,
                            static_cast<uint32>(voice),
                            sndgs.cpuflags,
                            nullptr};
    // A refusing init does not free the stage; that is done here.
    if (!entry.init(stage, &params))
    {
        SFILTER_freechain(stage);
        return nullptr;
    }
    if (curframe != nullptr)
        *curframe = params.curframe;
    return stage;
}

float SNDI_sample16(const uint8* data, uint32 index)
{
    const uint32 at = index * 2;
    // Joined byte by byte, so data needs no alignment: bytes 0x00, 0x80 give -32768.
    return static_cast<float>(static_cast<int16>(data[at] | (data[at + 1] << 8)));
}

int32 SNDI_endpacketpull(float* block, int32 done, int32 frames)
{
    // Returning 0 tells the caller that nothing was produced, and the block is left as it was.
    if (done == 0)
        return 0;
    SNDI_clear(block, done, frames);
    return frames;
}

void SNDI_clear(float* block, int32 from, int32 to)
{
    if (to > from)
        std::fill(block + from, block + to, 0.0f);
}

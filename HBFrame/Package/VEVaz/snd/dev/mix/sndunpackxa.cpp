/*
 * Decodes XA blocks to float samples as the source stage of a voice's filter chain.
 * MIXI_initunpackxa registers one init function per way of playing; each fills an XASTATE laid
 * over the stage and installs the process function that later pulls frames from the decoder.
 * Position and loop state stay in that XASTATE between calls. One-shot and looping stages read a
 * sample held in memory, while the packet-fed one fetches its data from the voice's packets as it
 * runs.
 */
#include "HBFrame/Package/VEVaz/coda/COVXABLKDecf.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"

#include <algorithm>

// The XA unpackers: one-shot, looping (with the predictor saved at the
// loop start's block) and packet-fed.

namespace
{
using SND::COVXABLKDecf;
using SND::kXABlockBytes;
using SND::kXABlockFrames;

constexpr int32 kXaOneShot = 6;
constexpr int32 kXaPacketHeader = 4;

struct XASTATE
{
    // Must stay first: XaState casts the SFILTER pointer straight to the whole state.
    SFILTER header;
    COVXABLKDecf* decoder;
    const uint8* data;
    uint32 bytes;
    uint32 length;
    uint32 position;
    uint8 introfed;
    uint32 loopstart;
    uint32 loopend;
    uint8 saved;
    SND::XAFSTATE state;
    int32 voice;
    const uint8* packet;
    uint32 consumed;
};

XASTATE& XaState(SFILTER* stage)
{
    return *reinterpret_cast<XASTATE*>(stage);
}

int32 XaFrame(const SFILTER* stage)
{
    return static_cast<int32>(reinterpret_cast<const XASTATE*>(stage)->position);
}

void XaRestore(SFILTER* stage)
{
    delete XaState(stage).decoder;
    XaState(stage).decoder = nullptr;
}

// Counts whole blocks only, dividing before it multiplies, so a trailing partial block adds no
// frames.
uint32 XaFramesHeld(uint32 bytes, uint32 length)
{
    return std::min<uint32>(length, bytes / kXABlockBytes * kXABlockFrames);
}

int32 XaOneShot(SFILTER* stage, int32 frames, float*, float* b, int32)
{
    XASTATE& s = XaState(stage);
    if (s.position >= s.length)
        return SFILTER_END;
    float* out = b;
    const int32 got = s.decoder->Decode(&out, frames);
    SNDI_clear(b, got, frames);
    // A short decode means the data ran out, so the position jumps to the end and the next call
    // returns SFILTER_END.
    s.position = got < frames ? s.length : s.position + static_cast<uint32>(got);
    return frames;
}

// Feeds the loop from the loop start's block to the loop end; after the
// first pass the frames before the loop start are decoded and dropped.
void XaFeedLoop(XASTATE& s, float* scratch)
{
    const uint32 block = s.loopstart / kXABlockFrames;
    const uint32 first = block * kXABlockFrames;
    s.position = first;
    const uint32 offset = block * kXABlockBytes;
    s.decoder->Feed(s.data + offset, s.bytes - offset, static_cast<int32>(s.loopend - first + 1));
    // On the first pass the decoder has just finished the intro at this block's start, so its
    // predictor is kept, and the frames up to the loop start are still to be heard.
    if (!s.saved)
    {
        s.state = s.decoder->GetState();
        s.saved = 1;
        return;
    }
    s.decoder->SetState(s.state);
    float* discard = scratch;
    // With blocks of 28 frames, a loop start of 100 would give block 3 and first 84, so 16 frames
    // are dropped.
    const int32 skipped = s.decoder->Decode(&discard, static_cast<int32>(s.loopstart - first));
    s.position += static_cast<uint32>(skipped);
}

int32 XaLooping(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    XASTATE& s = XaState(stage);
    if (!s.introfed)
    {
        s.introfed = 1;
        const uint32 block = s.loopstart / kXABlockFrames;
        // The intro stops at the start of the loop start's block, where XaFeedLoop takes over; it
        // is zero frames long when the loop starts in the first block.
        s.decoder->Feed(s.data, s.bytes, static_cast<int32>(block * kXABlockFrames));
    }
    float* out = b;
    int32 done = 0;
    // A loop of one block or more produces frames on every feed.
    for (int32 feeds = 0; done < frames && feeds <= frames; ++feeds)
    {
        const int32 got = s.decoder->Decode(&out, frames - done);
        done += got;
        s.position += static_cast<uint32>(got);
        if (done < frames)
            XaFeedLoop(s, a);
    }
    SNDI_clear(b, done, frames);
    return frames;
}

// The next packet: its predictor, then its blocks.
bool XaNextPacket(XASTATE& s, int32 channel)
{
    const int32 handle = SNDPKTPLAYI_voicetopackethandle(s.voice);
    SNDPKTTAKEN taken{};
    const uint8* packet = SNDPKTPLAYI_get(handle, channel, &taken);
    if (packet == nullptr)
        return false;
    // An empty or too short packet still counts as taken: true makes the caller go round again and
    // ask for the next one.
    if (!SNDPKTPLAYI_hasdata(packet) || taken.frames <= 0 || taken.bytes < kXaPacketHeader)
        return true;
    // The samples are little-endian and signed, so the bytes FF FF give -1.
    const auto s1 = static_cast<int16>(packet[0] | (packet[1] << 8));
    const auto s2 = static_cast<int16>(packet[2] | (packet[3] << 8));
    s.decoder->SetState({static_cast<float>(s1), static_cast<float>(s2)});
    s.decoder->Feed(packet + kXaPacketHeader, taken.bytes - kXaPacketHeader, taken.frames);
    return true;
}

int32 XaPacketFed(SFILTER* stage, int32 frames, float*, float* b, int32 channel)
{
    XASTATE& s = XaState(stage);
    SNDPKTPLAYI_releaseconsumed(s.voice, channel, s.consumed);
    float* out = b;
    int32 done = 0;
    while (done < frames)
    {
        const int32 got = s.decoder->Decode(&out, frames - done);
        done += got;
        s.consumed += static_cast<uint32>(got);
        s.position += static_cast<uint32>(got);
        if (got == 0 && !XaNextPacket(s, channel))
            break;
    }
    // Before the first frame ever arrives the stage reports no output; a later gap is padded with
    // silence instead.
    if (s.consumed == 0)
        return 0;
    SNDI_clear(b, done, frames);
    return frames;
}

// Position, introfed, saved and consumed are not set here, so the stage memory must arrive zeroed.
bool XaInit(SFILTER* stage, UNPACKINITPARAMS* params, SFILTERPROC process)
{
    XASTATE& s = XaState(stage);
    s.decoder = new COVXABLKDecf();
    if (s.decoder == nullptr)
        return false;
    stage->process = process;
    stage->release = XaRestore;
    s.data = params->data;
    s.bytes = params->bytes;
    s.length = XaFramesHeld(params->bytes, params->length);
    s.voice = static_cast<int32>(params->voice);
    params->curframe = XaFrame;
    return true;
}

bool XaInitOneShot(SFILTER* stage, UNPACKINITPARAMS* params)
{
    if (params->data == nullptr || !XaInit(stage, params, XaOneShot))
        return false;
    XASTATE& s = XaState(stage);
    s.decoder->Feed(s.data, s.bytes, static_cast<int32>(s.length));
    return true;
}

bool XaInitLooping(SFILTER* stage, UNPACKINITPARAMS* params)
{
    if (params->data == nullptr || !XaInit(stage, params, XaLooping))
        return false;
    XASTATE& s = XaState(stage);
    if (s.length == 0)
        return false;
    // The zero check above keeps length - 1 from wrapping. A length of 1000 with loop points 1100
    // and 1200 becomes a one-frame loop at 999.
    s.loopend = std::min(params->loopend, s.length - 1);
    s.loopstart = std::min(params->loopstart, s.loopend);
    return true;
}

bool XaInitPacketFed(SFILTER* stage, UNPACKINITPARAMS* params)
{
    return XaInit(stage, params, XaPacketFed);
}
} // namespace

void MIXI_initunpackxa(SNDUNPACKER* table)
{
    constexpr int32 bytes = static_cast<int32>(sizeof(XASTATE));
    table[kXaOneShot] = {bytes, XaInitOneShot};
    table[kXaOneShot + 1] = {bytes, XaInitLooping};
    table[kXaOneShot + 2] = {bytes, XaInitPacketFed};
}

/*
 * Decodes speech into the mixer's blocks, keeping a partly played codec frame between pulls.
 * One-shot stages give the decoder the whole sample at init, while packet-fed stages start or
 * continue it with each packet. Both then draw their output through MtCopyFrames, which decodes
 * the next frame when the last is used up. The decoder lives inside the stage's memory, so it is
 * constructed at init and destroyed through the stage's release function.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndunpack.h"
#include "HBFrame/Sound/cHBSndVChatDecoder.h"

#include <algorithm>
#include <cmath>
#include <new>

// The speech unpackers: the speech codec's frames of 432 samples, played
// one-shot from a sample or fed by packets whose first byte says whether
// the stream restarts.

namespace
{
constexpr int32 kMtOneShot = 9;
constexpr int32 kMtFrame = cHBSndVChatDecoder::kFrameLength;
constexpr uint32 kMtPacketHeader = 1;

struct MTSTATE
{
    // Must stay first, because MtState casts the stage pointer to the whole state.
    SFILTER header;
    uint32 length;
    uint32 position;
    // Samples of the decoded frame not yet played; 0 makes the next copy decode a new frame.
    int32 frameleft;
    int32 voice;
    const uint8* packet;
    uint32 packetframes;
    uint32 consumed;
    uint8 started;
    cHBSndVChatDecoder decoder;
};

MTSTATE& MtState(SFILTER* stage)
{
    return *reinterpret_cast<MTSTATE*>(stage);
}

int32 MtFrame(const SFILTER* stage)
{
    return static_cast<int32>(reinterpret_cast<const MTSTATE*>(stage)->position);
}

// Copies up to count frames from the decoded frame, decoding the next one
// when it is used up.
void MtCopyFrames(MTSTATE& s, float* out, int32 count)
{
    int32 done = 0;
    while (done < count)
    {
        if (s.frameleft == 0)
        {
            s.decoder.DecodeFrame();
            s.frameleft = kMtFrame;
        }
        const int32 run = std::min(count - done, s.frameleft);
        // The unplayed samples are at the frame's end: with 100 of 432 left, reading starts at
        // 332.
        const float* frame = s.decoder.Frame() + (kMtFrame - s.frameleft);
        // Arbitrary bits can drive the synthesis past what a float holds;
        // such samples are silenced rather than spread through the mix.
        std::transform(frame, frame + run, out + done, [](float v) { return std::isfinite(v) ? v : 0.0f; });
        s.frameleft -= run;
        done += run;
    }
}

int32 MtOneShot(SFILTER* stage, int32 frames, float*, float* b, int32)
{
    MTSTATE& s = MtState(stage);
    if (s.position >= s.length)
        return SFILTER_END;
    const int32 count =
        static_cast<int32>(std::min<uint32>(static_cast<uint32>(frames), s.length - s.position));
    MtCopyFrames(s, b, count);
    SNDI_clear(b, count, frames);
    // Counts the whole block, padding included, so the pull after the last samples returns
    // SFILTER_END.
    s.position += static_cast<uint32>(frames);
    return frames;
}

// A packet's first byte: non-zero restarts the stream, 0 carries on.
void MtStartPacket(MTSTATE& s, const uint8* packet, uint32 bytes)
{
    const uint8* data = packet + kMtPacketHeader;
    // The caller has checked for at least one byte, so this cannot wrap around.
    const size_t size = bytes - kMtPacketHeader;
    // The first packet starts the decoder whatever its flag says, since there is no stream to
    // continue.
    if (packet[0] != 0 || !s.started)
    {
        s.decoder.StartPlain(data, size);
        // Drops what is left of the old stream's frame; a continued stream still plays its
        // remainder.
        s.frameleft = 0;
        s.started = 1;
    }
    else
        s.decoder.Continue(data, size);
}

// Returns false only when no packet is waiting. An unusable packet returns true with packetframes
// 0, so the caller goes on to the next one.
bool MtNextPacket(MTSTATE& s, int32 channel)
{
    const int32 handle = SNDPKTPLAYI_voicetopackethandle(s.voice);
    SNDPKTTAKEN taken{};
    const uint8* packet = SNDPKTPLAYI_get(handle, channel, &taken);
    s.packet = packet;
    s.packetframes = 0;
    if (packet == nullptr)
        return false;
    if (SNDPKTPLAYI_hasdata(packet) && taken.frames > 0 && taken.bytes >= kMtPacketHeader)
    {
        MtStartPacket(s, packet, taken.bytes);
        s.packetframes = static_cast<uint32>(taken.frames);
    }
    return true;
}

int32 MtPacketFed(SFILTER* stage, int32 frames, float*, float* b, int32 channel)
{
    MTSTATE& s = MtState(stage);
    SNDPKTPLAYI_releaseconsumed(s.voice, channel, s.consumed);
    int32 done = 0;
    while (done < frames)
    {
        // Packet sizes need not match codec frames: packetframes limits what this packet may play,
        // while frameleft carries a partly played frame on.
        if (s.packetframes == 0)
        {
            if (!MtNextPacket(s, channel))
                break;
            continue;
        }
        const int32 run =
            static_cast<int32>(std::min<uint32>(static_cast<uint32>(frames - done), s.packetframes));
        MtCopyFrames(s, b + done, run);
        s.packetframes -= static_cast<uint32>(run);
        // The total is reported at the start of the next pull, not during this one.
        s.consumed += static_cast<uint32>(run);
        s.position += static_cast<uint32>(run);
        done += run;
    }
    return SNDI_endpacketpull(b, done, frames);
}

void MtRestore(SFILTER* stage)
{
    // The decoder was built with placement new, so its destructor has to be called by hand.
    MtState(stage).decoder.~cHBSndVChatDecoder();
}

bool MtInit(SFILTER* stage, UNPACKINITPARAMS* params, SFILTERPROC process)
{
    MTSTATE& s = MtState(stage);
    // The stage is raw memory, so the decoder is constructed before any other call reaches it and
    // before the release function that destroys it is set.
    new (&s.decoder) cHBSndVChatDecoder();
    stage->process = process;
    stage->release = MtRestore;
    s.voice = static_cast<int32>(params->voice);
    s.length = params->length;
    params->curframe = MtFrame;
    return true;
}

bool MtInitOneShot(SFILTER* stage, UNPACKINITPARAMS* params)
{
    if (params->data == nullptr || !MtInit(stage, params, MtOneShot))
        return false;
    // Must follow MtInit, which constructs the decoder.
    MtState(stage).decoder.StartPlain(params->data, params->bytes);
    return true;
}

bool MtInitPacketFed(SFILTER* stage, UNPACKINITPARAMS* params)
{
    return MtInit(stage, params, MtPacketFed);
}
} // namespace

void MIXI_initunpackmt(SNDUNPACKER* table)
{
    constexpr int32 bytes = static_cast<int32>(sizeof(MTSTATE));
    table[kMtOneShot] = {bytes, MtInitOneShot};
    // The looping entry between these two is not set here.
    table[kMtOneShot + 2] = {bytes, MtInitPacketFed};
}

/*
 * Changes how long a sample lasts by working through it in blocks of n frames. For each block
 * StretchDecide picks the action that keeps the output length closest to the ratio, StretchConsume
 * does the input bookkeeping and StretchApply writes the crossfaded result to a small output
 * buffer. A pull first plans on a copy of the progress to learn how many fresh frames it needs,
 * fetches them from upstream, then makes the same decisions for real. Once the table's frames are
 * used up, pulls pass straight through.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndstretch.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndpktplay.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32 kStretchMaxBlock = 510;
constexpr uint32 kActionsAt = 6;

enum class eAction
{
    Copy,
    Skip,
    Repeat
};

// Where a stretch stands between pulls; a pull's planning works on a copy.
struct sProgress
{
    // cursor indexes the action bytes, and drift is the frames output so far minus the frames the
    // ratio asked for. left counts input not yet fetched, carried the frames held back by a repeat
    // (0 or n), and fill and read bound the unserved part of the output.
    uint32 cursor;
    float drift;
    uint32 left;
    int32 carried;
    int32 fill;
    int32 read;
};

struct TIMESTRETCHSTATE
{
    // Must stay the first member, because StretchState casts the stage pointer to the whole state.
    SFILTER header;
    const uint8* actions;
    uint32 numactions;
    float ratio;
    int32 n;
    sProgress at;
    int32 voice;
    // The longest block is a repeat with the largest shift, n, which outputs 2 * n frames.
    float output[2 * kStretchMaxBlock];
    float carry[kStretchMaxBlock];
};

TIMESTRETCHSTATE& StretchState(SFILTER* stage)
{
    return *reinterpret_cast<TIMESTRETCHSTATE*>(stage);
}

// One block's input: the carried frames, then fresh ones.
struct sInput
{
    const float* carry;
    int32 carried;
    const float* fresh;

    float operator[](int32 j) const { return j < carried ? carry[j] : fresh[j - carried]; }
};

struct sDecision
{
    eAction action;
    int32 shift;
    // Frames the block reads, and the frames it outputs.
    int32 in;
    int32 out;
};

// Compares the drift that a plain copy would leave with the drift after a skip or repeat, and
// takes the smaller; a tie goes to the skip or repeat. It advances cursor and drift in p but
// leaves the frame counts to StretchConsume.
sDecision StretchDecide(const TIMESTRETCHSTATE& s, sProgress& p)
{
    const int32 n = s.n;
    const uint32 remaining = p.left + static_cast<uint32>(p.carried);
    // A skip or repeat reads two blocks, so a shorter tail is copied unchanged.
    if (remaining < static_cast<uint32>(2 * n))
    {
        const int32 count = static_cast<int32>(std::min<uint32>(remaining, static_cast<uint32>(n)));
        return {eAction::Copy, 0, count, count};
    }
    // The action byte is at most n / 2, so the shift stays within 1 to n. Past the table's end it
    // is n / 2.
    const int32 shift = n / 2 + (p.cursor < s.numactions ? s.actions[p.cursor] : 0);
    const float nf = static_cast<float>(n);
    const float h = p.drift + nf - nf * s.ratio;
    if (s.ratio < 1.0f)
    {
        // With n = 256, shift 128, ratio 0.75 and no drift, a copy leaves 64 but a skip leaves 384
        // - 384 = 0, so the skip wins.
        const float c = p.drift + static_cast<float>(2 * n - shift) - 2.0f * nf * s.ratio;
        if (std::fabs(h) < std::fabs(c))
        {
            p.cursor += 1;
            p.drift = h;
            return {eAction::Copy, 0, n, n};
        }
        // A skip uses up two blocks, so it passes two action bytes.
        p.cursor += 2;
        p.drift = c;
        return {eAction::Skip, shift, 2 * n, 2 * n - shift};
    }
    // With n = 256, shift 128, ratio 1.5 and no drift, a repeat leaves 384 - 384 = 0 against -128
    // for a copy. At ratio 1 without drift the copy leaves 0 and wins.
    const float b = p.drift + static_cast<float>(n + shift) - nf * s.ratio;
    p.cursor += 1;
    if (std::fabs(b) > std::fabs(h))
    {
        p.drift = h;
        return {eAction::Copy, 0, n, n};
    }
    p.drift = b;
    return {eAction::Repeat, shift, 2 * n, n + shift};
}

// Fresh frames a block takes, and what is carried after it.
int32 StretchConsume(const sDecision& decision, int32 n, sProgress& p)
{
    const int32 fresh = std::max(0, decision.in - p.carried);
    p.left -= static_cast<uint32>(fresh);
    // A repeat reads two blocks but uses up only the first; the second is carried into the next
    // block.
    p.carried = decision.action == eAction::Repeat ? n : 0;
    return fresh;
}

void StretchApply(TIMESTRETCHSTATE& s, const sDecision& decision, const sInput& x)
{
    const int32 n = s.n;
    const float step = 1.0f / static_cast<float>(n);
    float* out = s.output;
    int32 o = 0;
    switch (decision.action)
    {
    case eAction::Copy:
        for (int32 j = 0; j < decision.in; ++j)
            out[o++] = x[j];
        break;
    case eAction::Skip:
        // Fades from the block's start to the frames shift further on, so shift frames drop out
        // without a jump.
        for (int32 j = 0; j < n; ++j)
        {
            const float w = static_cast<float>(j) * step;
            out[o++] = x[j] * (1.0f - w) + x[j + decision.shift] * w;
        }
        for (int32 j = n + decision.shift; j < 2 * n; ++j)
            out[o++] = x[j];
        break;
    case eAction::Repeat:
        for (int32 j = 0; j < decision.shift; ++j)
            out[o++] = x[j];
        // Fades back from the frames at shift to the block's start. The output thus ends near x[n
        // - 1], and the carried block continues at x[n].
        for (int32 j = 0; j < n; ++j)
        {
            const float w = 1.0f - static_cast<float>(j) * step;
            out[o++] = x[j + decision.shift] * w + x[j] * (1.0f - w);
        }
        break;
    }
    s.at.fill = o;
    s.at.read = 0;
}

// The fresh frames n output frames need from where the stage stands.
int32 StretchFramesNeeded(const TIMESTRETCHSTATE& s, int32 frames)
{
    // Planning on a copy leaves the stage unchanged if the pull is then given up.
    sProgress p = s.at;
    int32 produced = p.fill - p.read;
    int32 fresh = 0;
    while (produced < frames && p.left + static_cast<uint32>(p.carried) > 0)
    {
        const sDecision decision = StretchDecide(s, p);
        fresh += StretchConsume(decision, s.n, p);
        produced += decision.out;
    }
    return fresh;
}

int32 StretchServe(TIMESTRETCHSTATE& s, float* b, int32 done, int32 frames)
{
    const int32 count = std::min(frames - done, s.at.fill - s.at.read);
    std::copy(s.output + s.at.read, s.output + s.at.read + count, b + done);
    s.at.read += count;
    return done + count;
}

void StretchProduce(TIMESTRETCHSTATE& s, const float* fresh, float* b, int32 frames)
{
    int32 done = StretchServe(s, b, 0, frames);
    while (done < frames && s.at.left + static_cast<uint32>(s.at.carried) > 0)
    {
        float carried[kStretchMaxBlock];
        // Saved here because StretchConsume overwrites the carried count.
        const int32 had = s.at.carried;
        std::copy(s.carry, s.carry + had, carried);
        const sDecision decision = StretchDecide(s, s.at);
        // Built before fresh advances, so it starts at this block's first fresh frame.
        const sInput x{carried, had, fresh};
        fresh += StretchConsume(decision, s.n, s.at);
        StretchApply(s, decision, x);
        if (decision.action == eAction::Repeat)
            for (int32 j = 0; j < s.n; ++j)
                s.carry[j] = x[s.n + j];
        done = StretchServe(s, b, done, frames);
    }
    std::fill(b + done, b + frames, 0.0f);
}

int32 TimeStretch(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    TIMESTRETCHSTATE& s = StretchState(stage);
    if (s.at.left == 0 && s.at.carried == 0 && s.at.read >= s.at.fill)
        return SFILTER_pull(stage, frames, b, a);
    int32 wanted = frames;
    int32 fresh = StretchFramesNeeded(s, wanted);
    // Ask for less at once rather than more than a block holds.
    while (fresh > SFILTER_MAXFRAMES && wanted > 1)
        fresh = StretchFramesNeeded(s, wanted /= 2);
    if (s.voice >= 0)
    {
        const int32 handle = SNDPKTPLAYI_voicetopackethandle(s.voice);
        // Too few packet frames: nothing has been changed yet, so the next pull plans from the
        // same place.
        if (SNDPKTPLAY_framesoutstanding(handle) < fresh)
            return 0;
    }
    if (fresh > 0)
    {
        const int32 result = SFILTER_pull(stage, fresh, a, b);
        if (result <= 0)
            return result;
    }
    StretchProduce(s, a, b, wanted);
    std::fill(b + wanted, b + frames, 0.0f);
    return frames;
}

bool ReadStretchTable(cJXMemIStream& in, uint8& half, uint32& count)
{
    return in.Skip(1) && in.GetUint8(half) && in.GetUint32(count);
}
} // namespace

SFILTER* SFILTER_timestretchcreate(const uint8* table, uint32 bytes, int32 voice)
{
    if (table == nullptr)
        return nullptr;
    cJXMemIStream in(table, bytes, false);
    uint8 half = 0;
    uint32 count = 0;
    if (!ReadStretchTable(in, half, count) || half == 0)
        return nullptr;
    const int32 n = 2 * half;
    // Rounded up: 1000 frames in blocks of 256 need 4 action bytes.
    const uint64 blocks = (static_cast<uint64>(count) + static_cast<uint64>(n) - 1) / static_cast<uint64>(n);
    if (in.GetRemaining() < blocks)
        return nullptr;
    const uint8* actions = table + kActionsAt;
    // A shift past its block would read beyond the frames the block has.
    for (uint64 index = 0; index < blocks; ++index)
        if (actions[index] > half)
            return nullptr;
    // Cursor, drift, carried, fill and read are not set below; the stage counts on them starting
    // at zero.
    TIMESTRETCHSTATE* s = SFILTER_new<TIMESTRETCHSTATE>();
    if (s == nullptr)
        return nullptr;
    s->header.process = TimeStretch;
    s->header.priority = SFILTER_PRI_STRETCH;
    // The table is not copied, so it must outlive the stage.
    s->actions = actions;
    s->numactions = static_cast<uint32>(blocks);
    s->ratio = 1.0f;
    s->n = n;
    s->at.left = count;
    s->voice = voice;
    return &s->header;
}

void SFILTER_timestretchsetratio(SFILTER* stage, int32 multiplier)
{
    // 6144 gives 1.5. The limits match what the largest shift can do: a skip halves two blocks,
    // and a repeat doubles one.
    StretchState(stage).ratio = std::clamp(static_cast<float>(multiplier) / 4096.0f, 0.5f, 2.0f);
}

float SFILTER_timestretchratio(const SFILTER* stage)
{
    return reinterpret_cast<const TIMESTRETCHSTATE*>(stage)->ratio;
}

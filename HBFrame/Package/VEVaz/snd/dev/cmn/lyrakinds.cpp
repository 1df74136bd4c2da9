/*
 * Implements what each kind of component does in an update pass and ties the functions to kind
 * numbers in one table. An update function reads the record's inputs, keeps what it must remember
 * in its own part of the record's state and leaves its result in the record's outputs, from where
 * the instance's links carry it on. Timed kinds add one tick per call and edge-triggered kinds
 * compare with the previous call, so both depend on being called once per pass. The functions at
 * the end give the instance builder its input counts, output addresses and starting values.
 */
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyrakinds.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/SndLyraTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraengine.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/lyraplayer.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndrandom.h"

#include <algorithm>
#include <cstring>

namespace
{
// The time each pass adds to the timed kinds. The template below names its type parameter T as
// well, which hides this constant there.
constexpr int32 T = LYRA_TICKMS;
// The event index plus up to 1024 parameters; it sizes the array SendEvent keeps on the stack.
constexpr int32 kMostSendValues = 1025;

int32 Saturate(int64 value)
{
    return static_cast<int32>(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}

bool Inside(int32 value, int32 low, int32 high)
{
    return low <= value && value <= high;
}

// The count a kind's parameter names, kept within its inputs.
int32 Inputs(const LYRACOMPREC& rec, int32 count)
{
    return std::clamp(count, 0, LYRAI_inputslots(*rec.comp));
}

// The index counts entries, not bytes: entry 3 of an int16 table starts at byte 6. Copying the
// bytes works at any alignment of the table.
template <typename T> T TableEntry(const LYRACOMP& comp, int64 index)
{
    T value{};
    std::memcpy(&value, comp.table + index * static_cast<int64>(sizeof(T)), sizeof(T));
    return value;
}

void Nothing(LYRAINSTANCE&, LYRACOMPREC&) {}

// A positive output survives one pass so that the links can carry it, and the next pass clears it.
void Trigger(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    if (rec.out[0] <= 0)
        return;
    rec.state.trigger.seen = !rec.state.trigger.seen;
    if (!rec.state.trigger.seen)
        rec.out[0] = 0;
}

// Fires on entering p[0] to p[1], then stays latched until the input reaches p[2] to p[3], so a
// value resting in the first range does not fire again. The hold keeps the output at 1 for a
// second pass, and the pass that releases the latch leaves the output as it is.
void RangeTrigger(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const int32* p = rec.comp->params;
    const int32 x0 = rec.inputs[0];
    auto& state = rec.state.range;
    if (Inside(x0, p[0], p[1]) && !state.latch)
    {
        rec.out[0] = 1;
        state.latch = 1;
        state.hold = 1;
    }
    else if (state.hold > 0)
        --state.hold;
    else if (state.latch && Inside(x0, p[2], p[3]))
        state.latch = 0;
    else
        rec.out[0] = 0;
}

// The table holds pairs of duration and level, so the level of point 3 is entry 7.
int32 PointLevel(const LYRACOMP& comp, int32 point)
{
    return TableEntry<int32>(comp, 2 * static_cast<int64>(point) + 1);
}

void AdvanceEnvelope(LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    auto& state = rec.state.envelope;
    if (state.segment >= comp.tablecount)
    {
        rec.out[0] = 0;
        return;
    }
    // Moves in a straight line from startlevel to the segment's level: from 0 to 100 over 40 ms,
    // 10 ms in gives 25. A duration of 0 fails the test below and so never becomes a divisor.
    state.elapsed += T;
    const int32 duration = TableEntry<int32>(comp, 2 * static_cast<int64>(state.segment));
    const int32 level = PointLevel(comp, state.segment);
    if (state.elapsed < duration)
    {
        const int64 span = static_cast<int64>(level) - state.startlevel;
        rec.out[0] = Saturate(state.startlevel + span * state.elapsed / duration);
        return;
    }
    // Time beyond the segment's end is dropped, not carried into the next one. After the last
    // segment the output is 0 instead of that segment's level.
    state.elapsed = 0;
    state.startlevel = level;
    ++state.segment;
    rec.out[0] = state.segment < comp.tablecount ? level : 0;
}

// Release jumps to the segment before point R; below 2 it names none.
bool Release(LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    auto& state = rec.state.envelope;
    const int32 point = LYRA_high16(comp.params[1]);
    // Refuses when control was already 3, so a held 3 releases once and then advances normally,
    // and when the envelope is already at or past the release segment. Point 3 continues in
    // segment 2 from the level of point 1.
    if (state.lastcontrol == 3 || point < 2 || point - 2 >= comp.tablecount || state.segment >= point - 1)
        return false;
    state.elapsed = 0;
    state.segment = static_cast<int16>(point - 1);
    state.startlevel = rec.out[0] = PointLevel(comp, point - 2);
    return true;
}

// Control 1 starts the envelope only when it follows 0; after 2, which freezes both output and
// time, it carries on where it stopped. A 3 that Release turns down ends in AdvanceEnvelope, and
// values outside 1 to 3 silence the output.
void Envelope(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const int32 control = rec.inputs[0];
    auto& state = rec.state.envelope;
    if (control == 3 && Release(rec))
    {
    }
    else if (control == 2)
    {
    }
    else if (control == 1 && state.lastcontrol == 0)
    {
        state.elapsed = 0;
        state.segment = 0;
        state.startlevel = rec.out[0] = rec.comp->params[2];
    }
    else if (control < 1 || control > 3)
        rec.out[0] = 0;
    else
        AdvanceEnvelope(rec);
    state.lastcontrol = static_cast<uint16>(control);
}

void Counter(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const int32* p = rec.comp->params;
    const int32 clock = rec.inputs[0];
    const int32 set = rec.inputs[1];
    // A set value inside the range wins over the clock, and one outside it is ignored. If the
    // range includes 0, a set input of 0 therefore holds the counter at 0.
    if (Inside(set, p[0], p[1]))
        rec.out[0] = set;
    else if (clock != 0 && rec.state.counter.lastclock == 0)
    {
        const int32 old = rec.out[0];
        // Wraps at either end: with a range of 1 to 4, counting up goes from 4 to 1 and counting
        // down from 1 to 4.
        if ((p[2] & 0xFF) != 0)
            rec.out[0] = old >= p[1] ? p[0] : old + 1;
        else
            rec.out[0] = old <= p[0] ? p[1] : old - 1;
    }
    rec.state.counter.lastclock = clock;
}

void Weighted(LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    if (comp.table == nullptr)
        return;
    // The table's bytes are weights in percent. With 20, 30 and 50 and r at 35, the running sum
    // first passes r at 50, so the second value is chosen. If the weights add up to r or less, the
    // output stays as it was.
    const auto r = static_cast<int32>(iSNDrandom() % 100);
    int32 sum = 0;
    for (int32 index = 0; index < comp.tablecount; ++index)
    {
        sum += comp.table[index];
        if (sum > r)
        {
            rec.out[0] = comp.params[0] + index;
            return;
        }
    }
}

// The first value from k on, wrapping, not yet used this round.
bool PickUnused(LYRACOMPREC& rec, int64 values, int64 k)
{
    auto& state = rec.state.random;
    for (int64 step = 0; step < values; ++step)
    {
        const int64 index = (k + step) % values;
        // Each value is stamped with the round that used it, so raising the round number frees all
        // of them without clearing the array. In a new instance stamps and round are both 0, so
        // the first search finds nothing and NoRepeat opens round 1.
        if (state.uses[index] != static_cast<uint16>(state.round))
        {
            state.uses[index] = static_cast<uint16>(state.round);
            rec.out[0] = static_cast<int32>(rec.comp->params[0] + index);
            return true;
        }
    }
    return false;
}

void NoRepeat(LYRACOMPREC& rec, int64 values)
{
    auto& state = rec.state.random;
    int64 k = static_cast<int64>(iSNDrandom() % static_cast<uint64>(values));
    if (PickUnused(rec, values, k))
        return;
    ++state.round;
    // Keeps a new round from opening with the value that closed the last one: with values 5 to 8
    // and 8 just played, k moves from 3 to 0 and gives 5. A range of one value has to repeat.
    if (rec.comp->params[0] + k == rec.out[0])
        k = k + 1 >= values ? 0 : k + 1;
    PickUnused(rec, values, k);
}

void Random(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    const int32 trigger = rec.inputs[0];
    const bool rising = trigger != 0 && rec.state.random.lasttrigger == 0;
    // Stored before the early return, so the edge is tracked even when nothing is drawn.
    rec.state.random.lasttrigger = trigger;
    const int64 values = static_cast<int64>(comp.params[1]) - comp.params[0] + 1;
    // An empty range leaves the output as it is.
    if (!rising || values <= 0)
        return;
    const int32 mode = comp.params[3] & 0xFF;
    if (mode == 1)
        rec.out[0] = static_cast<int32>(comp.params[0] +
                                        static_cast<int64>(iSNDrandom() % static_cast<uint64>(values)));
    else if (mode == 2 && rec.state.random.uses != nullptr)
        NoRepeat(rec, values);
    else
        Weighted(rec);
}

void Multiplexer(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    // Input 0 is the selector and the data starts at input 1, so a selector of 2 passes inputs[2];
    // 0 or a negative one gives 0.
    const int32 select = rec.inputs[0];
    // An index past the inputs selects nothing.
    rec.out[0] = select > 0 && select < LYRAI_inputslots(*rec.comp) ? rec.inputs[select] : 0;
}

void Demultiplexer(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    // The selector counts from 1: 3 sends inputs[1] to outarray[2] and zeroes the other outputs,
    // while 0 matches none of them. The 64-bit subtraction cannot overflow.
    const int64 chosen = static_cast<int64>(rec.inputs[0]) - 1;
    for (int32 index = 0; rec.outarray != nullptr && index < rec.comp->params[0]; ++index)
        rec.outarray[index] = index == chosen ? rec.inputs[1] : 0;
}

// The parameter is an upper limit: 70 + 50 with a limit of 100 gives 100. Summing in 64 bits lets
// the limit apply before anything wraps.
void Add(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    int64 sum = 0;
    for (int32 index = 0; index < Inputs(rec, rec.comp->params[0]); ++index)
        sum += rec.inputs[index];
    rec.out[0] = Saturate(std::min<int64>(rec.comp->params[1], sum));
}

// The parameter is a lower limit: 30 - 50 with a limit of 0 gives 0.
void Subtract(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    rec.out[0] =
        Saturate(std::max<int64>(rec.comp->params[0], static_cast<int64>(rec.inputs[0]) - rec.inputs[1]));
}

// Multiplies and divides one input at a time, so with divisor 100 the inputs 80, 50 and 50 give 40
// and then 20. Each step drops its fraction and is cut to 32 bits, which keeps the next product
// within 64 bits.
void Scale(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const int32 divisor = rec.comp->params[0];
    int64 value = rec.inputs[0];
    // Without a divisor the output is x0 as it is.
    for (int32 index = 1; divisor != 0 && index < Inputs(rec, rec.comp->params[1]); ++index)
        value = static_cast<int32>(value * rec.inputs[index] / divisor);
    rec.out[0] = static_cast<int32>(value);
}

void Multiply(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const int64 product = static_cast<int64>(rec.inputs[0]) * rec.inputs[1];
    rec.out[0] = Saturate(std::min<int64>(rec.comp->params[0], product));
}

// Works on unsigned values, so -1 divided by 2 gives 2147483647. A divisor of 0 gives 0 instead of
// trapping.
void Divide(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const auto divisor = static_cast<uint32>(rec.inputs[1]);
    rec.out[0] = divisor == 0 ? 0 : static_cast<int32>(static_cast<uint32>(rec.inputs[0]) / divisor);
}

// Unsigned as in Divide: -1 modulo 10 gives 5, not -1.
void Modulo(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const auto divisor = static_cast<uint32>(rec.inputs[1]);
    rec.out[0] = divisor == 0 ? 0 : static_cast<int32>(static_cast<uint32>(rec.inputs[0]) % divisor);
}

void Table(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    const int32 low = LYRA_high16(comp.params[1]);
    const int32 high = LYRA_low16(comp.params[2]);
    if (comp.table == nullptr)
    {
        rec.out[0] = 0;
        return;
    }
    // A table with no span of inputs gives its first entry.
    if (high <= low)
    {
        rec.out[0] = TableEntry<int16>(comp, 0);
        return;
    }
    const int64 x = std::clamp(rec.inputs[0], low, high);
    // Stretches the range over the gaps between entries, so low gives the first entry and high the
    // last. With 0 to 127 and 5 entries, 64 gives 64 * 4 / 127 = 2.
    const int64 index = (x - low) * (comp.tablecount - 1) / (high - low);
    rec.out[0] = TableEntry<int16>(comp, index);
}

// The fifth parameter is the entry size in bytes; anything other than 4 or 2 reads signed bytes.
int32 SizedEntry(const LYRACOMP& comp, int64 index)
{
    switch (comp.params[4])
    {
    case 4:
        return TableEntry<int32>(comp, index);
    case 2:
        return TableEntry<int16>(comp, index);
    default:
        return TableEntry<int8>(comp, index);
    }
}

void SizedTable(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    const int32 low = comp.params[2];
    const int32 high = comp.params[3];
    if (comp.table == nullptr)
    {
        rec.out[0] = 0;
        return;
    }
    if (high < low)
    {
        rec.out[0] = SizedEntry(comp, 0);
        return;
    }
    const int64 x = std::clamp(rec.inputs[0], low, high);
    // Unlike Table, this cuts the range into equal bands: with 0 to 99 and 4 entries, 25 is the
    // first input of entry 1 and 99 still gives entry 3. Counting both ends makes the divisor at
    // least 1, so high may equal low.
    const int64 index = (x - low) * comp.tablecount / (static_cast<int64>(high) - low + 1);
    rec.out[0] = SizedEntry(comp, std::min<int64>(index, comp.tablecount - 1));
}

void DelayTrigger(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    auto& state = rec.state.delay;
    const int32 trigger = rec.inputs[0];
    if (trigger != 0 && state.lasttrigger == 0)
        state.elapsed = 0;
    // A negative elapsed time means idle; just the trigger's edge is tracked until the next rise
    // restarts the wait.
    if (state.elapsed < 0)
    {
        state.lasttrigger = trigger;
        return;
    }
    // The wait lasts until the delay input is reached, but params[0] also bounds it. The output is
    // then 1 for one pass, and the pass after that clears it and goes idle.
    if (state.elapsed < rec.inputs[1] && state.elapsed <= rec.comp->params[0])
        rec.out[0] = 0;
    else if (rec.out[0] == 0)
        rec.out[0] = 1;
    else
    {
        rec.out[0] = 0;
        state.elapsed = -1;
        return;
    }
    state.lasttrigger = trigger;
    state.elapsed += T;
}

void DelayLine(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    auto& line = rec.state.line;
    if (line.ring == nullptr)
        return;
    const int32 entries = line.entries;
    line.write = line.write + 1 >= entries ? 0 : line.write + 1;
    line.ring[line.write] = static_cast<int16>(rec.inputs[0]);
    const int64 delay = std::max(rec.inputs[1], 0) / T;
    // A delay as long as the line or longer reads the oldest entry. The next step brings a
    // negative position back into the ring: with 8 entries, write at 2 and a delay of 5 ticks, -3
    // becomes 5.
    int64 read = delay < entries ? line.write - delay : line.write - entries + 1;
    read = ((read % entries) + entries) % entries;
    rec.out[0] = line.ring[read];
}

// A full cycle is 65536 phase steps. Unipolar waves run from 0 to amplitude, the others from
// -amplitude to amplitude.
int32 Wave(uint16 phase, int32 waveform, int32 unipolar, int64 amplitude)
{
    switch (waveform)
    {
    case 0:
    {
        const int64 sine = (iSNDsin(phase >> 6) * amplitude) >> 16;
        return Saturate(unipolar == 1 ? (sine + amplitude) >> 1 : sine);
    }
    case 1:
        return Saturate(phase >= 0x8000 ? amplitude : (unipolar == 1 ? 0 : -amplitude));
    case 2:
    {
        const int64 p = phase * amplitude;
        return Saturate(unipolar == 1 ? p >> 16 : (p >> 15) - amplitude);
    }
    default:
    {
        // Folds the second half of the cycle back, so the peak lies at 0x8000. With phase 0x4000
        // and amplitude 100 the result is 50 when unipolar and 0 otherwise. Any nonzero unipolar
        // value counts here, while the cases above look for 1.
        const int64 t = phase < 0x8000 ? phase : 0x10000 - phase;
        const int64 p = t * amplitude;
        return Saturate(unipolar != 0 ? p >> 15 : (p >> 14) - amplitude);
    }
    }
}

void Oscillator(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    auto& state = rec.state.oscillator;
    // The period is read when at least two links feed the component; otherwise the stored
    // increment stays. A period of 1000 with a tick of 10 gives 10 * 65536 / 1000 = 655 steps per
    // pass, and the limit keeps very short periods within 16 bits.
    if (rec.received >= 2)
    {
        const int64 period = std::max<int64>(rec.inputs[0], 1);
        state.increment =
            static_cast<uint16>(std::min<int64>(0xFFFF, static_cast<int64>(T) * 65536 / period));
    }
    const uint32 phase = static_cast<uint32>(state.phase) + state.increment;
    state.phase = static_cast<uint16>(phase > 0xFFFF ? phase - 0x10000 : phase);
    rec.out[0] =
        Wave(state.phase, LYRA_low16(rec.comp->params[0]), LYRA_high16(rec.comp->params[0]), rec.inputs[1]);
}

void Warp(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    rec.out[0] = rec.inputs[0];
}

void Maximum(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    // Starting from 0 means that negative inputs alone give 0.
    int32 best = 0;
    for (int32 index = 0; index < Inputs(rec, rec.comp->params[0]); ++index)
        best = std::max(best, rec.inputs[index]);
    rec.out[0] = best;
}

void Minimum(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    // With no inputs to compare, the output stays at this starting value, the largest int32.
    int32 best = INT32_MAX;
    for (int32 index = 0; index < Inputs(rec, rec.comp->params[0]); ++index)
        best = std::min(best, rec.inputs[index]);
    rec.out[0] = best;
}

// Outputs the table entry of an input that has just become nonzero and holds it until another one
// does. When several change in the same pass, the highest index wins.
void StateGenerator(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    int16* previous = rec.state.stategen.previous;
    if (previous == nullptr)
        return;
    for (int32 index = 0; index < Inputs(rec, rec.comp->tablecount); ++index)
    {
        if (previous[index] <= 0 && rec.inputs[index] != 0)
            rec.out[0] = TableEntry<int16>(*rec.comp, index);
        previous[index] = static_cast<int16>(rec.inputs[index]);
    }
}

// Just raises a flag, because this record lies inside the block that destruction frees;
// SNDLYRAI_updateinstance acts on it once its loop has ended.
void Destroy(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    if (rec.inputs[0] != 0)
        instance.destroying = 1;
}

void SendEvent(LYRAINSTANCE& instance, LYRACOMPREC& rec)
{
    const int32 count = std::min(Inputs(rec, rec.comp->params[0]), kMostSendValues - 1);
    int32* previous = rec.state.send.previous;
    if (count < 1 || previous == nullptr)
        return;
    bool changed = false;
    // Runs through all values even after a change is found, since each previous value must be
    // brought up to date. They start at 0, so nothing is sent until some input differs from 0.
    for (int32 index = 0; index < count; ++index)
    {
        changed |= previous[index] != rec.inputs[index];
        previous[index] = rec.inputs[index];
    }
    if (!changed)
        return;
    int32 values[kMostSendValues];
    values[0] = rec.comp->params[1];
    std::copy(rec.inputs, rec.inputs + count, values + 1);
    const int32 begun = SNDLYRA_beginevent(values, count + 1);
    // The hooks run whatever SNDLYRA_beginevent returned, so they must expect a negative code in
    // begun.
    for (int32 hook = 0; hook < sndlyra.numsendhooks; ++hook)
        sndlyra.sendhooks[hook](instance.key, values, count + 1, begun);
}

int64 RampProduct(int32 speed, int64 step)
{
    // A 32-bit by 64-bit product can exceed 64 bits. Limiting it to half the range, like the
    // position in Ramp, means the two can be added without overflow.
    const __int128 product = static_cast<__int128>(speed) * step;
    return static_cast<int64>(std::clamp<__int128>(product, INT64_MIN / 2, INT64_MAX / 2));
}

void Ramp(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    auto& state = rec.state.ramp;
    const int32 time = rec.inputs[0];
    const int32 target = rec.inputs[2];
    if (target == rec.out[0])
        return;
    if (target == state.lasttarget && time == state.lasttime)
    {
        const int64 position = state.position + RampProduct(rec.inputs[1], state.step);
        state.position = std::clamp<int64>(position, INT64_MIN / 2, INT64_MAX / 2);
        const int64 value = state.position >> 36;
        const bool rising = target > state.start;
        // Stops an overshooting step exactly at the target, which lets the comparison at the top
        // end the ramp on the next pass.
        rec.out[0] =
            static_cast<int32>(rising ? std::min<int64>(value, target) : std::max<int64>(value, target));
        return;
    }
    // A new target or time restarts the ramp from the current output. With a positive time this
    // pass just sets it up, and movement begins on the next one.
    state.start = rec.out[0];
    state.position = static_cast<int64>(rec.out[0]) * (int64{1} << 36);
    state.lasttarget = target;
    state.lasttime = time;
    if (time <= 0)
    {
        rec.out[0] = target;
        return;
    }
    // The step has 24 fraction bits and the position 36, so the speed input has 12 and 4096 is
    // normal speed. From 0 to 100 in 100 ms with a tick of 10, each pass then adds 10.
    state.step = ((static_cast<int64>(target) - rec.out[0]) * T * (int64{1} << 24)) / time;
}

void Merge(LYRAINSTANCE&, LYRACOMPREC& rec)
{
    // A 1 is followed by a 0 whatever the inputs hold, so an input that stays nonzero gives
    // alternating 1 and 0.
    if (rec.out[0] == 1)
    {
        rec.out[0] = 0;
        return;
    }
    const int32* const end = rec.inputs + LYRAI_inputslots(*rec.comp);
    rec.out[0] =
        std::any_of(static_cast<const int32*>(rec.inputs), end, [](int32 value) { return value != 0; }) ? 1
                                                                                                        : 0;
}
} // namespace

// Rows are found by kind number, so their order must match the kinds. Each gives the update
// function, the record's bytes and the fewest inputs that function may index. Kinds with nothing
// to do use Nothing, so the caller needs no null test.
const LYRACOMPINFO lyracompinfo[LYRAKIND_COUNT] = {
    {Nothing, 0, 0},
    {Nothing, 12, 0},
    {Trigger, 12, 0},
    {Trigger, 12, 0},
    {LYRAI_updateplayer, 20, LYRA_PLAYERINPUTS},
    {RangeTrigger, 28, 1},
    {Envelope, 24, 1},
    {Counter, 24, 2},
    {Random, 28, 1},
    {Multiplexer, 16, 1},
    {Demultiplexer, 16, 2},
    {Add, 20, 0},
    {Subtract, 16, 2},
    {Scale, 20, 1},
    {Multiply, 16, 2},
    {Divide, 12, 2},
    {Modulo, 12, 2},
    {Table, 24, 1},
    {DelayTrigger, 16, 2},
    {DelayLine, 16, 2},
    {Nothing, 16, 0},
    {Oscillator, 16, 2},
    {Warp, 12, 1},
    {Maximum, 16, 0},
    {Minimum, 16, 0},
    {StateGenerator, 20, 0},
    {Nothing, 0, 0},
    {Nothing, 0, 0},
    {Destroy, 12, 1},
    {SendEvent, 20, 0},
    {SizedTable, 32, 1},
    {Ramp, 12, 3},
    {Merge, 12, 0},
};

int32 LYRAI_recordbytes(int32 kind)
{
    return kind > 0 && kind < LYRAKIND_COUNT ? lyracompinfo[kind].recordbytes : 0;
}

int32 LYRAI_inputslots(const LYRACOMP& comp)
{
    // A bank may declare fewer inputs than the update function reads, so the kind's minimum
    // applies; inputs without a link then read 0 from the zeroed block.
    return std::max<int32>(comp.numinputs, lyracompinfo[comp.kind].mininputs);
}

int32 LYRAI_outputslots(const LYRACOMP& comp)
{
    if (comp.kind == LYRAKIND_DEMULTIPLEXER)
        return comp.params[0];
    return comp.kind == LYRAKIND_STATIC ? 1 : LYRA_PLAYEROUTPUTS;
}

// Link pairs keep this address for the life of the instance. An output number out of range falls
// back to out[0], so the result is never null.
const int32* LYRAI_getcomponentvaladdr(const LYRACOMPREC& rec, int32 output)
{
    if (rec.comp->kind == LYRAKIND_STATIC)
        return &rec.comp->params[0];
    if (rec.comp->kind == LYRAKIND_DEMULTIPLEXER)
        return rec.outarray != nullptr && output >= 0 && output < rec.comp->params[0] ? &rec.outarray[output]
                                                                                      : &rec.out[0];
    return output >= 0 && output < LYRA_PLAYEROUTPUTS ? &rec.out[output] : &rec.out[0];
}

int32 LYRAI_getcomponentvalue(const LYRACOMPREC& rec, int32 output)
{
    return *LYRAI_getcomponentvaladdr(rec, output);
}

// Sets the starting values that may differ from the zeroed block. A delay trigger left at 0 would
// begin a wait without having been triggered, and a counter starts at the end of the range it
// counts away from.
void LYRAI_initcomponent(LYRACOMPREC& rec)
{
    const LYRACOMP& comp = *rec.comp;
    switch (comp.kind)
    {
    case LYRAKIND_COUNTER:
        rec.out[0] = (comp.params[2] & 0xFF) != 0 ? comp.params[0] : comp.params[1];
        break;
    case LYRAKIND_DELAYTRIGGER:
        rec.state.delay.elapsed = -1;
        break;
    case LYRAKIND_PLAYER:
        rec.state.player.handle = -1;
        break;
    default:
        break;
    }
}

/*
 * Implements the per-sample filters that sit in voice chains, and the conversion to 16 bits that
 * ends a speaker's output. A process function first pulls its upstream into a, then writes its own
 * result to b; a result of 0 or below is handed back at once, leaving the filter's state
 * untouched. The modify functions turn x256 parameters into coefficients and keep the running
 * history, except the echo, which starts over with a new delay line. The chain helpers at the end
 * create, retune and remove a voice's own low-pass and high-pass.
 */
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndfilters.h"

#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmath.h"
#include "HBFrame/Package/VEVaz/snd/dev/cmn/sndmem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kFilterPi = 3.14159265f;
// Added to the input of the recursive stages so that their feedback does not decay into denormal
// floats during silence.
constexpr float kFilterTiny = 1e-20f;
// A fraction of half the sample rate: at 48000 Hz the lower edge of a high-pass or band-pass stops
// at 19200 Hz.
constexpr float kHighPassLimit = 0.8f;

struct LPFRCSTATE
{
    SFILTER header;
    float y;
    float k2;
    float k1;
};

struct RESONSTATE
{
    SFILTER header;
    int32 rate;
    int32 centre;
    int32 bandwidth;
    float r;
    float c;
    float g;
    float y1;
    float y2;
    uint8 active;
};

struct AMPLFSTATE
{
    SFILTER header;
    float gain;
};

// An all-pass delay line. The stage owns buffer, and position is the slot holding the oldest
// value, which is read and then overwritten.
struct ECHOSTATE
{
    SFILTER header;
    float* buffer;
    int32 length;
    int32 position;
    float f;
    float minusf;
};

enum class eFir
{
    LowPass,
    HighPass,
    BandPass
};

// Works because every state struct has its SFILTER header as first member; the header has to stay
// first, and T has to match the struct the stage was created with.
template <typename T> T& StageState(SFILTER* stage)
{
    return *reinterpret_cast<T*>(stage);
}

// Gives a frequency as a fraction of half the rate: 12000 at 48000 gives 0.5. The x256 scale
// cancels out as long as both arguments carry it. A rate of 0 or below gives 0.
float Fraction(int32 frequency, int32 rate)
{
    return rate > 0 ? 2.0f * static_cast<float>(frequency) / static_cast<float>(rate) : 0.0f;
}

int32 LpfRC(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    const int32 result = SFILTER_pull(stage, frames, a, b);
    if (result <= 0)
        return result;
    SFILTER_lpfRCblock(stage, a, b, frames);
    return frames;
}

// Designs a symmetric 9-tap filter and stores half of it: c[4] is the centre tap and c[0] the
// outermost pair. The taps are a windowed sinc, scaled at the end by the measured gain.
void CalcFirCoeffs(SNDFIRSTATE& state, eFir type)
{
    float* c = state.c;
    if (type != eFir::LowPass)
        state.w1 = std::min(state.w1, kHighPassLimit);
    if (type == eFir::BandPass)
    {
        const float width = state.w2 - state.w1;
        const float centre = state.w2 + state.w1;
        c[4] = width;
        for (int32 k = 1; k <= 4; ++k)
        {
            const float angle = kFilterPi * static_cast<float>(k);
            // Equals (sin(w2 * angle) - sin(w1 * angle)) / angle, the difference of two low-pass
            // designs.
            c[4 - k] = 2.0f * SNDI_sin(width * angle / 2.0f) * SNDI_cos(centre * angle / 2.0f) / angle;
        }
    }
    else
    {
        const float w = type == eFir::LowPass ? state.w2 : state.w1;
        c[4] = w;
        for (int32 k = 1; k <= 4; ++k)
            c[4 - k] = SNDI_sin(static_cast<float>(k) * kFilterPi * w) / (static_cast<float>(k) * kFilterPi);
    }
    // Hamming window: the outermost tap is scaled by 0.08. The centre tap is left out because its
    // weight would be 1.
    for (int32 i = 0; i < 4; ++i)
        c[i] *= 0.54f - 0.46f * SNDI_cos(static_cast<float>(i) * kFilterPi / 4.0f);
    // Turns the low-pass at w1 into its complement: all taps negated, plus 1 at the centre. A w1
    // of 0 leaves a single centre tap of 1, which is a plain delay of four frames.
    if (type == eFir::HighPass)
    {
        for (int32 i = 0; i < 5; ++i)
            c[i] = -c[i];
        c[4] += 1.0f;
    }
    // A high-pass is measured at half the sample rate, where successive samples change sign, hence
    // the alternating signs.
    const float sum =
        type == eFir::HighPass ? c[0] - c[1] + c[2] - c[3] + c[4] : c[0] + c[1] + c[2] + c[3] + c[4];
    // The outer taps count twice and the centre once, so doubling the sum counts c[4] one time too
    // many.
    const float gain = std::fabs(2.0f * sum - c[4]);
    // A design with no gain to normalise by (a band of no width) is silent.
    const bool usable = gain > 0.0f && std::isfinite(gain);
    for (int32 i = 0; i < 5; ++i)
        c[i] = usable ? c[i] / gain : 0.0f;
}

// history[0] is the previous input and history[7] the one eight frames back. Inputs equally far
// from the centre share a coefficient, so nine taps take five multiplications. The output lags the
// input by four frames.
void Fir8(SNDFIRSTATE& state, const float* in, float* out, int32 frames)
{
    float* h = state.history;
    const float* c = state.c;
    for (int32 n = 0; n < frames; ++n)
    {
        const float x = in[n];
        out[n] = c[0] * (x + h[7]) + c[1] * (h[0] + h[6]) + c[2] * (h[1] + h[5]) + c[3] * (h[2] + h[4]) +
                 c[4] * h[3];
        // The shift comes after the sum, which still needs the oldest value in h[7].
        std::memmove(h + 1, h, 7 * sizeof(float));
        h[0] = x;
    }
}

int32 FirProcess(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    const int32 result = SFILTER_pull(stage, frames, a, b);
    if (result <= 0)
        return result;
    Fir8(StageState<SNDFIRSTATE>(stage), a, b, frames);
    return frames;
}

// Two-pole resonator: each output feeds back through the last two outputs, y1 and y2, which carry
// over from block to block.
int32 Reson(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    const int32 result = SFILTER_pull(stage, frames, a, b);
    if (result <= 0)
        return result;
    RESONSTATE& s = StageState<RESONSTATE>(stage);
    if (!s.active)
    {
        std::copy(a, a + frames, b);
        return frames;
    }
    const float feedback1 = 2.0f * s.r * s.c;
    const float feedback2 = s.r * s.r;
    for (int32 n = 0; n < frames; ++n)
    {
        const float y = feedback1 * s.y1 - feedback2 * s.y2 + s.g * (a[n] + kFilterTiny);
        s.y2 = s.y1;
        s.y1 = y;
        b[n] = y;
    }
    return frames;
}

int32 Amplf(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    const int32 result = SFILTER_pull(stage, frames, a, b);
    if (result <= 0)
        return result;
    const float gain = StageState<AMPLFSTATE>(stage).gain;
    for (int32 n = 0; n < frames; ++n)
        b[n] = a[n] * gain;
    return frames;
}

// Each frame reads the delayed value z, stores v = input + f * z in its place and outputs z - f *
// v. That passes all frequencies at equal level and changes their phase. Without a buffer the
// input is copied through.
int32 Echo(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    const int32 result = SFILTER_pull(stage, frames, a, b);
    if (result <= 0)
        return result;
    ECHOSTATE& s = StageState<ECHOSTATE>(stage);
    if (s.buffer == nullptr)
    {
        std::copy(a, a + frames, b);
        return frames;
    }
    for (int32 n = 0; n < frames; ++n)
    {
        const float z = s.buffer[s.position];
        const float v = a[n] + s.f * z + kFilterTiny;
        b[n] = z + s.minusf * v;
        s.buffer[s.position] = v;
        if (++s.position >= s.length)
            s.position = 0;
    }
    return frames;
}

// Release hook of the echo stage. SFILTER_modifyECHO also uses it to drop the old delay line
// before making a new one.
void EchoRestore(SFILTER* stage)
{
    ECHOSTATE& s = StageState<ECHOSTATE>(stage);
    SNDMEMI_free(s.buffer);
    s.buffer = nullptr;
}

int32 Ft16(SFILTER* stage, int32 frames, float* a, float* b, int32)
{
    // Without an upstream, a is taken as already holding the mixed frames.
    if (stage->in1 != nullptr)
    {
        const int32 result = SFILTER_pull(stage, frames, a, b);
        if (result <= 0)
            return result;
    }
    SFILTER_ft16out(stage, a, reinterpret_cast<int16*>(b), frames);
    return frames;
}
} // namespace

SFILTER* SFILTER_createLPFRC()
{
    return SFILTER_newstage<LPFRCSTATE>(LpfRC);
}

// A gain of 256 is unity. A cutoff fraction of 0.25 then gives k1 = 0.25 and k2 = 0.75, which add
// up to 1, so a steady input keeps its level.
void SFILTER_modifyLPFRC(SFILTER* stage, const LPFRCPARAMS& params)
{
    LPFRCSTATE& s = StageState<LPFRCSTATE>(stage);
    const float a = Fraction(params.cutoff, params.rate);
    const float g = static_cast<float>(params.gain) / 256.0f;
    s.k1 = a * g;
    s.k2 = g * (1.0f - a);
}

void SFILTER_lpfRCblock(SFILTER* stage, const float* in, float* out, int32 frames)
{
    LPFRCSTATE& s = StageState<LPFRCSTATE>(stage);
    // The last output stays in s.y, so consecutive blocks join without a step. Each input is read
    // before its output is written, so in and out may be the same buffer.
    for (int32 n = 0; n < frames; ++n)
        out[n] = s.y = s.k1 * in[n] + s.k2 * s.y;
}

SFILTER* SFILTER_createLPFFIR8()
{
    return SFILTER_newstage<SNDFIRSTATE>(FirProcess);
}

void SFILTER_modifyLPFFIR8(SFILTER* stage, const FIRPARAMS& params)
{
    SNDFIRSTATE& s = StageState<SNDFIRSTATE>(stage);
    s.w2 = Fraction(params.cutoff, params.rate);
    CalcFirCoeffs(s, eFir::LowPass);
}

SFILTER* SFILTER_createHPFFIR8()
{
    return SFILTER_newstage<SNDFIRSTATE>(FirProcess);
}

void SFILTER_modifyHPFFIR8(SFILTER* stage, const FIRPARAMS& params)
{
    SNDFIRSTATE& s = StageState<SNDFIRSTATE>(stage);
    s.w1 = Fraction(params.cutoff, params.rate);
    CalcFirCoeffs(s, eFir::HighPass);
}

SFILTER* SFILTER_createBPFFIR8()
{
    return SFILTER_newstage<SNDFIRSTATE>(FirProcess);
}

void SFILTER_modifyBPFFIR8(SFILTER* stage, const BPFPARAMS& params)
{
    SNDFIRSTATE& s = StageState<SNDFIRSTATE>(stage);
    s.w1 = Fraction(params.low, params.rate);
    s.w2 = Fraction(params.high, params.rate);
    CalcFirCoeffs(s, eFir::BandPass);
}

SFILTER* SFILTER_createRESON()
{
    return SFILTER_newstage<RESONSTATE>(Reson);
}

void SFILTER_modifyRESON(SFILTER* stage, const RESONPARAMS& params)
{
    RESONSTATE& s = StageState<RESONSTATE>(stage);
    s.rate = params.rate >> 8;
    s.centre = params.centre >> 8;
    s.bandwidth = params.bandwidth >> 8;
    const float rate = static_cast<float>(s.rate);
    const float centre = static_cast<float>(s.centre);
    const float width = static_cast<float>(s.bandwidth);
    // The width limit keeps r above -1; at 48000 Hz it is about 30558 Hz. The centre has to lie
    // between 0 and half the rate, which also rules out a rate of 0 before the divisions below.
    // Outside these ranges Reson copies its input.
    s.active = width < 2.0f * rate / kFilterPi && centre > 0.0f && centre < rate / 2.0f ? 1 : 0;
    if (!s.active)
        return;
    s.r = 1.0f - kFilterPi * width / rate;
    // c is the cosine of the pole angle. The factor 2r / (1 + r * r) shifts it so that the
    // response peaks at centre itself.
    s.c = 2.0f * s.r / (1.0f + s.r * s.r) * SNDI_cos(2.0f * kFilterPi * centre / rate);
    s.g = static_cast<float>(params.gain) / 256.0f * (1.0f - s.r * s.r) * SNDI_rootof1plusx(-s.c * s.c);
}

SFILTER* SFILTER_createAMPLF()
{
    return SFILTER_newstage<AMPLFSTATE>(Amplf);
}

void SFILTER_modifyAMPLF(SFILTER* stage, int32 gain)
{
    StageState<AMPLFSTATE>(stage).gain = static_cast<float>(gain) / 256.0f;
}

SFILTER* SFILTER_createECHO()
{
    return SFILTER_newstage<ECHOSTATE>(Echo, EchoRestore);
}

bool SFILTER_modifyECHO(SFILTER* stage, const ECHOPARAMS& params)
{
    ECHOSTATE& s = StageState<ECHOSTATE>(stage);
    EchoRestore(stage);
    // The lowest bit of feedback is dropped: 128 becomes 64 / 127, about 0.504, while 254 and 255
    // both give 1.0.
    s.f = static_cast<float>(params.feedback >> 1) / 127.0f;
    s.minusf = -s.f;
    s.length = SNDI_findmult16(params.rate >> 8, params.delay >> 8);
    // Restarts at the first slot, since the new line may be shorter than the old position.
    s.position = 0;
    s.buffer = static_cast<float*>(SFILTER_alloc(s.length * static_cast<int32>(sizeof(float))));
    return s.buffer != nullptr;
}

SFILTER* SFILTER_createft16()
{
    SFILTER* stage = SFILTER_new<SFILTER>();
    if (stage != nullptr)
        stage->process = Ft16;
    return stage;
}

void SFILTER_ft16out(SFILTER*, const float* mixed, int16* out, int32 frames)
{
    for (int32 n = 0; n < frames; ++n)
        out[n] = SFILTER_tos16(mixed[n]);
}

int16 SFILTER_tos16(float value)
{
    // Unordered values (NaN) fall to the low end rather than into a cast.
    if (!(value > -32768.0f))
        return -32768;
    if (value >= 32767.0f)
        return 32767;
    // Values reaching this cast round to -32768 through 32767, so it cannot overflow: 32766.6
    // becomes 32767.
    return static_cast<int16>(std::nearbyint(value));
}

void SFILTER_chainremove(SFILTER** head, SFILTER*& slot)
{
    if (slot == nullptr)
        return;
    // Unlinking clears in1, so the free below takes this one stage. Freed while still linked, it
    // would take every stage on its source side along.
    SFILTER_remove(head, slot);
    SFILTER_freechain(slot);
    slot = nullptr;
}

void SFILTER_chainlowpass(SFILTER** head, SFILTER*& slot, float fraction, int32 rate)
{
    // Written as a negated test so that a NaN fraction removes the filter too.
    if (!(fraction < 1.0f))
    {
        SFILTER_chainremove(head, slot);
        return;
    }
    if (slot == nullptr)
    {
        if ((slot = SFILTER_createLPFRC()) == nullptr)
            return;
        // SFILTER_add sorts by priority, so it has to be set before the stage is linked.
        slot->priority = SFILTER_PRI_LOWPASS;
        SFILTER_add(head, slot);
    }
    // Multiplying by 128 halves the rate and applies the x256 scale in one step: a fraction of 0.5
    // at 48000 gives 24000 << 7 = 3072000, which is 12000 Hz x256. A negative fraction counts as
    // 0.
    const int32 cutoff = static_cast<int32>(static_cast<float>(rate) * std::max(fraction, 0.0f)) << 7;
    SFILTER_modifyLPFRC(slot, {cutoff, rate << 8, 256});
}

void SFILTER_chainhighpass(SFILTER** head, SFILTER*& slot, int32 hertz, int32 rate)
{
    if (hertz <= 0)
    {
        SFILTER_chainremove(head, slot);
        return;
    }
    if (slot == nullptr)
    {
        if ((slot = SFILTER_createHPFFIR8()) == nullptr)
            return;
        slot->priority = SFILTER_PRI_HIGHPASS;
        SFILTER_add(head, slot);
    }
    // 0x7FFFFF is the largest value that still fits in an int32 after the shift by 8.
    SFILTER_modifyHPFFIR8(slot, {std::min(hertz, 0x7FFFFF) << 8, rate << 8});
}

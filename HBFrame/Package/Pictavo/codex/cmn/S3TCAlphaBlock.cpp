#include "HBFrame/Package/Pictavo/codex/cmn/S3TCAlphaBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kMostRounds = 64;

// One way to code the tile: which values take part and how many levels.
struct sCandidate
{
    bool skipZero = false, skipOne = false;
    int levels = 8;
};

struct sFit
{
    double low = 0, high = 0;
    std::vector<int> bins;
};

double FitError(const std::vector<double>& v, const sFit& fit, int levels)
{
    double error = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double at = fit.low + (fit.high - fit.low) * fit.bins[i] / (levels - 1);
        error += (v[i] - at) * (v[i] - at);
    }
    return error;
}

// Least-squares endpoints for the assignment, clamped to 0..1.
void Refit(const std::vector<double>& v, sFit& fit, int levels)
{
    double n = double(v.size()), st = 0, stt = 0, sv = 0, stv = 0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const double t = double(fit.bins[i]) / (levels - 1);
        st += t, stt += t * t, sv += v[i], stv += t * v[i];
    }
    const double det = n * stt - st * st;
    if (std::fabs(det) < 1e-12)
    {
        fit.low = fit.high = sv / n;
        return;
    }
    const double slope = (n * stv - st * sv) / det;
    const double offset = (sv - slope * st) / n;
    fit.low = std::clamp(offset, 0.0, 1.0);
    fit.high = std::clamp(offset + slope, 0.0, 1.0);
}

// Each value to its nearest ramp point; true when an assignment changed.
bool Assign(const std::vector<double>& v, sFit& fit, int levels)
{
    bool changed = false;
    const double step = (fit.high - fit.low) / (levels - 1);
    for (size_t i = 0; i < v.size(); ++i)
    {
        const int bin =
            step == 0 ? 0 : std::clamp(int(std::floor((v[i] - fit.low) / step + 0.5)), 0, levels - 1);
        changed |= bin != fit.bins[i];
        fit.bins[i] = bin;
    }
    return changed;
}

// Tries single moves of a value to a neighbouring bin; true when one lowered
// the error.
bool MoveBoundary(const std::vector<double>& v, sFit& fit, int levels)
{
    const double before = FitError(v, fit, levels);
    for (size_t i = 0; i < v.size(); ++i)
        for (int delta : {-1, 1})
        {
            const int bin = fit.bins[i] + delta;
            if (bin < 0 || bin >= levels)
                continue;
            sFit trial = fit;
            trial.bins[i] = bin;
            Refit(v, trial, levels);
            if (FitError(v, trial, levels) < before - 1e-12)
            {
                fit = trial;
                return true;
            }
        }
    return false;
}

sFit Quantize(const std::vector<double>& v, int levels)
{
    sFit fit;
    fit.bins.assign(v.size(), -1);
    if (v.empty())
        return fit;
    fit.low = *std::min_element(v.begin(), v.end());
    fit.high = *std::max_element(v.begin(), v.end());
    Assign(v, fit, levels);
    for (int round = 0; round < kMostRounds; ++round)
    {
        Refit(v, fit, levels);
        if (!Assign(v, fit, levels) && !MoveBoundary(v, fit, levels))
            break;
    }
    return fit;
}

uint8 ToByte(double v)
{
    return uint8(std::clamp(std::floor(v * 255 + 0.5), 0.0, 255.0));
}

// The candidate coded: endpoint bytes in ramp order (position 0 is e0) and a
// ramp position per pixel; -1 and -2 for left-out 0 and 1.
struct sCoded
{
    uint8 e0 = 0, e1 = 0;
    int levels = 8;
    int position[16] = {};
    double error = 0;
};

sCoded Code(const uint8* alphas, const bool* present, const sCandidate& c)
{
    std::vector<double> values;
    for (int p = 0; p < 16; ++p)
        if (present[p] && !(c.skipZero && alphas[p] == 0) && !(c.skipOne && alphas[p] == 255))
            values.push_back(alphas[p] / 255.0);
    const sFit fit = Quantize(values, c.levels);
    sCoded coded;
    coded.levels = c.levels;
    coded.e0 = ToByte(fit.low);
    coded.e1 = ToByte(fit.high);
    const int last = c.levels - 1;
    int ramp[8];
    ramp[0] = coded.e0;
    ramp[last] = coded.e1;
    for (int i = 1; i < last; ++i)
        ramp[i] = (coded.e0 * (last - i) + coded.e1 * i + (c.levels - 2) / 2) / last;
    // Ties go to the low endpoint, then the high one, then inside from the low end.
    const int order[8] = {0, last, 1, 2, 3, 4, 5, 6};
    for (int p = 0; p < 16; ++p)
    {
        if (!present[p])
            continue;
        if (c.skipZero && alphas[p] == 0)
        {
            coded.position[p] = -1;
            continue;
        }
        if (c.skipOne && alphas[p] == 255)
        {
            coded.position[p] = -2;
            continue;
        }
        int best = 0;
        for (int k = 0; k < c.levels; ++k)
            if (std::abs(ramp[order[k]] - alphas[p]) < std::abs(ramp[order[best]] - alphas[p]))
                best = k;
        coded.position[p] = order[best];
        const double d = ramp[order[best]] - alphas[p];
        coded.error += d * d;
    }
    return coded;
}

// The DXT5 code of a ramp position with a0 = e0 and a1 = e1.
int CodeOf(int position, int levels)
{
    if (position == -1)
        return 6;
    if (position == -2)
        return 7;
    if (position == 0)
        return 0;
    return position == levels - 1 ? 1 : position + 1;
}

// Swapped endpoints renumber the codes.
int Swapped(int code, int levels)
{
    if (code <= 1)
        return 1 - code;
    if (levels == 8)
        return 9 - code;
    return code <= 5 ? 7 - code : code;
}

void Write(const sCoded& c, const bool* present, uint8* out)
{
    uint8 a0 = c.e0, a1 = c.e1;
    const bool equal = a0 == a1;
    const bool swap = !equal && (c.levels == 8 ? a0 < a1 : a0 > a1);
    if (swap)
        std::swap(a0, a1);
    // Equal endpoints read as the 6-value ramp, code 0 naming a0; raising the
    // second keeps that, except at 255 where it would wrap.
    if (equal && a1 < 255)
        ++a1;
    uint64 bits = 0;
    for (int p = 0; p < 16; ++p)
    {
        int code = 0;
        if (present[p] && !(equal && c.position[p] >= 0))
        {
            code = CodeOf(c.position[p], c.levels);
            if (swap && c.position[p] >= 0)
                code = Swapped(code, c.levels);
        }
        bits |= uint64(code) << (3 * p);
    }
    out[0] = a0;
    out[1] = a1;
    for (int i = 0; i < 6; ++i)
        out[2 + i] = uint8(bits >> (8 * i));
}
} // namespace

void CodeAlphaBlock(const uint8* alphas, const bool* present, uint8* out)
{
    bool hasZero = false, hasOne = false;
    for (int p = 0; p < 16; ++p)
        if (present[p])
            hasZero |= alphas[p] == 0, hasOne |= alphas[p] == 255;
    std::vector<sCandidate> candidates = {{false, false, 8}, {false, false, 6}};
    if (hasZero)
        candidates.push_back({true, false, 6});
    if (hasOne)
        candidates.push_back({false, true, 6});
    if (hasZero || hasOne)
        candidates.push_back({true, true, 6});
    sCoded best = Code(alphas, present, candidates[0]);
    for (size_t i = 1; i < candidates.size(); ++i)
    {
        const sCoded c = Code(alphas, present, candidates[i]);
        if (c.error < best.error)
            best = c;
    }
    Write(best, present, out);
}

/*
 * Turns the present pixels of a 4 by 4 tile into an eight-byte block of two 5-6-5 endpoints and
 * sixteen 2-bit indices. The constructor folds the pixels into distinct weighted colours and
 * settles which ramp modes are open; Encode then takes a table lookup for a single colour or a
 * least-squares line fit for several. The fit works in continuous space, after which rounding
 * compares candidate endpoints by the error of their decoded ramp. Write comes last, ordering the
 * endpoints to signal the mode and indexing the pixels. The general fit recentres the stored
 * colours in place, so an object serves one Encode.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/S3TCColorBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr int kMostSortings = 16;
constexpr int kMostClippedRounds = 8;
// Smaller than one 8-bit step (1/255), so colours that differ by a single level already count as
// different.
constexpr double kSameColor = 1.0 / 2048;
constexpr int kChannelBits[3] = {5, 6, 5};

struct sVec
{
    double v[3] = {0, 0, 0};

    sVec operator+(const sVec& o) const { return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2]}}; }
    sVec operator-(const sVec& o) const { return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2]}}; }
    sVec operator*(double s) const { return {{v[0] * s, v[1] * s, v[2] * s}}; }
    double Dot(const sVec& o) const { return v[0] * o.v[0] + v[1] * o.v[1] + v[2] * o.v[2]; }
};

// A distinct colour of the tile: its bytes red, green, blue, its weighted
// position (centred on the mean once the fit starts) and its multiplicity.
struct sColor
{
    int rgb[3];
    sVec x;
    double m;
};

// Endpoints in 5-6-5 units per channel.
struct sEndpoints
{
    int c0[3] = {}, c1[3] = {};
    bool four = true;
    double error = -1;
};

// Repeats the top bits in the freed low bits, so 0 stays 0 and the largest value reaches 255: with
// 5 bits, 16 gives 128 | 4 = 132 and 31 gives 248 | 7 = 255.
int Expand(int e, int bits)
{
    return (e << (8 - bits)) | (e >> (2 * bits - 8));
}

// Each channel must already be within its bit width, since nothing is masked and an excess would
// spill into the neighbouring channel.
uint16 Pack565(const int c[3])
{
    return uint16(c[0] << 11 | c[1] << 5 | c[2]);
}

// The ramp of 8-bit colours for two endpoints.
int RampOf(const int c0[3], const int c1[3], bool four, int ramp[4][3])
{
    for (int ch = 0; ch < 3; ++ch)
    {
        const int a = Expand(c0[ch], kChannelBits[ch]), b = Expand(c1[ch], kChannelBits[ch]);
        ramp[0][ch] = a;
        ramp[1][ch] = b;
        // For a = 0 and b = 255 the four-colour entries are 85 and 170, and the three-colour
        // midpoint is 127. Entry 3 is filled in both modes, but the returned count keeps callers
        // off it with three colours.
        ramp[2][ch] = four ? (2 * a + b + 1) / 3 : (a + b) / 2;
        ramp[3][ch] = (a + 2 * b + 1) / 3;
    }
    return four ? 4 : 3;
}

// Holds the tile by reference, so the tile must outlive the object.
class cColorFit
{
public:
    cColorFit(const sS3TCTile& tile, bool oneBitAlpha, bool fourColorOnly, const double weights[3])
        : mTile(tile), mOneBitAlpha(oneBitAlpha)
    {
        // The weights have to be set before Gather, which scales the colour positions by them. A
        // negative weight becomes 0 and its channel stops counting.
        for (int ch = 0; ch < 3; ++ch)
            mWeights[ch] = std::max(0.0, weights[ch]);
        Gather();
        // A left-out pixel needs index 3 as the transparent entry, which exists in the
        // three-colour mode alone, so one such pixel rules out four colours unless the caller
        // demands them. Gather must have counted the pixels by now.
        mAllowFour = mExcluded == 0;
        mAllowThree = !fourColorOnly;
        mAllowFour |= fourColorOnly;
    }

    void Encode(uint8* out)
    {
        sEndpoints e;
        // Without a colour to fit, both endpoints stay 0 and Write yields the bytes 00 00 01 00,
        // with index 3 for left-out pixels and 0 for absent ones.
        if (!mColors.empty())
            e = IsSingleColor() ? SingleColor() : General();
        Write(e, out);
    }

private:
    // With one-bit alpha, 64 is left out and 65 is kept.
    bool Taken(int p) const { return mTile.present[p] && (!mOneBitAlpha || mTile.pixels[p][3] > 64); }

    void Gather()
    {
        for (int p = 0; p < 16; ++p)
        {
            if (!mTile.present[p])
                continue;
            if (!Taken(p))
            {
                ++mExcluded;
                continue;
            }
            // Pixels are stored blue first; from here on channels run red, green, blue.
            const int rgb[3] = {mTile.pixels[p][2], mTile.pixels[p][1], mTile.pixels[p][0]};
            auto same =
                std::find_if(mColors.begin(), mColors.end(),
                             [&](const sColor& c)
                             { return c.rgb[0] == rgb[0] && c.rgb[1] == rgb[1] && c.rgb[2] == rgb[2]; });
            if (same != mColors.end())
            {
                same->m += 1;
                continue;
            }
            sColor c{{rgb[0], rgb[1], rgb[2]}, {}, 1};
            // Scaling by the weights makes plain squared distance between positions equal to the
            // weighted error of ChannelError.
            for (int ch = 0; ch < 3; ++ch)
                c.x.v[ch] = rgb[ch] / 255.0 * mWeights[ch];
            mColors.push_back(c);
        }
    }

    // An empty list would also count as one colour, yet SingleColor reads the first entry, so
    // Encode tests for empty beforehand.
    bool IsSingleColor() const
    {
        for (const sColor& c : mColors)
            for (int ch = 0; ch < 3; ++ch)
                if (std::fabs(c.rgb[ch] - mColors[0].rgb[ch]) / 255.0 > kSameColor)
                    return false;
        return true;
    }

    // Takes a difference in 8-bit levels and gives its squared weighted cost, in the same scale as
    // the fitted positions.
    double ChannelError(int ch, double delta8) const
    {
        const double d = delta8 / 255.0 * mWeights[ch];
        return d * d;
    }

    // --- A tile of one colour: endpoint pairs that hit it exactly.

    struct sPair
    {
        // -1 marks a value that no endpoint pair produces.
        int e0 = -1, e1 = -1;
    };
    // Per channel width (5 or 6 bits), ramp position (endpoint, 3-colour
    // midpoint, 4-colour third) and 8-bit value: the closest pair giving it.
    using tSingleTable = std::array<std::array<std::array<sPair, 256>, 3>, 2>;

    static const tSingleTable& SingleTable()
    {
        // Built on the first call and shared by later ones; the language guards the initialisation
        // of a local static between threads.
        static const tSingleTable table = []
        {
            tSingleTable t{};
            for (int wide = 0; wide < 2; ++wide)
            {
                const int bits = wide ? 6 : 5, most = (1 << bits) - 1;
                for (int e0 = 0; e0 <= most; ++e0)
                    for (int e1 = 0; e1 <= most; ++e1)
                    {
                        const int a = Expand(e0, bits), b = Expand(e1, bits);
                        // The endpoint position is recorded for equal pairs alone. With 5 bits,
                        // value 4 is no endpoint (0 and 1 expand to 0 and 8), but the pair 0, 1
                        // reaches it as the midpoint.
                        const int values[3] = {e0 == e1 ? a : -1, (a + b) / 2, (a + 2 * b + 1) / 3};
                        for (int pos = 0; pos < 3; ++pos)
                        {
                            if (values[pos] < 0)
                                continue;
                            sPair& p = t[wide][pos][values[pos]];
                            // Among pairs giving the same value the smallest gap wins, and a tie
                            // keeps the one found first.
                            if (p.e0 < 0 || std::abs(e0 - e1) < std::abs(p.e0 - p.e1))
                                p = {e0, e1};
                        }
                    }
            }
            return t;
        }();
        return table;
    }

    // The pair for a channel at a position, the exact one or the nearer of
    // the closest values above and below; adds its error.
    sPair ChannelPair(int ch, int pos, double& error) const
    {
        // Green has 6 bits and uses the wide table; red and blue share the narrow one.
        const auto& values = SingleTable()[ch == 1 ? 1 : 0][pos];
        const int v = mColors[0].rgb[ch];
        if (values[v].e0 >= 0)
            return values[v];
        // Steps outward to the nearest reachable value on each side. Red 4 as an endpoint finds 8
        // above and 0 below at equal cost, and the tie goes to the upper one.
        int up = v + 1, down = v - 1;
        while (up <= 255 && values[up].e0 < 0)
            ++up;
        while (down >= 0 && values[down].e0 < 0)
            --down;
        const double upError = up <= 255 ? ChannelError(ch, up - v) : 1e30;
        const double downError = down >= 0 ? ChannelError(ch, v - down) : 1e30;
        error += std::min(upError, downError);
        return upError <= downError ? values[up] : values[down];
    }

    sEndpoints SingleAt(int pos) const
    {
        sEndpoints e;
        // Position 2 is a third of the way in from the second endpoint, an entry that exists with
        // four colours alone.
        e.four = pos == 2;
        e.error = 0;
        for (int ch = 0; ch < 3; ++ch)
        {
            const sPair p = ChannelPair(ch, pos, e.error);
            e.c0[ch] = p.e0;
            e.c1[ch] = p.e1;
        }
        return e;
    }

    // Tries the colour as a plain endpoint, then as midpoint, then as third, as far as the modes
    // allow. A later position must be strictly better, so an exact endpoint match is kept.
    sEndpoints SingleColor() const
    {
        sEndpoints best = SingleAt(0);
        if (mAllowThree)
        {
            const sEndpoints mid = SingleAt(1);
            if (mid.error < best.error)
                best = mid;
        }
        if (mAllowFour)
        {
            const sEndpoints third = SingleAt(2);
            if (third.error < best.error)
                best = third;
        }
        // The plain endpoint result is marked as three-colour, which has to change when that mode
        // is closed.
        if (!mAllowThree)
            best.four = true;
        return best;
    }

    // --- The general case: a least-squares fit along a sorted axis.

    struct sSplit
    {
        // The endpoints are in centred, weighted space. The error starts negative to say that no
        // split has been taken yet; used counts the groups that received colours.
        sVec a, b;
        double error = -1;
        int used = 0;
        bool allFour = false;
    };

    // Weighted by multiplicity, so a colour covering five pixels pulls five times as hard. Needs
    // at least one colour.
    sVec Mean() const
    {
        sVec sum;
        double n = 0;
        for (const sColor& c : mColors)
            sum = sum + c.x * c.m, n += c.m;
        return sum * (1.0 / n);
    }

    // Finds the main direction of the centred colours by repeatedly squaring their covariance
    // matrix: three times four squarings give the 4096th power, where the largest eigenvector
    // dominates every column.
    sVec Axis() const
    {
        double cov[3][3] = {};
        for (const sColor& c : mColors)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    cov[i][j] += c.m * c.x.v[i] * c.x.v[j];
        for (int repeat = 0; repeat < 3; ++repeat)
        {
            const double trace = cov[0][0] + cov[1][1] + cov[2][2];
            if (trace <= 0)
                break;
            // Rescaling to trace 3.5 before each four squarings keeps the powers from overflowing
            // or fading to zero: the largest eigenvalue then lies between 3.5 / 3 and 3.5, and
            // stays above 1 when raised.
            for (auto& row : cov)
                for (double& v : row)
                    v *= 3.5 / trace;
            for (int square = 0; square < 4; ++square)
            {
                double next[3][3] = {};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        for (int k = 0; k < 3; ++k)
                            next[i][j] += cov[i][k] * cov[k][j];
                std::copy(&next[0][0], &next[0][0] + 9, &cov[0][0]);
            }
        }
        // The column with the largest diagonal is taken because another could be close to zero and
        // give a poor direction.
        int column = 0;
        for (int i = 1; i < 3; ++i)
            if (cov[i][i] >= cov[column][column])
                column = i;
        return Normalised({{cov[0][column], cov[1][column], cov[2][column]}});
    }

    // Direction between the two colours farthest apart, a second start for the fit that does not
    // depend on how many pixels each colour has.
    sVec Diameter() const
    {
        sVec best;
        double longest = -1;
        for (size_t i = 0; i < mColors.size(); ++i)
            for (size_t j = i + 1; j < mColors.size(); ++j)
            {
                const sVec d = mColors[j].x - mColors[i].x;
                if (d.Dot(d) > longest)
                    longest = d.Dot(d), best = d;
            }
        return Normalised(best);
    }

    static sVec Normalised(const sVec& v)
    {
        const double length = std::sqrt(v.Dot(v));
        // A zero vector, as when all weights are 0, falls back to the first axis instead of
        // dividing by zero.
        return length > 0 ? v * (1.0 / length) : sVec{{1, 0, 0}};
    }

    std::vector<int> Sorted(const sVec& axis, bool reverseTies) const
    {
        std::vector<int> order(mColors.size());
        // The stable sort keeps this initial order among colours with equal projections, so
        // reversing it gives the second start a different ordering of ties.
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = reverseTies ? int(order.size() - 1 - i) : int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return mColors[a].x.Dot(axis) < mColors[b].x.Dot(axis); });
        return order;
    }

    // The cube of representable colours, centred like the colours.
    sVec Clamped(const sVec& v) const
    {
        sVec out;
        // After centring, level 0 of a channel lies at minus the mean and level 255 at the weight
        // minus the mean.
        for (int ch = 0; ch < 3; ++ch)
            out.v[ch] = std::clamp(v.v[ch], -mMean.v[ch], mWeights[ch] - mMean.v[ch]);
        return out;
    }

    // The small tolerance keeps rounding noise at the border of the cube from forcing a clipped
    // refit.
    bool Inside(const sVec& v) const
    {
        for (int ch = 0; ch < 3; ++ch)
            if (v.v[ch] < -mMean.v[ch] - 1e-9 || v.v[ch] > mWeights[ch] - mMean.v[ch] + 1e-9)
                return false;
        return true;
    }

    // Every split of the sorted colours into consecutive groups at the ramp
    // weights; the one with the least residual.
    sSplit SearchSplits(const std::vector<int>& order, int groups, bool clipped) const
    {
        const int n = int(order.size());
        // Running sums of multiplicity, squared length and position, one longer than the list, so
        // a group's total is the difference of two entries. That keeps each split cheap: 16
        // colours in four groups have 969 splits.
        std::vector<double> pm(n + 1, 0), ps2(n + 1, 0);
        std::vector<sVec> px(n + 1);
        for (int i = 0; i < n; ++i)
        {
            const sColor& c = mColors[order[i]];
            pm[i + 1] = pm[i] + c.m;
            px[i + 1] = px[i] + c.x * c.m;
            ps2[i + 1] = ps2[i] + c.m * c.x.Dot(c.x);
        }
        sSplit best;
        int bounds[5] = {0, 0, 0, 0, n};
        const int inner = groups - 1;
        // Boundaries b1 <= b2 (<= b3) split [0, n) into the groups.
        for (bounds[1] = 0; bounds[1] <= n; ++bounds[1])
            for (bounds[2] = bounds[1]; bounds[2] <= n; ++bounds[2])
                for (bounds[3] = (inner == 3 ? bounds[2] : n); bounds[3] <= n; ++bounds[3])
                {
                    // With three groups the last boundary is pinned to n, which leaves the fourth
                    // group empty and ends the innermost loop after one pass.
                    int b[5] = {0, bounds[1], bounds[2], inner == 3 ? bounds[3] : n, n};
                    TrySplit(b, groups, pm, px, ps2, clipped, best);
                    if (inner != 3)
                        break;
                }
        return best;
    }

    // Fits endpoints a and e so that group g lies near a * (1 - t) + e * t, solving the 2 by 2
    // normal equations built from the group sums, and replaces best if the residual is lower.
    void TrySplit(const int b[5], int groups, const std::vector<double>& pm, const std::vector<sVec>& px,
                  const std::vector<double>& ps2, bool clipped, sSplit& best) const
    {
        double alpha = 0, beta = 0, gamma = 0;
        sVec ax, bx;
        double m[4], s2[4];
        sVec x[4];
        double t[4];
        int used = 0;
        for (int g = 0; g < groups; ++g)
        {
            // Ramp weights are 0, 1/3, 2/3, 1 for four groups and 0, 1/2, 1 for three.
            t[g] = double(g) / (groups - 1);
            m[g] = pm[b[g + 1]] - pm[b[g]];
            x[g] = px[b[g + 1]] - px[b[g]];
            s2[g] = ps2[b[g + 1]] - ps2[b[g]];
            used += m[g] > 0;
            alpha += m[g] * (1 - t[g]) * (1 - t[g]);
            beta += m[g] * t[g] * (1 - t[g]);
            gamma += m[g] * t[g] * t[g];
            ax = ax + x[g] * (1 - t[g]);
            bx = bx + x[g] * t[g];
        }
        const double det = alpha * gamma - beta * beta;
        // If all colours fall into one group, the equations have no unique solution and the split
        // is passed over.
        if (std::fabs(det) < 1e-12)
            return;
        sVec a = (ax * gamma - bx * beta) * (1.0 / det);
        sVec e = (bx * alpha - ax * beta) * (1.0 / det);
        double residual = 0;
        if (clipped)
        {
            // Clamped endpoints are no longer the least-squares solution, so the short residual
            // formula below does not hold and the squared distances are summed group by group.
            a = Clamped(a), e = Clamped(e);
            for (int g = 0; g < groups; ++g)
            {
                const sVec p = a * (1 - t[g]) + e * t[g];
                residual += s2[g] - 2 * x[g].Dot(p) + m[g] * p.Dot(p);
            }
        }
        else
        {
            double total = 0;
            for (int g = 0; g < groups; ++g)
                total += s2[g];
            residual = total - a.Dot(ax) - e.Dot(bx);
        }
        if (best.error < 0 || residual < best.error)
            best = {a, e, residual, used, groups == 4 && used == 4};
    }

    // From a start axis: sort, split, re-aim the axis at the endpoints,
    // until an ordering recurs.
    sSplit FitFrom(sVec axis, bool reverseTies, bool clipped, int rounds) const
    {
        const int groups = mAllowFour ? 4 : 3;
        std::vector<std::vector<int>> seen;
        sSplit best;
        for (int round = 0; round < rounds; ++round)
        {
            const std::vector<int> order = Sorted(axis, reverseTies);
            // The search depends on the order alone, so a recurring order would repeat a known
            // result.
            if (std::find(seen.begin(), seen.end(), order) != seen.end())
                break;
            seen.push_back(order);
            const sSplit split = SearchSplits(order, groups, clipped);
            if (split.error < 0)
                break;
            if (best.error < 0 || split.error < best.error)
                best = split;
            const sVec d = split.b - split.a;
            // Coinciding endpoints give no direction for another round.
            if (d.Dot(d) <= 0)
                break;
            axis = Normalised(d);
        }
        return best;
    }

    // Runs the fit from both start axes. A start that found nothing yields to the other, and equal
    // errors keep the covariance start.
    sSplit BestFit(bool clipped, int rounds) const
    {
        const sSplit fromAxis = FitFrom(Axis(), false, clipped, rounds);
        const sSplit fromDiameter = FitFrom(Diameter(), true, clipped, rounds);
        if (fromAxis.error < 0)
            return fromDiameter;
        return fromDiameter.error >= 0 && fromDiameter.error < fromAxis.error ? fromDiameter : fromAxis;
    }

    sEndpoints General()
    {
        // The mean must be taken before the colours are shifted by it. Clamping and the return to
        // channel units later add it back, so both have to use this same value.
        mMean = Mean();
        for (sColor& c : mColors)
            c.x = c.x - mMean;
        sSplit fit;
        // Two colours are matched exactly by a line through them; Round decides where on the ramp
        // they sit.
        if (mColors.size() == 2)
            fit = {mColors[0].x, mColors[1].x, 0, 2, false};
        else
        {
            fit = BestFit(false, kMostSortings);
            // The unclipped fit may place endpoints outside the representable colours. The search
            // then runs again with clamping inside each split, since clamping the finished result
            // could leave a poorer split chosen.
            if (fit.error >= 0 && (!Inside(fit.a) || !Inside(fit.b)))
                fit = BestFit(true, kMostClippedRounds);
        }
        // When no split could be solved, the first and last colours stand in as endpoints.
        if (fit.error < 0)
            fit = {mColors.front().x, mColors.back().x, 0, 2, false};
        return Round(fit);
    }

    // --- Rounding the fitted endpoints to 565.

    double ErrorOf(const int c0[3], const int c1[3], bool four) const
    {
        int ramp[4][3];
        const int entries = RampOf(c0, c1, four, ramp);
        double total = 0;
        for (const sColor& c : mColors)
        {
            double best = 1e30;
            for (int k = 0; k < entries; ++k)
            {
                double e = 0;
                for (int ch = 0; ch < 3; ++ch)
                    e += ChannelError(ch, ramp[k][ch] - c.rgb[ch]);
                best = std::min(best, e);
            }
            total += c.m * best;
        }
        return total;
    }

    // The channel value of a centred point in units of its bit width.
    double Units(const sVec& p, int ch) const
    {
        // A channel of weight 0 has no position to recover, and dividing by the weight would fail.
        if (mWeights[ch] <= 0)
            return 0;
        return (p.v[ch] + mMean.v[ch]) / mWeights[ch] * ((1 << kChannelBits[ch]) - 1);
    }

    // The best of the 64 roundings (each channel of each endpoint down or up).
    sEndpoints RoundPair(const sVec& a, const sVec& b, bool four) const
    {
        sEndpoints best;
        best.four = four;
        for (int combo = 0; combo < 64; ++combo)
        {
            sEndpoints e;
            e.four = four;
            for (int ch = 0; ch < 3; ++ch)
            {
                const int most = (1 << kChannelBits[ch]) - 1;
                const double ua = Units(a, ch), ub = Units(b, ch);
                // Bits 0 to 2 of combo raise the channels of the first endpoint and bits 3 to 5
                // those of the second: combo 10 raises the first green and the second red.
                // Clamping is needed because the candidate points may lie outside the cube.
                e.c0[ch] = std::clamp(int(std::floor(ua)) + ((combo >> ch) & 1), 0, most);
                e.c1[ch] = std::clamp(int(std::floor(ub)) + ((combo >> (ch + 3)) & 1), 0, most);
            }
            e.error = ErrorOf(e.c0, e.c1, four);
            if (best.error < 0 || e.error < best.error)
                best = e;
        }
        return best;
    }

    // A fit that uses few groups leaves freedom in where its points sit on the ramp. The
    // alternatives stretch the line so the same points land on other entries, and the lowest
    // decoded error wins.
    sEndpoints Round(const sSplit& fit) const
    {
        const bool firstFour = mAllowFour && (fit.allFour || !mAllowThree);
        sEndpoints best = RoundPair(fit.a, fit.b, firstFour);
        auto consider = [&](const sVec& a, const sVec& b, bool four)
        {
            const sEndpoints e = RoundPair(a, b, four);
            if (e.error < best.error)
                best = e;
        };
        const sVec& e0 = fit.a;
        const sVec& e1 = fit.b;
        if (mAllowThree && fit.used == 2)
        {
            // For points 10 and 20, these give the ramps 0, 10, 20 and 10, 20, 30, each with one
            // point as midpoint.
            consider(e0 * 2 - e1, e1, false);
            consider(e0, e1 * 2 - e0, false);
        }
        if (mAllowFour && fit.used == 2)
        {
            // For points 10 and 20, the four ramps run from 10 to 20, 10 to 40, -10 to 20 and 0 to
            // 30; the last three step by 10 and so contain both points.
            consider(e0, e1, true);
            consider(e0, e1 * 3 - e0 * 2, true);
            consider(e0 * 3 - e1 * 2, e1, true);
            consider(e0 * 2 - e1, e1 * 2 - e0, true);
        }
        if (mAllowFour && fit.used == 3)
            consider(e0, e1, true);
        if (mAllowFour && (fit.used == 2 || fit.used == 3))
        {
            // Points 10 and 20 give 5, 10, 15, 20 and 10, 15, 20, 25. Both also hold the midpoint
            // 15, which lets a three-step ramp be expressed with four colours.
            consider(e0 * 1.5 - e1 * 0.5, e1, true);
            consider(e0, e1 * 1.5 - e0 * 0.5, true);
        }
        return best;
    }

    // --- Output.

    void Write(sEndpoints e, uint8* out) const
    {
        // The endpoints come by value because they may be swapped below.
        uint16 v0 = Pack565(e.c0), v1 = Pack565(e.c1);
        bool four = e.four;
        const bool equal = v0 == v1;
        if (equal)
        {
            // Equal endpoints read as three colours with index 0 naming
            // them; the second is raised unless that would wrap.
            four = false;
            if (v1 != 0xFFFF)
                ++v1;
        }
        else if (four ? v0 < v1 : v0 > v1)
        {
            // Decoders read the mode from the order: first above second means four colours,
            // otherwise three. The unpacked channels are swapped along, as the ramp built next
            // must match the stored order.
            std::swap(v0, v1);
            std::swap(e.c0, e.c1);
        }
        int ramp[4][3];
        const int entries = RampOf(e.c0, e.c1, four, ramp);
        uint32 indices = 0;
        for (int p = 0; p < 16; ++p)
        {
            // Absent pixels keep index 0, and so do coloured pixels when the endpoints are equal.
            int index = 0;
            if (mTile.present[p] && !Taken(p))
                index = 3;
            else if (mTile.present[p] && !equal)
                index = NearestEntry(mTile.pixels[p], ramp, entries);
            // Pixel 0 takes the lowest two bits; pixel 5 takes bits 10 and 11 and ends up in
            // out[5].
            indices |= uint32(index) << (2 * p);
        }
        out[0] = uint8(v0), out[1] = uint8(v0 >> 8);
        out[2] = uint8(v1), out[3] = uint8(v1 >> 8);
        for (int i = 0; i < 4; ++i)
            out[4 + i] = uint8(indices >> (8 * i));
    }

    // Ties go to the lower index. With three entries the result stays below 3, so a coloured pixel
    // cannot turn transparent.
    int NearestEntry(const uint8* bgra, const int ramp[4][3], int entries) const
    {
        const int rgb[3] = {bgra[2], bgra[1], bgra[0]};
        int best = 0;
        double bestError = 1e30;
        for (int k = 0; k < entries; ++k)
        {
            double e = 0;
            for (int ch = 0; ch < 3; ++ch)
                e += ChannelError(ch, ramp[k][ch] - rgb[ch]);
            if (e < bestError)
                bestError = e, best = k;
        }
        return best;
    }

    const sS3TCTile& mTile;
    bool mOneBitAlpha;
    double mWeights[3];
    std::vector<sColor> mColors;
    int mExcluded = 0;
    bool mAllowFour = true;
    bool mAllowThree = true;
    // Stays zero until the general fit sets it; the single-colour path does not need it.
    sVec mMean;
};
} // namespace

void CodeRGBBlock(const sS3TCTile& tile, bool oneBitAlpha, bool fourColorOnly, const double weights[3],
                  uint8* out)
{
    cColorFit(tile, oneBitAlpha, fourColorOnly, weights).Encode(out);
}

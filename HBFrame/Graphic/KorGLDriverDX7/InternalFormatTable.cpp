#include "HBFrame/Graphic/KorGLDriverDX7/InternalFormatTable.h"

#include "HBFrame/Graphic/KorGLHelp/TextureFormats.h"

namespace nKGLDX7
{
namespace
{
using namespace nJXKorGL;

struct sWanted
{
    uint32 colorBits;
    uint32 alphaBits;
    // The block format tried first; 0 for none.
    uint32 compressedIdentity;
};

// The compressed formats fall back to the bits of the plain format that
// stands in for them.
constexpr sWanted kWanted[kInternalFormatCount] = {
    {16, 0, 0},
    {24, 0, 0},
    {16, 4, 0},
    {16, 1, 0},
    {32, 8, 0},
    {16, 1, kIdentityDXT1},
    {16, 4, kIdentityDXT3},
    {16, 4, kIdentityDXT5},
};

constexpr uint32 kTopTier = 7;

// How a format fares at one tier: whether it qualifies there and, for the
// tiers that prefer some formats over others, a key where larger is better.
struct sStanding
{
    bool qualifies;
    int64 key;
};

sStanding StandingAt(uint32 tier, const cDXTextureFormatInfo& format, const sWanted& wanted)
{
    const int64 color = format.mColorBits, alpha = format.mAlphaBits;
    const int64 wantColor = wanted.colorBits, wantAlpha = wanted.alphaBits;
    switch (tier)
    {
    case 0:
        return {true, 0};
    case 1: // fewer colour bits than wanted: the most
        return {color < wantColor, color};
    case 2: // more colour bits than wanted: the fewest
        return {color > wantColor, -color};
    case 3:
        return {color == wantColor, 0};
    case 4: // some alpha, less than wanted: the most
        return {wantAlpha > 0 && alpha > 0 && alpha < wantAlpha, alpha};
    case 5: // more alpha than wanted: the least
        return {wantAlpha > 0 && alpha > wantAlpha, -alpha};
    case 6:
        return {wantAlpha > 0 && alpha == wantAlpha, 0};
    default:
        return {alpha == wantAlpha && color == wantColor, 0};
    }
}

cDXTextureFormatInfo RankedChoice(const std::vector<cDXTextureFormatInfo>& advertised, const sWanted& wanted)
{
    const cDXTextureFormatInfo* first = nullptr;
    uint32 bestTier = 0;
    int64 bestKey = 0;
    for (const cDXTextureFormatInfo& format : advertised)
    {
        for (uint32 tier = kTopTier + 1; tier-- > bestTier;)
        {
            sStanding standing = StandingAt(tier, format, wanted);
            if (!standing.qualifies)
                continue;
            // A higher tier or a better key starts the list again; an equal
            // one joins it behind the first.
            if (!first || tier > bestTier || standing.key > bestKey)
            {
                first = &format;
                bestTier = tier;
                bestKey = standing.key;
            }
            break;
        }
    }
    return first ? *first : cDXTextureFormatInfo{};
}

const cDXTextureFormatInfo* FindIdentity(const std::vector<cDXTextureFormatInfo>& advertised, uint32 identity)
{
    for (const cDXTextureFormatInfo& format : advertised)
        if (format.IsCompressed() && format.mIdentity == identity)
            return &format;
    return nullptr;
}
} // namespace

void Init_PopulateInternalFormatTable(const std::vector<cDXTextureFormatInfo>& advertised,
                                      cDXTextureFormatInfo (&table)[kInternalFormatCount])
{
    for (uint32 internal = 0; internal < kInternalFormatCount; ++internal)
    {
        const sWanted& wanted = kWanted[internal];
        const cDXTextureFormatInfo* compressed =
            wanted.compressedIdentity ? FindIdentity(advertised, wanted.compressedIdentity) : nullptr;
        table[internal] = compressed ? *compressed : RankedChoice(advertised, wanted);
    }
}
} // namespace nKGLDX7

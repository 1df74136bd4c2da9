#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// Where a model of one flat texture colour shows on a screenshot: its pixels
// are that colour under the scene's light, each channel the same share of
// the texture's. An untextured model shows a lit white instead, and ground,
// rails and roads are too dark a shade of any of the generated colours.
namespace ScreenModelColours
{
// The scene's light shows a model's faces at about two thirds of their
// texture or more; the dark road is a third of a light colour.
constexpr double kLeastShade = 0.45;
constexpr double kMostShade = 1.2;
constexpr int kChannelTolerance = 24;

// How far a pixel lies from the texture's colour under the shade of light
// that fits it best: its channels' largest difference; negative when no
// shade of the scene's light fits. texture is 0x..RRGGBB (the alpha byte of
// a BGRA texel word is ignored).
inline double LitColourDistance(uint32_t rgb, uint32_t texture)
{
    const int shifts[] = {16, 8, 0};
    double dot = 0.0, square = 0.0;
    for (const int shift : shifts)
    {
        const double shown = double(rgb >> shift & 0xFF), wanted = double(texture >> shift & 0xFF);
        dot += shown * wanted;
        square += wanted * wanted;
    }
    const double shade = square > 0.0 ? dot / square : 0.0;
    if (shade < kLeastShade || shade > kMostShade)
        return -1.0;
    double distance = 0.0;
    for (const int shift : shifts)
        distance = std::max(distance,
                            std::abs(double(rgb >> shift & 0xFF) - shade * double(texture >> shift & 0xFF)));
    return distance;
}

inline bool ShowsLitColour(uint32_t rgb, uint32_t texture)
{
    const double distance = LitColourDistance(rgb, texture);
    return distance >= 0.0 && distance <= kChannelTolerance;
}

// Of the textures the pixel shows within the tolerance, the one it lies
// nearest; -1 for none. A face in shadow may pass for a darker model's
// colour, but it lies nearer its own.
template <class tTextures>
int NearestLitColour(uint32_t rgb, const tTextures& textures, double tolerance = kChannelTolerance)
{
    int nearest = -1;
    double least = tolerance;
    int index = 0;
    for (const uint32_t texture : textures)
    {
        const double distance = LitColourDistance(rgb, texture);
        if (distance >= 0.0 && distance <= least)
            nearest = index, least = distance;
        ++index;
    }
    return nearest;
}
} // namespace ScreenModelColours

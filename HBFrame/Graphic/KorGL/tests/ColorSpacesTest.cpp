/*
 * Checks the conversions between RGB and the HSB, HLS, CYMK and CYM forms, by known values and by
 * converting there and back. The byte forms keep hue and saturation on 0 to 255, while the float
 * forms need the brightness rescaled between the two directions. The last test makes the same
 * round trips through the graphic system's interface.
 */
#include "HBFrame/Graphic/KorGL/HBColorSpaces.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <array>

using namespace HBColorSpaces;

namespace
{
using tColorTriple = std::array<int, 3>;

// Every channel value from 0 to 255 in steps of 5, so 255 is among them.
template <class tVisit> void ForColorGrid(tVisit visit)
{
    // This gives 52 values per channel and 140,608 colours, against about 16.8 million for the
    // full range.
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                visit(uint8(r), uint8(g), uint8(b));
}
} // namespace

TEST(ColorSpaces, ByteHSBOfKnownColours)
{
    // The byte hue spreads the circle over 0 to 255: yellow at 60 of 360 degrees is 42.5, cut to
    // 42. Black and grey have no hue, and theirs is given as 0.
    const struct
    {
        tColorTriple rgb;
        tColorTriple hsb;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 0, 0}, {0, 255, 255}},
        {{128, 128, 128}, {0, 0, 128}},
        {{255, 255, 0}, {42, 255, 255}},
    };
    for (const auto& c : cases)
    {
        uint8 h, s, v;
        RGBToHSB(uint8(c.rgb[0]), uint8(c.rgb[1]), uint8(c.rgb[2]), h, s, v);
        EXPECT_EQ((tColorTriple{h, s, v}), c.hsb) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
    }
}

TEST(ColorSpaces, ByteInversesWithoutSaturationGiveGrey)
{
    for (int hue : {0, 100, 255})
    {
        uint8 r, g, b;
        // Without saturation the hue must not matter. The cast of the hue selects the byte form;
        // with plain int literals the byte and float forms would fit equally well. HSB takes the
        // brightness last, HLS the lightness in the middle.
        HSBToRGB(uint8(hue), 0, 77, r, g, b);
        EXPECT_EQ((tColorTriple{r, g, b}), (tColorTriple{77, 77, 77}));
        HLSToRGB(uint8(hue), 91, 0, r, g, b);
        EXPECT_EQ((tColorTriple{r, g, b}), (tColorTriple{91, 91, 91}));
    }
    uint8 r, g, b;
    HSBToRGB(uint8(0), uint8(255), uint8(255), r, g, b);
    EXPECT_EQ((tColorTriple{r, g, b}), (tColorTriple{255, 0, 0}));
}

TEST(ColorSpaces, CYMKAndCYMGiveBackEveryColour)
{
    int mismatches = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
            {
                uint8 c, y, m, k, r2, g2, b2;
                RGBToCYMK(uint8(r), uint8(g), uint8(b), c, y, m, k);
                CYMKToRGB(c, y, m, k, r2, g2, b2);
                // Counted instead of checked one by one, so a broken conversion gives one failure
                // and not millions.
                mismatches += r2 != r || g2 != g || b2 != b;
            }
    EXPECT_EQ(mismatches, 0);

    uint8 c, y, m, k;
    RGBToCYMK(255, 255, 255, c, y, m, k);
    // White gives the highest k, so a large k does not stand for much black.
    EXPECT_EQ(k, 255);
    RGBToCYM(10, 20, 30, c, y, m);
    // Each output is 255 minus the input in the same place, as in 255 - 10 = 245; y therefore goes
    // with green and m with blue.
    EXPECT_EQ((tColorTriple{c, y, m}), (tColorTriple{245, 235, 225}));
}

TEST(ColorSpaces, FloatFormsRoundTripThroughTheirInverses)
{
    int hsbMismatches = 0;
    int hlsMismatches = 0;
    ForColorGrid(
        [&](uint8 r, uint8 g, uint8 b)
        {
            float h, s, v, l;
            uint8 r2, g2, b2;
            RGBToHSB(r, g, b, h, s, v);
            // The value comes on the 0 to 255 scale and goes back on 0 to 1.
            HSBToRGB(h, s, v / 255.0f, r2, g2, b2);
            hsbMismatches += r2 != r || g2 != g || b2 != b;
            RGBToHLS(r, g, b, h, l, s);
            HLSToRGB(h, l, s, r2, g2, b2);
            hlsMismatches += r2 != r || g2 != g || b2 != b;
        });
    EXPECT_EQ(hsbMismatches, 0);
    EXPECT_EQ(hlsMismatches, 0);

    float h, l, s;
    RGBToHLS(40, 40, 40, h, l, s);
    // Hue and saturation of a grey are exactly 0, so they are compared exactly. The lightness is
    // computed, as the sum of the largest and smallest channel over 510, here 80 / 510.
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(l, 80.0f / 510.0f);
}

TEST(ColorSpaces, GraphicSystemHandsOutTheConversions)
{
    cJXAutoRefCount<cHBGraphicSystem> graphicSystem(new cHBGraphicSystem);
    // Calling through the interface shows that the conversions can be reached without the concrete
    // class.
    cIHBGraphicSystem& service = *graphicSystem;
    uint8 c, y, m, k, r, g, b;
    service.RGBToCYMK(200, 100, 50, c, y, m, k);
    service.CYMKToRGB(c, y, m, k, r, g, b);
    EXPECT_EQ((tColorTriple{r, g, b}), (tColorTriple{200, 100, 50}));
    float h, s, v;
    service.RGBToHSB(200, 100, 50, h, s, v);
    service.HSBToRGB(h, s, v / 255.0f, r, g, b);
    EXPECT_EQ((tColorTriple{r, g, b}), (tColorTriple{200, 100, 50}));
}

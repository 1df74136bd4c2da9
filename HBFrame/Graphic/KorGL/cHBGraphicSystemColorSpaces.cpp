/*
 * Forwards the graphics system's colour conversions to the HBColorSpaces functions of the same
 * names and reads no member on the way. Results come back through the reference parameters. RGB
 * channels are uint8 throughout, while the hue-based models come in a uint8 and a float form, and
 * the argument types alone decide which one runs.
 */
#include "HBFrame/Graphic/KorGL/HBColorSpaces.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicSystem.h"

// The colour-space conversions: the graphics system's state plays no part.

void cHBGraphicSystem::RGBToHSB(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& saturation,
                                uint8& brightness)
{
    HBColorSpaces::RGBToHSB(red, green, blue, hue, saturation, brightness);
}

// The float references select the float overload of HBColorSpaces; passing uint8 variables instead
// would pick the one above.
void cHBGraphicSystem::RGBToHSB(uint8 red, uint8 green, uint8 blue, float& hue, float& saturation,
                                float& brightness)
{
    HBColorSpaces::RGBToHSB(red, green, blue, hue, saturation, brightness);
}

void cHBGraphicSystem::HSBToRGB(uint8 hue, uint8 saturation, uint8 brightness, uint8& red, uint8& green,
                                uint8& blue)
{
    HBColorSpaces::HSBToRGB(hue, saturation, brightness, red, green, blue);
}

void cHBGraphicSystem::HSBToRGB(float hue, float saturation, float brightness, uint8& red, uint8& green,
                                uint8& blue)
{
    HBColorSpaces::HSBToRGB(hue, saturation, brightness, red, green, blue);
}

// Lightness comes second and saturation third here, whereas the HSB calls put saturation second.
// The types are alike, so swapped arguments still compile.
void cHBGraphicSystem::RGBToHLS(uint8 red, uint8 green, uint8 blue, uint8& hue, uint8& lightness,
                                uint8& saturation)
{
    HBColorSpaces::RGBToHLS(red, green, blue, hue, lightness, saturation);
}

void cHBGraphicSystem::RGBToHLS(uint8 red, uint8 green, uint8 blue, float& hue, float& lightness,
                                float& saturation)
{
    HBColorSpaces::RGBToHLS(red, green, blue, hue, lightness, saturation);
}

void cHBGraphicSystem::HLSToRGB(uint8 hue, uint8 lightness, uint8 saturation, uint8& red, uint8& green,
                                uint8& blue)
{
    HBColorSpaces::HLSToRGB(hue, lightness, saturation, red, green, blue);
}

void cHBGraphicSystem::HLSToRGB(float hue, float lightness, float saturation, uint8& red, uint8& green,
                                uint8& blue)
{
    HBColorSpaces::HLSToRGB(hue, lightness, saturation, red, green, blue);
}

// The order is cyan, yellow, magenta, not the familiar CMY. All six parameters are byte-sized, so
// the compiler can't catch a mix-up.
void cHBGraphicSystem::RGBToCYM(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow,
                                uint8& magenta)
{
    HBColorSpaces::RGBToCYM(red, green, blue, cyan, yellow, magenta);
}

void cHBGraphicSystem::CYMToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8& red, uint8& green,
                                uint8& blue)
{
    HBColorSpaces::CYMToRGB(cyan, yellow, magenta, red, green, blue);
}

void cHBGraphicSystem::RGBToCYMK(uint8 red, uint8 green, uint8 blue, uint8& cyan, uint8& yellow,
                                 uint8& magenta, uint8& black)
{
    HBColorSpaces::RGBToCYMK(red, green, blue, cyan, yellow, magenta, black);
}

// Black is the fourth input, ahead of the three outputs.
void cHBGraphicSystem::CYMKToRGB(uint8 cyan, uint8 yellow, uint8 magenta, uint8 black, uint8& red,
                                 uint8& green, uint8& blue)
{
    HBColorSpaces::CYMKToRGB(cyan, yellow, magenta, black, red, green, blue);
}

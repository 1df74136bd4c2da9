#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Conversions between RGB and the HSB (hexcone), HLS, CYM and CYMK colour
// models, pure functions of their arguments; the graphics system hands them
// out unchanged.
//
// Byte forms: every component is 0 to 255, hues included (a full turn is 256).
// Float forms: hues in degrees 0 to 360, saturation and lightness 0 to 1. The
// float RGBToHSB reports its value on the 0 to 255 scale, while the float
// HSBToRGB takes it on the 0 to 1 scale: divide by 255 between the two.
namespace HBColorSpaces
{
void RGBToHSB(uint8 r, uint8 g, uint8 b, uint8& h, uint8& s, uint8& v);
void RGBToHSB(uint8 r, uint8 g, uint8 b, float& h, float& s, float& v);
void HSBToRGB(uint8 h, uint8 s, uint8 v, uint8& r, uint8& g, uint8& b);
void HSBToRGB(float h, float s, float v, uint8& r, uint8& g, uint8& b);
void RGBToHLS(uint8 r, uint8 g, uint8 b, uint8& h, uint8& l, uint8& s);
void RGBToHLS(uint8 r, uint8 g, uint8 b, float& h, float& l, float& s);
void HLSToRGB(uint8 h, uint8 l, uint8 s, uint8& r, uint8& g, uint8& b);
void HLSToRGB(float h, float l, float s, uint8& r, uint8& g, uint8& b);
void RGBToCYM(uint8 r, uint8 g, uint8 b, uint8& c, uint8& y, uint8& m);
void CYMToRGB(uint8 c, uint8 y, uint8 m, uint8& r, uint8& g, uint8& b);
// k takes the common part; the other three keep what is left of 255 - channel.
void RGBToCYMK(uint8 r, uint8 g, uint8 b, uint8& c, uint8& y, uint8& m, uint8& k);
void CYMKToRGB(uint8 c, uint8 y, uint8 m, uint8 k, uint8& r, uint8& g, uint8& b);
} // namespace HBColorSpaces

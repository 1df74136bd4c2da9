#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Numbers of the common layout words that the control families read. The
// common vocabulary registers them first, so every family sees these.
namespace LayoutWord
{
constexpr uint32 kFont = 0xF000;
constexpr uint32 kBkgColor = 0xF001;
constexpr uint32 kForeColor = 0xF002;
constexpr uint32 kNotify = 0xF003;
constexpr uint32 kGutters = 0xF004;
constexpr uint32 kStyle = 0xF005;
constexpr uint32 kLeft = 0xF006;
constexpr uint32 kRight = 0xF007;
constexpr uint32 kCenter = 0xF008;
constexpr uint32 kSunken = 0xF00B;
constexpr uint32 kRaised = 0xF00C;
constexpr uint32 kFill = 0xF00D;
constexpr uint32 kNoFill = 0xF00E;
constexpr uint32 kColorFontNormal = 0xF00F;
constexpr uint32 kColorFontDisabled = 0xF010;
constexpr uint32 kColorFontHilited = 0xF011;
constexpr uint32 kColorFontNormalBkg = 0xF012;
constexpr uint32 kColorFontDisabledBkg = 0xF013;
constexpr uint32 kColorFontHilitedBkg = 0xF014;
constexpr uint32 kAlign = 0xF015;
constexpr uint32 kImage = 0xF016;
constexpr uint32 kImageRect = 0xF018;
constexpr uint32 kOutline = 0xF019;
// A text-family word that other families read as well.
constexpr uint32 kAutoFit = 0x304;
} // namespace LayoutWord

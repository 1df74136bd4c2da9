#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The faces of the panel's buttons: a strip of the four looks a button
// takes (disabled, normal, pressed, under the pointer), each a framed face
// with a small picture at its left, or filling it when the face is square.
namespace GameDataFolder
{
// The small pictures, each drawn from 8 × 8 cells at twice their size.
enum class eGlyph
{
    kNone,
    kRoad,
    kRail,
    kHighway,
    kSubway,
    kBus,
    kPlane,
    kShip,
    kZone,
    kDezone,
    kPowerLine,
    kPowerPlant,
    kWater,
    kGarbage,
    kPolice,
    kFire,
    kSchool,
    kHealth,
    kPark,
    kStar,
    kBulldozer,
    kQuery,
    kTraffic,
    kPause,
    kPlay,
    kPlayFaster,
    kPlayFastest,
    kZoomIn,
    kZoomOut,
    kRotateLeft,
    kRotateRight,
    kHide,
    kRaise,
    kLower,
    kErode,
    kEdges,
    kSign,
    kLabel,
    kSun,
    kMoon,
    kSunAndMoon,
    kMenu,
    kHeli,
    kStreet,
    kAvenue,
    kFarm,
    kFactory,
    kCoin,
    kMask,
};

constexpr int32 kGlyphSide = 16;

// The four looks side by side, each width × height; with twoRows a second
// row below, greyed, for a button that shows whether the game is paused.
cJXAutoRefCount<cIHBBuffer> ButtonFace(int32 width, int32 height, eGlyph glyph, uint32 glyphRGB,
                                       bool twoRows);
// A picture of that size, every pixel see-through.
cJXAutoRefCount<cIHBBuffer> BlankPicture(int32 width, int32 height);
// The picture alone on a plain square of the given colour, as a menu item's
// icon.
cJXAutoRefCount<cIHBBuffer> GlyphIcon(int32 side, eGlyph glyph, uint32 glyphRGB, uint32 backgroundRGB);
} // namespace GameDataFolder

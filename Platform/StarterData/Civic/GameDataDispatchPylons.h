#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The signs of the police's and the firefighters' dispatch pylons in the
// generated data folder, in "Emergency.dat": one texture for each dispatch
// state a pylon asks for. Each texture is the pylon's atlas, a column for
// each look of the sign (shown, carried by the dispatch tool, blinking):
// a board in the service's colour on a grey pole, with a pale plate at its
// top where the pylon writes its call number and a lamp of the state's
// colour below the plate. A blinking sign shows the lamp's colour over the
// whole board.
namespace GameDataFolder
{
class cPackageWriter;

// The services' boards (BGRA): a vivid blue and a crimson, unlike the
// vehicles, the buildings and the ground, so that a sign never passes for
// the unit it sends.
constexpr uint32 kPolicePylonBGRA = 0xFF1020F0;
constexpr uint32 kFirePylonBGRA = 0xFFF00050;
// Where the call number stands on the board.
constexpr uint32 kPylonPlateBGRA = 0xFFF4F0E4;
// The texture's side in texels; the atlas is the pylon's atlas side in
// view units, four of them a texel.
constexpr int kPylonSignTextureSide = 64;

// The sign texture's texel (BGRA) at (x, y) for a board of the service's
// colour whose lamp shows the state's colour; see-through outside the
// sign's columns and around its pole.
uint32 PylonSignTexel(uint32 serviceBGRA, uint32 stateBGRA, int x, int y);

// Writes the sign textures into the open package; false, with the reason
// in error, when one could not be written.
bool WriteDispatchPylons(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

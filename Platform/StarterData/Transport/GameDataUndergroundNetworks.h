#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"

// The water pipes and the subway of the generated data folder, in the
// network package. Both lay the road's shapes by tile rules of their own:
// the straight and the dead end are the pieces that build their bodies from
// the kinds' cross-sections, the bend, the T and the cross small models of
// their own. The textures of those bodies, of the trench they lie in and
// of its walls; the subway's track through every piece; and the data views
// their tools show them in, below the ground.
namespace GameDataFolder
{
class cPackageWriter;

// Straight, bend, T, cross and dead end, as the road's: the unturned
// straight runs from edge 1 to edge 3 and the dead end opens to edge 3, as
// the bodies' cross-sections lie.
constexpr tRoadPiece kUndergroundPieces[] = {
    {0x4B00, 0b1010}, {0xE001, 0b0011}, {0xE101, 0b0111}, {0xE201, 0b1111}, {0x300, 0b1000}};

constexpr uint32 kPipeTileRuleInstances[] = {4, 3};
constexpr uint32 kSubwayTileRuleInstances[] = {12, 11};
// The model of a piece is the kind's offset or-ed with its piece ID.
constexpr uint32 kUndergroundModelGroup = 0xBADB57F1;
constexpr uint32 kPipeModelOffset = 0x06000000;
constexpr uint32 kSubwayModelOffset = 0x07000000;
// The subway's track templates, by piece ID or-ed with this offset.
constexpr uint32 kSubwayPathGroup = 0xA966883F;
constexpr uint32 kSubwayPathOffset = 0x06000000;
constexpr int kSubwayPathType = 4;

// The bodies' colours (BGRA): the pipes a light grey the watering tints,
// the subway's tube concrete, the trench earth.
constexpr uint32 kPipeBodyBGRA = 0xFFE0D8D0;
constexpr uint32 kSubwayBodyBGRA = 0xFF9098A0;
constexpr uint32 kTrenchBGRA = 0xFF7A5030;

// The data views of the pipe and subway tools, by their view IDs.
constexpr uint32 kPipeToolView = 0xF0;
constexpr uint32 kSubwayToolView = 0xF1;

// How deep the networks lie: the trench floor under the ground, and the
// pieces' own tuning, one for both kinds since the pieces share it.
constexpr float kUndergroundDepth = 4.0f;

// Writes the rules, textures, models, paths and views into the open package;
// false when one could not be written.
bool WriteUndergroundNetworks(cPackageWriter& package);
} // namespace GameDataFolder

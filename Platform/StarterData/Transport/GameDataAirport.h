#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// The airport of the generated data folder, in "Airport.dat": a lot with an
// airplane stand, a flat building that hosts one airplane and keeps it as a
// fire plane's station, and two runway marker props of runway 1 at the ends of a runway
// along the lot's length; the marker props' exemplars; the airplane, an
// aircraft exemplar of the hosted airplanes' group (and of the fire planes'
// group, so that a fire-plane dispatch finds the city's aircraft for it)
// wearing a flat cross of its own colour; and an automata script that makes
// the airplanes' group an automata group of the airplane class.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kAirportPackage = "Airport.dat";
constexpr uint32 kAirportLotID = 0x0D47C501;
// The lot: 12 × 4 cells with the runway along its length, the stand on the
// near side of it. The hosted airplane stands in the stand's middle, on its
// bottom: the stand is lower than the airplane's wings, so that the
// airplane does not collide with it and roll off.
constexpr uint8 kAirportLotWidth = 12;
constexpr uint8 kAirportLotDepth = 4;
constexpr float kAirportRunwayZ = 44.0f;
constexpr float kAirportRunwayEnds[2] = {8.0f, 184.0f};
constexpr float kAirportStandX = 96.0f;
constexpr float kAirportStandZ = 16.0f;
constexpr float kAirportStandSide = 16.0f;
constexpr float kAirportStandHeight = 1.0f;

constexpr uint32 kAirportBuildingGroup = 0x0D47C510;
constexpr uint32 kAirportStandBuildingType = 0x0D47C511;
constexpr uint32 kAirportBuildingTypeCount = 1;
// The stand hosts one airplane of the hosted airplanes' exemplar group
// (hosting value 2) and is the station of one fire plane.
constexpr uint8 kAirportHostedAircraftValue = 2;
constexpr int32 kAirportFirePlanes = 1;

// The runway marker prop (a prop type is its exemplar's instance).
constexpr uint32 kRunwayMarkerPropType = 0x0D47C520;
constexpr uint8 kRunwayNumber = 1;

constexpr uint32 kAirplaneExemplarGroup = 0x0D47C530;
constexpr uint32 kAirplaneExemplarInstance = 0x0D47C531;
constexpr const char* kAirplaneName = "Generated airplane";
// The hosted airplanes' exemplar group, and the fire planes' group that a
// fire-plane dispatch asks the automata managers for.
constexpr uint32 kAirplaneGroup = 0x4305;
constexpr uint32 kFirePlaneGroup = 0x4303;
constexpr uint32 kAirplaneModelGroup = 0x0D47C540;
constexpr uint32 kAirplaneModelInstance = 0x0D47C541;
// A fuselage along z and wings along x, flat, a little over the ground.
constexpr float kAirplaneLength = 14.0f;
constexpr float kAirplaneSpan = 16.0f;
constexpr float kAirplaneChord = 3.0f;
constexpr float kAirplaneModelHeight = 1.5f;
constexpr uint32 kAirplaneTexture = 0x0D47C551;
// Orange, like neither the grass, the roads nor the other vehicles.
constexpr uint32 kAirplaneBGRA = 0xFFF07010;

constexpr uint32 kAirportScriptInstance = 0x0D47C560;
// Loaded after the folder's first automata script, whose tables it extends.
constexpr uint32 kAirportScriptPackage = 44;

// A flat aircraft model: a body along z, the facing, of the length and the
// chord's width, crossed by a piece of the span along x, both at the height
// over the model's origin, drawn with the texture.
struct FlatCross
{
    float length;
    float span;
    float chord;
    float height;
    uint32 texture;
};
std::vector<uint8> FlatCrossModel(const FlatCross& cross);

// Writes the lot, the exemplars, the model, its texture and the script into
// the open package; false, with the reason in error, when one could not be
// written.
bool WriteAirport(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

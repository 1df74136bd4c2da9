#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Transport/GameDataPathSets.h"
#include <vector>

#include <string>

// Trains and buses of the generated data folder, in "Transit.dat": the
// rail's tile rules (the road's shapes, so that a rail drag bends and
// closes into a loop as a road does), its pieces' path sets with one track
// both ways through the middle of each edge, and their tracks' textures; a freight
// train's engine and car exemplars and a bus exemplar, each wearing a
// flat model of its own colour; a bus stop's building and lot; and an
// automata configuration script
// that makes their groups automata groups of the engine, car and bus
// classes, so that the city's vehicle manager makes them.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kTransitPackage = "Transit.dat";

// Straight, corner, T, cross and dead end, in the order of the road's. Each
// piece has a texture of its own, by its ID: an ID whose low four bits are 0
// would look it up at the view's zoom.
constexpr tRoadPiece kRailPieces[] = {
    {0x5D21, 0b0101}, {0x5D22, 0b0011}, {0x5D23, 0b0111}, {0x5D24, 0b1111}, {0x5D25, 0b0001}};
// The rail's complex and simple tile-rule resources.
constexpr uint32 kRailTileRuleInstances[] = {6, 5};
constexpr int kRailPathType = 3;

// The freight train: its engine's group, which calls for cars of the car
// group; both belong to the trains' occupant group.
constexpr uint32 kTrainEngineGroup = 0x4215;
constexpr uint32 kTrainCarGroup = 0x4201;
constexpr uint32 kTrainOccupantGroup = 0x4005;
// The freight trains' populate layer and the group the traffic draws its
// engines from: the engine belongs to that group too, so that the traffic
// puts a freight train on the rails where freight rides them. Its cars
// come with it and serve no layer of their own.
constexpr uint8 kFreightTrainPopulateLayer = 5;
constexpr uint32 kFreightTrainLayerGroup = 0x4216;
constexpr uint32 kBusGroup = 0x0D47E001;
// The bus also belongs to the buses' occupant group, by which the game
// knows it as a bus.
constexpr uint32 kBusOccupantGroup = 0x4200;
// The populate layer of the buses' group: the traffic puts a bus on the
// road where the commuters' routes ride one, as it puts cars where they
// drive.
constexpr uint8 kBusPopulateLayer = 2;

constexpr uint32 kTransitExemplarGroup = 0x0D47E010;
constexpr uint32 kTrainEngineExemplarInstance = 0x0D47E011;
constexpr uint32 kTrainCarExemplarInstance = 0x0D47E012;
constexpr uint32 kBusExemplarInstance = 0x0D47E013;

constexpr uint32 kTransitModelGroup = 0x0D47E020;
constexpr uint32 kTrainEngineModelInstance = 0x0D47E021;
constexpr uint32 kTrainCarModelInstance = 0x0D47E022;
constexpr uint32 kBusModelInstance = 0x0D47E023;
// Lengths of the models, flat rectangles of one width standing a little
// over the ground.
constexpr float kTrainEngineModelLength = 12.0f;
constexpr float kTrainCarModelLength = 10.0f;
constexpr float kBusModelLength = 10.0f;
constexpr float kTransitModelWidth = 4.0f;
constexpr float kTransitModelHeight = 2.0f;
// Plain textures of the models, by texture ID, and their colours (BGRA):
// a yellow engine, magenta cars and a cyan bus, none of them like the
// grass, the road or the rails.
constexpr uint32 kTrainEngineTexture = 0x0D47E031;
constexpr uint32 kTrainCarTexture = 0x0D47E032;
constexpr uint32 kBusTexture = 0x0D47E033;
constexpr uint32 kTrainEngineBGRA = 0xFFF0D020;
constexpr uint32 kTrainCarBGRA = 0xFFC020C0;
constexpr uint32 kBusBGRA = 0xFF20C0E0;

// A bus stop: a small shelter of the bus stops' occupant group on a lot of
// one cell, placed beside a road; buses passing it halt there.
constexpr uint32 kBusStopBuildingType = 0x0D47E014;
// The transit buildings in the building catalogue: the bus stop.
constexpr uint32 kTransitBuildingTypeCount = 1;
constexpr uint32 kBusStopOccupantGroup = 0x1301;
// The lot is the one the panel's bus stop button places.
constexpr uint32 kBusStopLotID = 0x05000001;
constexpr uint32 kBusStopFirstObjectInstance = 0x0D47E051;
// The shelter's size in metres: x, height, z. Its model is a flat
// rectangle as long as the shelter, in a red none of the vehicles wear.
constexpr float kBusStopShelterSize[] = {8.0f, 3.0f, 4.0f};
constexpr uint32 kBusStopModelInstance = 0x0D47E024;
constexpr uint32 kBusStopTexture = 0x0D47E034;
constexpr uint32 kBusStopBGRA = 0xFFD02020;
// The stop is where walkers board the bus and riders step off: minutes a
// traveller pays to board, and the travellers it serves before boarding
// slows down; without a capacity nobody boards. A quarter of a minute lets
// the commuters of the homes around a stop, not only of the one at its
// door, ride where the bus beats the walk.
constexpr float kBusStopEntryMinutes = 0.25f;
constexpr float kBusStopCapacity = 2000.0f;

constexpr uint32 kTransitScriptInstance = 0x0D47E040;
constexpr uint32 kTransitScriptPackage = 42;

// A registration point on a flat model's top, at a share of its half length
// along z: -1 its back end, 0 its middle.
struct tFlatRegPoint
{
    const char* name;
    float along;
};

// A flat model of the given length, in the transit models' group and width,
// wearing the texture, with the registration points on its top: for other
// automata of the folder too.
bool WriteTransitModel(cPackageWriter& package, uint32 instance, float length, uint32 texture,
                       const std::vector<tFlatRegPoint>& regPoints = {});

// Writes the rail data, the exemplars, their models and textures, the bus
// stop and the script into the open package; false, with the reason in error, when one
// could not be written.
bool WriteTransit(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

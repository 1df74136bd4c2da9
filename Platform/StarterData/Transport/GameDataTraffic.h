#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The city's ordinary traffic in the generated data folder, in
// "Traffic.dat": a car exemplar of the vehicle group the vehicle manager
// peoples the roads with, and a pedestrian exemplar of the pedestrian
// manager's group, each wearing a flat model of its own colour, so that
// the cars and people the traffic managers spawn, and a script's
// create_automaton of either group, have something to draw.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kTrafficPackage = "Traffic.dat";
constexpr uint32 kCarGroup = 0x4002;
constexpr uint32 kPedestrianGroup = 0x4001;

constexpr uint32 kTrafficExemplarGroup = 0x0D47C700;
constexpr uint32 kCarExemplarInstance = 0x0D47C711;
constexpr uint32 kPedestrianExemplarInstance = 0x0D47C712;
constexpr uint32 kCarModelInstance = 0x0D47C721;
constexpr uint32 kPedestrianModelInstance = 0x0D47C722;
// Lengths of the flat models, metres.
constexpr float kCarModelLength = 5.0f;
constexpr float kPedestrianModelLength = 1.5f;
// Plain textures and their colours (ARGB): an orange car and a blue
// pedestrian, like none of the ground, the road or the other automata.
constexpr uint32 kCarTexture = 0x0D47C731;
constexpr uint32 kPedestrianTexture = 0x0D47C732;
constexpr uint32 kCarBGRA = 0xFFF08020;
constexpr uint32 kPedestrianBGRA = 0xFF3050F0;
// The car is a vehicle the city earns: the Vehicles menu lists it by its
// name and its icon (the same whether or not a mission waits for it) once
// the town has a source building of the cars.
constexpr uint32 kEarnedVehicleProperty = 0x8BBD735E;
constexpr uint32 kVehicleMenuNameProperty = 0x899AFBAD;
constexpr uint32 kVehicleMenuIconProperties[] = {0x8A2602B8, 0xABE1AF70};
constexpr uint32 kCarMenuIcon = 0x0D47C741;
// The car's registration point for the effect that lets the view follow a
// car the player queries.
constexpr const char* kCarCameraPoint = "fx_carcam";
// Its back end's point for the exhaust's puffs.
constexpr const char* kCarExhaustPoint = "fx_exhaust";
// The populate layers both kinds are spawned for: the kind's own layer,
// fed by the commuters' routed trips, and the layer of the trips of the
// lots beside the network.
constexpr uint8 kTrafficPopulateLayers[] = {1, 7};

// Writes the exemplars, their models and textures into the open package;
// false, with the reason in error, when one could not be written.
bool WriteTraffic(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

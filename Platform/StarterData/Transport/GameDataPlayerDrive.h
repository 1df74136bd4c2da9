#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the player drives a vehicle with, in "Automata.dat": the drive keys
// (the arrows: accelerate, brake, left and right), the driving panel's
// exemplar with its panel of a speed knob and the zoom buttons, the
// minimised panel, the mission status panel shown beside them, the car
// group's drive parameters, and the rail junctions' arrow images and marker
// models.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kDrivingPanelExemplar = 0x0BE8824F;
constexpr uint32 kDrivingPanelLayout = 0x0D47D100;
constexpr uint32 kMissionStatusLayout = 0x0D47D101;
constexpr uint32 kMinimizedDrivingPanelLayout = 0x8C1A5C9F;
constexpr uint32 kPlayerDriveScriptInstance = 0x0D47D102;
// After the car group's own script.
constexpr uint32 kPlayerDriveScriptPackage = 47;
// The drive parameters' top speed, metres per millisecond (72 km/h).
constexpr float kCarTopSpeed = 0.02f;

bool WritePlayerDrive(cPackageWriter& package);
} // namespace GameDataFolder

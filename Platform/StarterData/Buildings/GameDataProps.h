#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Transport/GameDataAutomata.h"

#include <filesystem>
#include <string>

// The props of the generated data folder: a package of prop exemplars
// (exemplar type 30, a prop type being the exemplar's instance) and one
// prop placement-properties record.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kPropPackage = "Props.dat";
constexpr uint32 kPropExemplarGroup = 0x0D47A0A0;
constexpr uint32 kPropExemplarType = 30;
// A plain lamp post and an automata-controller prop, which carries the
// automata script's generator.
constexpr uint32 kLampPropType = 0x0D47A0A1;
constexpr uint32 kControllerPropType = 0x0D47A0A2;
constexpr const char* kControllerTemplate = kScriptedGenerator;
constexpr float kLampSize[3] = {2.0f, 6.0f, 2.0f};
// The lamp's model, a slim dark post of the lamp's height, in a package of
// the props' models.
constexpr const char* kPropModelPackage = "PropModels.dat";
constexpr uint32 kPropModelGroup = 0x0D47A0B0;
constexpr uint32 kLampModelInstance = 0x0D47A0B1;
constexpr uint32 kLampTexture = 0x0D47A0B2;
constexpr uint32 kLampBGRA = 0xFF404850;
constexpr float kLampPostSide = 0.8f;
// The placement properties, with a first flag and a block that tell them
// apart from an empty record.
constexpr uint32 kPlacementPropertiesInstance = 0x0D47A0A9;
constexpr uint8 kPlacementFirstFlag = 1;
constexpr uint8 kPlacementBlockFill = 0x5A;

// Writes the package into the data folder; false, with the reason in
// error, when it could not be written.
bool WriteProps(const std::filesystem::path& folder, std::string& error);
// Writes the props' models into the open package; false, with the reason in
// error, when one could not be written.
bool WritePropModels(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

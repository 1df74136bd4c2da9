#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <string>

class cVQMEffectsResource;

// The starter effects compiled into a packed effects resource, the form the
// game reads its effects in, written into the effects package.
namespace GameDataFolder
{
class cPackageWriter;

// The main packed effects resource, which the game reads first.
constexpr uint32 kPackedEffectsInstance = 1;
constexpr const char* kPackedEffectsName = "starter";

// Effect text parsed into a new resource; null, with the line and reason in
// error, when a line does not parse.
cJXAutoRefCount<cVQMEffectsResource> PackedEffects(const std::string& text, std::string& error);
// The starter effects as the main resource, through the resource's factory.
bool WritePackedEffects(cPackageWriter& package, std::string& error);
// The effects package: the effects' own textures and the packed effects.
bool WriteEffectsPackage(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>

// The city's ambience in the starter data: the audio tuning names one
// ambience layer, which loops its sound over the empty cells around the
// camera; the fire station loops a sound of its own (both among the
// looping sounds).
class cKZResExemplar;

namespace GameDataFolder
{
class cPackageWriter;

constexpr float kAmbienceAttentionRadius = 70.0f;
constexpr uint32 kAmbienceLayer = 0x4A0D3E74;

// The ambience manager's properties of the audio tuning.
void AddAmbienceTuning(cKZResExemplar& tuning);
// The layer's exemplar.
bool WriteAmbience(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

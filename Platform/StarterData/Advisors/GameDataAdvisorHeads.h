#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <string>

// The advisors' heads: each advisor of the panel's row wears a small
// portrait of its own, a head and shoulders in its own colours on a ground
// of its own, painted in code as a texture on a thin card that the head
// window draws. The portrait's mouth follows the advisor's mood: neutral,
// smiling, frowning or open in alarm.
namespace GameDataFolder
{
class cPackageWriter;

struct sAdvisorLook
{
    int32 advisorID;
    uint32 groundRGB;
    uint32 skinRGB;
    uint32 hairRGB;
    uint32 shirtRGB;
};
// The row's seven advisors.
std::span<const sAdvisorLook> AdvisorLooks();

// The head window's moods by the index the head picks them with.
constexpr int32 kHeadMoodCount = 4;
constexpr int32 kPortraitSide = 32;
// A portrait's texel (0xRRGGBB) at (x, y), y running down from its top.
uint32 PortraitTexel(const sAdvisorLook& look, int32 moodIndex, int32 x, int32 y);

// The model of an advisor's head in a mood, as the heads' table names it.
uint32 HeadModelInstance(size_t lookIndex, int32 moodIndex);

// The "advisor_heads" table: each advisor's eight head animations, the
// second four the same moods as the first.
std::string AdvisorHeadsScript();
bool WriteAdvisorHeads(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

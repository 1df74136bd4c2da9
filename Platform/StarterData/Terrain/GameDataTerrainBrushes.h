#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

// The landscape brushes of an established city's god panel: raise, lower
// and level, each a brush exemplar in the terrain's brush group with a
// price per application, stamped through a round grey footprint in the
// terrain's image group.
namespace GameDataFolder
{
class cPackageWriter;

constexpr const char* kTerrainBrushPackage = "TerrainBrushes.dat";
constexpr uint32 kBrushExemplarGroup = 0x6A01FC2A;

// The god panel's buttons and the brushes they start.
constexpr uint32 kRaiseLandButton = 0x4A32DDC7;
constexpr uint32 kLowerLandButton = 0xEA32DDBB;
constexpr uint32 kLevelLandButton = 0xEA32DDE5;
constexpr uint32 kRaiseLandBrush = 0x0A33E37B;
constexpr uint32 kLowerLandBrush = 0xEA33E2FD;
constexpr uint32 kLevelLandBrush = 0x4A524342;

// Five zoom levels, the farthest first: a brush covers more land, and costs
// more, the farther out the view is.
constexpr float kLandBrushSizes[] = {160.0f, 128.0f, 96.0f, 64.0f, 48.0f};
constexpr float kLandBrushCosts[] = {40.0f, 30.0f, 20.0f, 10.0f, 5.0f};

// The footprints: a dome, full in the middle and nothing past its rim, and
// its inverse, which lowers the land where the dome would raise it.
constexpr uint32 kDomeFootprint = 0x0D47B900;
constexpr uint32 kPitFootprint = 0x0D47B901;
constexpr int32 kFootprintSide = 32;
std::vector<uint8> FootprintTexels(bool pit);

// A brush of the terrain's brush group stamped through one footprint.
constexpr uint32 kRaiseLowerType = 0;
struct sLandBrush
{
    uint32 id;
    const char* name;
    uint32 type;
    uint32 footprint;
    // A texel of this value leaves the land as it is.
    uint8 neutral;
    // Metres per texel step for raising and lowering; the share of the way
    // to the stroke's height a full texel moves for levelling.
    float strength;
};
// Writes the brush's exemplar, of the sizes given for the zoom levels from
// the farthest, priced like the land brushes; false when it could not be
// written.
bool WriteLandBrush(cPackageWriter& package, const sLandBrush& brush, const std::vector<float>& sizes);

// Writes the footprints and the brushes into the open package; false, with
// the reason in error, when one could not be written.
bool WriteTerrainBrushes(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder

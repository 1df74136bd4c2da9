#include "Platform/StarterData/Terrain/GameDataTerrainBrushes.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Package/Pictavo/pictavo/SHPIWriter.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Terrain/GameDataTerrain.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace GameDataFolder
{
namespace
{
// Shape-file entry code of one grey byte per texel.
constexpr uint8 kGreyEntry = 0x64;
constexpr uint8 kFullTexel = 255;

// The brush's properties and those of its first component.
constexpr uint32 kCostProperty = 0x8A020101;
constexpr uint32 kRotationStepProperty = 0x8A020102;
constexpr uint32 kFootprintProperty = 0x8A020200;
constexpr uint32 kBrushSizeProperty = 0x8A020202;
constexpr uint32 kStrengthProperty = 0x8A020203;
constexpr uint32 kNeutralTexelProperty = 0x8A020204;
constexpr uint32 kTypeProperty = 0x8A020205;
constexpr uint32 kRaiseLowerType = 0;
constexpr uint32 kLevelType = 5;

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

// About a metre in the middle per application.
constexpr float kRaiseLowerStrength = 0.004f;
constexpr float kLevelStrength = 1.0f;
constexpr sLandBrush kLandBrushes[] = {
    {kRaiseLandBrush, "Brush: raise land", kRaiseLowerType, kDomeFootprint, 0, kRaiseLowerStrength},
    {kLowerLandBrush, "Brush: lower land", kRaiseLowerType, kPitFootprint, kFullTexel, kRaiseLowerStrength},
    {kLevelLandBrush, "Brush: level land", kLevelType, kDomeFootprint, 0, kLevelStrength},
};

std::vector<float> PerZoom(const float (&values)[5])
{
    return {std::begin(values), std::end(values)};
}

void FillBrush(const sLandBrush& brush, cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarNameProperty, cJXString(brush.name), false);
    AddFloats(record, kCostProperty, PerZoom(kLandBrushCosts));
    // The round footprint looks the same however it turns.
    AddFloats(record, kRotationStepProperty, {0.0f});
    cKZPropertyHelp::SetPropertyValue(holder, kTypeProperty, brush.type);
    cKZPropertyHelp::SetPropertyValue(holder, kFootprintProperty, brush.footprint);
    cKZPropertyHelp::SetPropertyValue(holder, kNeutralTexelProperty, brush.neutral);
    AddFloats(record, kBrushSizeProperty, PerZoom(kLandBrushSizes));
    AddFloats(record, kStrengthProperty, std::vector<float>(std::size(kLandBrushSizes), brush.strength));
}

bool WriteFootprint(cPackageWriter& package, uint32 instance, bool pit)
{
    sSHPIEntry entry;
    entry.code = kGreyEntry;
    entry.width = entry.height = uint16(kFootprintSide);
    entry.name = "brsh";
    entry.texels = FootprintTexels(pit);
    const std::vector<uint8> file = SHPIWriteFile({entry});
    return package.Raw({kTerrainImageType, kTerrainImageGroup, instance},
                       std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}
} // namespace

std::vector<uint8> FootprintTexels(bool pit)
{
    std::vector<uint8> texels;
    const float half = float(kFootprintSide) / 2.0f;
    for (int32 y = 0; y < kFootprintSide; ++y)
        for (int32 x = 0; x < kFootprintSide; ++x)
        {
            const float dx = (float(x) + 0.5f - half) / half;
            const float dy = (float(y) + 0.5f - half) / half;
            const float dome = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            const uint8 texel = uint8(float(kFullTexel) * dome);
            texels.push_back(pit ? uint8(kFullTexel - texel) : texel);
        }
    return texels;
}

bool WriteTerrainBrushes(cPackageWriter& package, std::string& error)
{
    if (!WriteFootprint(package, kDomeFootprint, false) || !WriteFootprint(package, kPitFootprint, true))
        return error = "cannot write the land brushes' footprints", false;
    for (const sLandBrush& brush : kLandBrushes)
        if (!package.Exemplar({cIKZResExemplar::kType, kBrushExemplarGroup, brush.id},
                              [&brush](cKZResExemplar& record) { FillBrush(brush, record); }))
            return error = std::string("cannot write ") + brush.name, false;
    return true;
}
} // namespace GameDataFolder

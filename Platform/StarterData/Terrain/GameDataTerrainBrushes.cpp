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
constexpr uint32 kLevelType = 5;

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

void FillBrush(const sLandBrush& brush, const std::vector<float>& sizes, cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarNameProperty, cJXString(brush.name), false);
    AddFloats(record, kCostProperty, PerZoom(kLandBrushCosts));
    // The round footprint looks the same however it turns.
    AddFloats(record, kRotationStepProperty, {0.0f});
    cKZPropertyHelp::SetPropertyValue(holder, kTypeProperty, brush.type);
    cKZPropertyHelp::SetPropertyValue(holder, kFootprintProperty, brush.footprint);
    cKZPropertyHelp::SetPropertyValue(holder, kNeutralTexelProperty, brush.neutral);
    AddFloats(record, kBrushSizeProperty, sizes);
    AddFloats(record, kStrengthProperty, std::vector<float>(sizes.size(), brush.strength));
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

bool WriteLandBrush(cPackageWriter& package, const sLandBrush& brush, const std::vector<float>& sizes)
{
    return package.Exemplar({cIKZResExemplar::kType, kBrushExemplarGroup, brush.id},
                            [&](cKZResExemplar& record) { FillBrush(brush, sizes, record); });
}

bool WriteTerrainBrushes(cPackageWriter& package, std::string& error)
{
    if (!WriteFootprint(package, kDomeFootprint, false) || !WriteFootprint(package, kPitFootprint, true))
        return error = "cannot write the land brushes' footprints", false;
    for (const sLandBrush& brush : kLandBrushes)
        if (!WriteLandBrush(package, brush, PerZoom(kLandBrushSizes)))
            return error = std::string("cannot write ") + brush.name, false;
    return true;
}
} // namespace GameDataFolder

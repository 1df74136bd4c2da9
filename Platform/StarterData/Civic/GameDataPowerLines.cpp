/*
 * Supplies three separate pieces of the power lines: the ini text, the tuning costs and the
 * records of the pole and its textures. They don't call one another but meet in shared ids. The
 * ini text names kPowerPoleExemplar, WritePowerLines writes the exemplar under that id, and the
 * exemplar's model keys name the model that WritePoleModel stores.
 */
#include "Platform/StarterData/Civic/GameDataPowerLines.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
// The model is stored under this group and FillPole's key looks for it there, so both use this
// constant.
constexpr uint32 kPoleModelGroup = 0xBADB57F1;
// A pole's shadow would fall over the whole of its span: the box it casts
// it from holds the cells its wires cross.
constexpr uint32 kNoShadowProperty = 0x029244DB;
constexpr uint32 kConcreteBGRA = 0xFFA0A8A8;
constexpr uint32 kMarkerBGRA = 0xFFE04020;

// A mast, and two pairs of cross-arms along x and along z at the heights
// the wires hang from, reaching past the farthest attachment point.
std::vector<ModelBox> PoleBoxes()
{
    // Half extents about the axis: the mast is 1.2 m square, an arm 14 m from tip to tip and 0.8 m
    // thick.
    constexpr float kMast = 0.6f, kArm = 7.0f, kArmThickness = 0.4f;
    // The upper arms reach from 38.3 to 39.1 m, just under the mast's top at 40. With two arms at
    // each height and the mast, the model has five boxes.
    constexpr float kArmHeights[] = {31.7f, 38.7f};
    std::vector<ModelBox> boxes{{{-kMast, 0, -kMast}, {kMast, kPowerPoleHeight, kMast}}};
    for (const float y : kArmHeights)
    {
        boxes.push_back(
            {{-kArm, y - kArmThickness, -kArmThickness}, {kArm, y + kArmThickness, kArmThickness}});
        boxes.push_back(
            {{-kArmThickness, y - kArmThickness, -kArm}, {kArmThickness, y + kArmThickness, kArm}});
    }
    return boxes;
}

void FillPole(cKZResExemplar& record)
{
    record.AddProperty(kExemplarNameProperty, cJXString("Generated power pole"), false);
    const std::vector<uint32> key{kModelType, kPoleModelGroup, kPowerPoleModelInstance};
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The one model for every view: the pole turns itself to face it.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyInstance, key);
    // The base key repeats the instance key, so both properties lead to the same model.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMModelMakerUtility::kModelKeyBase, key);
    cKZPropertyHelp::SetPropertyValue(holder, kNoShadowProperty, true);
}

bool WritePoleModel(cPackageWriter& package)
{
    const uint32 texture[] = {kPowerPoleTexture};
    const std::vector<uint8> model = BoxesModelBytes(PoleBoxes(), kPowerPoleTexture);
    // The view carries the size, since binary data may hold zero bytes that would end a C string.
    // It does not own the bytes; model keeps them alive through the call.
    return WritePlainTextures(package, texture, kPowerPoleBGRA) &&
           package.Raw({kModelType, kPoleModelGroup, kPowerPoleModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size()));
}
} // namespace

std::string PowerPolesIniText()
{
    std::string text = "[PowerPoles]\n";
    char entry[32];
    // Mask 0 gets an entry too, and all masks name the same pole, as its arms lie along both axes.
    // The first entry reads "0 = 0x0D4E9100".
    for (int mask = 0; mask < cVQMPowerLineTool::kDirectionMasks; ++mask)
    {
        // An entry needs at most 26 bytes: 11 for the number, 3 for " = ", 10 for the id, the
        // newline and the ending zero.
        std::snprintf(entry, sizeof entry, "%d = 0x%08X\n", mask, unsigned(kPowerPoleExemplar));
        text += entry;
    }
    return text;
}

void AddPowerLineTuning(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // Sets these two properties and leaves the rest of the shared record alone.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPowerLineTool::kCostPerPoleProperty, kPowerPoleCost);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPowerLineTool::kCostPerWireCellProperty,
                                      kPowerLineCostPerWireCell);
}

bool WritePowerLines(cPackageWriter& package)
{
    using cPole = cVQMPowerPoleOccupant;
    // One array for each colour; the footing's top and wall share theirs. The chain below stops at
    // the first failure and, having no error text to fill, reports only false.
    const uint32 wire[] = {cPole::kPowerLineTexture};
    const uint32 marker[] = {cPole::kPowerLineBuoyTexture};
    const uint32 concrete[] = {cPole::kFoundationTopTexture, cPole::kFoundationWallTexture};
    return WritePlainTextures(package, wire, kPowerLineWireBGRA) &&
           WritePlainTextures(package, marker, kMarkerBGRA) &&
           WritePlainTextures(package, concrete, kConcreteBGRA) && WritePoleModel(package) &&
           package.Exemplar({cIKZResExemplar::kType, kPowerPoleExemplarGroup, kPowerPoleExemplar}, FillPole);
}
} // namespace GameDataFolder

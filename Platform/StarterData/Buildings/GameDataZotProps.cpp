/*
 * Writes a prop exemplar and a box model for each row of a constant table of signs. The exemplar
 * names its model by the group and instance under which the box is then written, and both are read
 * from the same row, so they agree. Rows go out in table order, and the first failure ends the run
 * without undoing earlier signs.
 */
#include "Platform/StarterData/Buildings/GameDataZotProps.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"

namespace GameDataFolder
{
namespace
{
struct sZotProp
{
    uint32 propType;
    const char* name;
    uint32 modelInstance;
    uint32 texture;
    uint32 bgra;
};

// Prop types and model instances each act as instances within one group, so no two rows may share
// either.
constexpr sZotProp kZotProps[] = {
    {cVQMLotDeveloper::kZotPropNoPower, "Generated no-power sign", 0x0D47A0D1, 0x0D47A0D5, kPowerZotBGRA},
    {cVQMLotDeveloper::kZotPropNoWater, "Generated no-water sign", 0x0D47A0D2, 0x0D47A0D6, kWaterZotBGRA},
    {cVQMLotDeveloper::kZotPropNoRoad, "Generated no-road sign", 0x0D47A0D3, 0x0D47A0D7, kRoadZotBGRA},
    {cVQMLotDeveloper::kZotPropNoCommute, "Generated no-commute sign", 0x0D47A0D4, 0x0D47A0D8,
     kCommuteZotBGRA},
};

void FillZotProp(cKZResExemplar& record, const sZotProp& zot)
{
    record.AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(zot.name), false);
    // The sign is a cube, with the same side here as in its box model.
    AddFloats(record, cVQMPropManager::kPropertySize, {kZotSide, kZotSide, kZotSide});
    NameBoxModel(record, kZotModelGroup, zot.modelInstance);
}
} // namespace

bool WriteZotProps(cPackageWriter& package, std::string& error)
{
    // The exemplar is written before its box, and a failure of either reports the sign by its
    // name.
    for (const sZotProp& zot : kZotProps)
        if (!package.Exemplar({cIKZResExemplar::kType, kZotPropGroup, zot.propType},
                              [&zot](cKZResExemplar& record) { FillZotProp(record, zot); }) ||
            !WriteBoxModel(package,
                           {kZotModelGroup, zot.modelInstance, zot.texture, zot.bgra, kZotSide, kZotSide}))
            return error = std::string("cannot write the sign ") + zot.name, false;
    return true;
}
} // namespace GameDataFolder

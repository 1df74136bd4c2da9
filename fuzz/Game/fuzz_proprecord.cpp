// Arbitrary bytes read as the record of each prop class through the game save
// stream, then saved and loaded again (see FuzzSavedRecord.h), and as the
// prop placement properties' serial record in both byte orders.
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/Occupants/cVQMPropOccupantVisualEffect.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Properties/cVQMPropPlacementProperties.h"
#include "VQMLib/Properties/cVQMPropPlacementPropertiesFactory.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <vector>

namespace fuzz_proprecord
{
namespace
{
// A loaded prop waits for its Init and faces one of its four sides.
void CheckProp(const cVQMPropOccupant& prop)
{
    const int orientation = const_cast<cVQMPropOccupant&>(prop).GetOrientation();
    FuzzRequire(!prop.IsInitialized() && orientation >= 0 && orientation <= 3);
}

// A loaded decal has no overlay of this session.
void CheckTerrainDecal(const cVQMPropOccupantTerrainDecal& decal)
{
    CheckProp(decal);
    FuzzRequire(decal.GetDecalHandle() == cITRNOverlayManager::kInvalidHandle);
}

// Effects are made at Init, never by a load.
void CheckVisualEffect(const cVQMPropOccupantVisualEffect& prop)
{
    CheckProp(prop);
    FuzzRequire(prop.GetEffect() == nullptr);
}

// A loaded label keeps a height it would accept and has no decals yet.
void CheckTextDecal(const cVQMTextDecalOccupant& label)
{
    CheckProp(label);
    FuzzRequire(label.GetTextHeight() > 0.0f && label.GetTextHeight() < 8.0f);
    FuzzRequire(label.GetLandHandle() == cITRNOverlayManager::kInvalidHandle &&
                label.GetWaterHandle() == cITRNOverlayManager::kInvalidHandle);
}

// The quad is built at Init, never by a load.
void CheckBurntBuilding(const cVQMPropOccupantBurntBuilding& burnt)
{
    CheckProp(burnt);
    FuzzRequire(burnt.GetQuad() == nullptr);
}

// Controllers are made at Init, never by a load.
void CheckAutomataController(const cVQMPropOccupantAutomataController& prop)
{
    CheckProp(prop);
    FuzzRequire(prop.GetController() == nullptr);
}

void CheckSignpost(const cVQMSignpostOccupant& sign)
{
    CheckProp(sign);
}

const nFuzzSavedRecord::Loader kPropRecords[] = {
    {"prop", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupant, &CheckProp>},
    {"terrain decal", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantTerrainDecal, &CheckTerrainDecal>},
    {"visual effect", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantVisualEffect, &CheckVisualEffect>},
    {"text decal", &nFuzzSavedRecord::LoadSaveLoad<cVQMTextDecalOccupant, &CheckTextDecal>},
    {"burnt building", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantBurntBuilding, &CheckBurntBuilding>},
    {"signpost", &nFuzzSavedRecord::LoadSaveLoad<cVQMSignpostOccupant, &CheckSignpost>},
    {"automata controller",
     &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantAutomataController, &CheckAutomataController>},
};

cJXAutoRefCount<cIHBPersistResource> NewPlacementProperties(cVQMPropPlacementPropertiesFactory& factory)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(factory.CreateInstance(cVQMPropPlacementProperties::kType, cIHBPersistResource::kIID,
                                       resource.AsPPVoidParam()));
    return resource;
}

// What reads writes back the same bytes, and those read again.
void LoadSaveLoadPlacementProperties(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMPropPlacementPropertiesFactory> factory(new cVQMPropPlacementPropertiesFactory);
    for (const bool littleEndian : {true, false})
    {
        cJXAutoRefCount<cMemoryRecord> record(
            new cMemoryRecord({}, nullptr, std::vector<uint8>(data, data + size), littleEndian));
        auto properties = NewPlacementProperties(*factory);
        if (!factory->SerialRead(*properties, *record))
            continue;
        const uint32 used = record->GetPosition();
        cJXAutoRefCount<cMemoryRecord> written(new cMemoryRecord({}, nullptr, {}, littleEndian));
        FuzzRequire(factory->SerialWrite(*properties, *written));
        FuzzRequire(written->mBytes == std::vector<uint8>(data, data + used));
        FuzzRequire(written->SeekAbsolute(0) &&
                    factory->SerialRead(*NewPlacementProperties(*factory), *written));
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPropRecords);
    LoadSaveLoadPlacementProperties(data, size);
    return 0;
}
} // namespace fuzz_proprecord

QM_FUZZ_ENTRY(proprecord)

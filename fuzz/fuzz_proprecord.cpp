// Arbitrary bytes read as each prop class's record through the game save
// stream, then saved and loaded again (see FuzzSavedRecord.h), and as the
// prop placement properties' serial record in both byte orders.
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQM000App/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/cVQMPropOccupant.h"
#include "VQMLib/cVQMPropOccupantAutomataController.h"
#include "VQMLib/cVQMPropPlacementProperties.h"
#include "VQMLib/cVQMPropPlacementPropertiesFactory.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <vector>

namespace
{
// A loaded prop waits for its Init, faces one of its four sides and keeps
// only the four timer bits it was saved with.
void CheckProp(const cVQMPropOccupant& prop)
{
    auto& readable = const_cast<cVQMPropOccupant&>(prop);
    FuzzRequire(!prop.IsInitialized() && readable.GetOrientation() >= 0 && readable.GetOrientation() <= 3);
}

void CheckBurnt(const cVQMPropOccupantBurntBuilding& burnt)
{
    CheckProp(burnt);
    FuzzRequire(burnt.GetQuad() == nullptr);
}

void CheckController(const cVQMPropOccupantAutomataController& controller)
{
    CheckProp(controller);
    FuzzRequire(controller.GetController() == nullptr);
}

const nFuzzSavedRecord::Loader kPropRecords[] = {
    {"prop", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupant, &CheckProp>},
    {"burnt building", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantBurntBuilding, &CheckBurnt>},
    {"automata controller", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantAutomataController, &CheckController>},
};

cJXAutoRefCount<cIHBPersistResource> NewPlacementProperties(cVQMPropPlacementPropertiesFactory& factory)
{
    cJXAutoRefCount<cIHBPersistResource> resource;
    FuzzRequire(factory.CreateInstance(cVQMPropPlacementProperties::kType, cIHBPersistResource::kIID,
                                       resource.AsPPVoidParam()));
    return resource;
}

// What reads writes back to the same bytes, and reads again.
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
        FuzzRequire(written->SeekAbsolute(0) && factory->SerialRead(*NewPlacementProperties(*factory), *written));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPropRecords);
    LoadSaveLoadPlacementProperties(data, size);
    return 0;
}

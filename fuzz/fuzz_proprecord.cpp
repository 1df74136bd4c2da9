// Arbitrary bytes read as the record of each prop class through the game save
// stream, then saved and loaded again (see FuzzSavedRecord.h).
#include "VQM000App/cITRNOverlayManager.h"
#include "VQMLib/cVQMPropOccupant.h"
#include "VQMLib/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/cVQMPropOccupantVisualEffect.h"
#include "VQMLib/cVQMTextDecalOccupant.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>

namespace
{
// A loaded prop waits for its Init.
void CheckProp(const cVQMPropOccupant& prop)
{
    FuzzRequire(!prop.IsInitialized());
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

const nFuzzSavedRecord::Loader kPropRecords[] = {
    {"prop", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupant, &CheckProp>},
    {"terrain decal", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantTerrainDecal, &CheckTerrainDecal>},
    {"visual effect", &nFuzzSavedRecord::LoadSaveLoad<cVQMPropOccupantVisualEffect, &CheckVisualEffect>},
    {"text decal", &nFuzzSavedRecord::LoadSaveLoad<cVQMTextDecalOccupant, &CheckTextDecal>},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kPropRecords);
    return 0;
}

#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/Vehicles/cVQMTank.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstddef>
#include <cstdint>

// The tank's record, of either version and with any model places, read
// through the game save stream, saved and loaded again; the places a record
// gave then choose among three models as a restored tank's Init does.
namespace nFuzzTankRecords
{
class cFuzzTank : public cVQMTank
{
public:
    static constexpr size_t kModelCount = 3;

    cFuzzTank() : cVQMTank(nullptr, {}) {}

    // A restored tank with a hull and two more models takes the loaded
    // tank's places: either both models, two of the others, or neither.
    void ChooseModelsAsPlacedBy(const cFuzzTank& loaded)
    {
        mTurret.savedIndex = loaded.mTurret.savedIndex;
        mBarrel.savedIndex = loaded.mBarrel.savedIndex;
        mbLoadedFromSave = true;
        for (size_t index = 0; index < kModelCount; ++index)
            mModels.emplace_back(new cQ3DModelInstanceAnimated);
        TakeTurretAndBarrel();
        FuzzRequire((mTurret.model == nullptr) == (mBarrel.model == nullptr));
        if (!mTurret.model)
            return;
        FuzzRequire(mTurret.model != mBarrel.model);
        FuzzRequire(mTurret.model != mModels.front() && mBarrel.model != mModels.front());
    }
};

inline void CheckTank(const cFuzzTank& tank)
{
    FuzzRequire(!tank.IsInitialized());
    FuzzRequire(!tank.GetTurretModel() && !tank.GetBarrelModel());
    cJXAutoRefCount<cFuzzTank> restored(new cFuzzTank);
    restored->ChooseModelsAsPlacedBy(tank);
}

inline constexpr nFuzzSavedRecord::Loader kTankRecords[] = {
    {"tank", &nFuzzSavedRecord::LoadSaveLoad<cFuzzTank, &CheckTank>},
};

inline void LoadTankRecords(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kTankRecords);
}
} // namespace nFuzzTankRecords

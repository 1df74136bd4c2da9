#pragma once
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstddef>
#include <cstdint>

// The patrol car's and the riot policeman's records. Outside a loaded city
// no saved object comes back, so a record naming its policeman or his car is
// refused and one naming none loads with none.
namespace nFuzzPoliceRecords
{
class cFuzzPatrolCar : public cVQMPatrolCar
{
public:
    cFuzzPatrolCar() : cVQMPatrolCar(nullptr, {}) {}
};

// A loaded car waits for its Init to light up and holds no policeman.
inline void CheckPatrolCar(const cFuzzPatrolCar& car)
{
    nFuzzOccupantRecords::CheckOccupant(car);
    FuzzRequire(!car.EmergencyLightsOn() && car.GetPullOverController() == nullptr);
    FuzzRequire(car.GetRiotPolice() == nullptr);
}

// A loaded policeman has no car; his first tick would fade him away.
inline void CheckRiotPolice(const cVQMRiotPolice& policeman)
{
    nFuzzOccupantRecords::CheckOccupant(policeman);
    FuzzRequire(policeman.GetPatrolCar() == nullptr);
}

inline constexpr nFuzzSavedRecord::Loader kLoaders[] = {
    {"patrol car", &nFuzzSavedRecord::LoadSaveLoad<cFuzzPatrolCar, &CheckPatrolCar>},
    {"riot police", &nFuzzSavedRecord::LoadSaveLoad<cVQMRiotPolice, &CheckRiotPolice>},
};

inline void LoadFuzzedRecords(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLoaders);
}
} // namespace nFuzzPoliceRecords

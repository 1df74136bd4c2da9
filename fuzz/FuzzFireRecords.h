#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstddef>
#include <cstdint>

// Arbitrary bytes read as a fire truck's record and as its crew's, through
// the game save stream, then saved and loaded again. Both classes are
// registered, so that the truck's reference may name a crew and the crew's
// its truck (the owner present), or name nothing or another class (the
// owner missing).
namespace nFuzzFireRecords
{
class cFuzzFireTruck : public cVQMFireTruck
{
public:
    cFuzzFireTruck() : cVQMFireTruck(nullptr, {}) {}
};

class cFuzzFireCrew : public cVQMZellFireCrew
{
public:
    cFuzzFireCrew() : cVQMZellFireCrew(nullptr) {}
};

class cFuzzFireDirector : public cJXCOMDllDirector
{
public:
    cFuzzFireDirector()
    {
        AddCls(cVQMFireTruck::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cVQMFireTruck(nullptr, {})); });
        AddCls(cVQMZellFireCrew::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cVQMZellFireCrew(nullptr)); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0A7F; }
};

// A loaded truck waits for its Init with its lights off, holding a crew or
// none.
inline void CheckFireTruck(const cFuzzFireTruck& truck)
{
    nFuzzOccupantRecords::CheckOccupant(truck);
    FuzzRequire(!truck.EmergencyLightsOn());
    const cVQMZellFireCrew* crew = truck.GetFireCrew();
    FuzzRequire(!crew || crew->GetHBCLSID() == cVQMZellFireCrew::kCLSID);
}

// A loaded crew has a truck or none, and neither targets nor effects until
// it works again.
inline void CheckFireCrew(const cFuzzFireCrew& crew)
{
    nFuzzOccupantRecords::CheckOccupant(crew);
    const cVQMFireTruck* truck = crew.GetFireTruck();
    FuzzRequire(!truck || truck->GetHBCLSID() == cVQMFireTruck::kCLSID);
    FuzzRequire(!crew.GetClosestFire() && !crew.GetClosestToxicSpill());
    FuzzRequire(!crew.GetStreamEffect() && !crew.GetSplashEffect());
}

inline const nFuzzSavedRecord::Loader kFireRecords[] = {
    {"fire truck", &nFuzzSavedRecord::LoadSaveLoad<cFuzzFireTruck, &CheckFireTruck>},
    {"fire crew", &nFuzzSavedRecord::LoadSaveLoad<cFuzzFireCrew, &CheckFireCrew>},
};

// Once the framework runs: registers the classes the first time.
inline void FuzzFireRecords(const uint8_t* data, size_t size)
{
    static cFuzzFireDirector* director = []
    {
        auto* made = new cFuzzFireDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kFireRecords);
}
} // namespace nFuzzFireRecords

#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cmath>
#include <cstdint>

// The aircraft manager's record in every version, with its hosted pairs and
// runway markers, the aircraft's and the airplane's records, loaded, saved
// and loaded again.
namespace nFuzzAircraftRecords
{
// An aircraft outside any city and manager, as its record reads.
class cFuzzAircraft : public cVQMAircraft
{
public:
    cFuzzAircraft() : cVQMAircraft(nullptr, {}) {}
};

// An airplane outside any city and manager, as its record reads.
class cFuzzAirplane : public cVQMAirplane
{
public:
    cFuzzAirplane() : cVQMAirplane(nullptr, {}) {}
};

// Saved references to aircraft name their class.
class cFuzzAircraftDirector : public cJXCOMDllDirector
{
public:
    cFuzzAircraftDirector()
    {
        AddCls(cVQMAircraft::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cFuzzAircraft); });
        AddCls(cVQMAirplane::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cFuzzAirplane); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0A80; }
};

// The occupant type is the record's own, as every occupant record keeps it.
inline void CheckAircraft(const cFuzzAircraft& aircraft)
{
    nFuzzOccupantRecords::CheckOccupant(aircraft);
}

// A loaded airplane's home is a place it can stand.
inline void CheckAirplane(const cFuzzAirplane& airplane)
{
    nFuzzOccupantRecords::CheckOccupant(airplane);
    const cQ3DVector3& home = airplane.GetHome();
    FuzzRequire(std::isfinite(home.x) && std::isfinite(home.y) && std::isfinite(home.z));
}

// A loaded manager lists only whole pairs and numbered markers, and counts
// its automata.
inline void CheckAircraftManager(const cVQMAircraftManager& manager)
{
    cVQMAircraftManager& counted = const_cast<cVQMAircraftManager&>(manager);
    FuzzRequire(counted.GetAutomataCount() == manager.GetAutomata().size());
    for (const auto& [occupant, aircraft] : manager.GetHostedPairs())
        FuzzRequire(occupant && aircraft);
    for (const cVQMAircraftManager::RunwayMarker& marker : manager.GetRunwayMarkers())
        FuzzRequire(marker.number != 0);
}

inline const nFuzzSavedRecord::Loader kLoaders[] = {
    {"aircraft manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMAircraftManager, &CheckAircraftManager>},
    {"aircraft", &nFuzzSavedRecord::LoadSaveLoad<cFuzzAircraft, &CheckAircraft>},
    {"airplane", &nFuzzSavedRecord::LoadSaveLoad<cFuzzAirplane, &CheckAirplane>},
};

inline void WithFuzzedRecord(const uint8_t* data, size_t size)
{
    static cFuzzAircraftDirector* director = []
    {
        nFuzzSavedRecord::StartFramework();
        auto* made = new cFuzzAircraftDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kLoaders);
}
} // namespace nFuzzAircraftRecords

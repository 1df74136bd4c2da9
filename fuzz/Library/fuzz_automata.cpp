// Arbitrary bytes read as an automaton's record, with states of every kind,
// as a traffic automaton's record with its route, as a vehicle's record
// with its path history, as a pedestrian's record, as the records of a train
// car, a train, a mass-transit train and an ambulance, as an automata
// manager's record and as a traffic automata manager's record, through the
// game save stream, then
// saved and loaded again (see FuzzSavedRecord.h). The base automaton's class is registered, so that
// references to automata in the record can name it.
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Emergency/cVQMAmbulance.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Trains/cVQMTrainCar.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "fuzz/FuzzAircraftRecords.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzFireRecords.h"
#include "fuzz/FuzzHelicopterRecords.h"
#include "fuzz/FuzzOccupantRecords.h"
#include "fuzz/FuzzPoliceRecords.h"
#include "fuzz/FuzzTankRecords.h"
#include "fuzz/FuzzTrafficEffects.h"
#include "fuzz/FuzzWatercraftRecords.h"

#include <cstdint>
#include <string>

namespace fuzz_automata
{
namespace
{
class cFuzzAutomaton : public cVQMAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0A70;

    cFuzzAutomaton() : cVQMAutomaton(nullptr, {}) {}
    uint32 GetHBCLSID() const override { return kCLSID; }

    size_t StateCount() const { return mStateStack.size(); }
    const tAutomataState* StateAt(size_t index) const { return mStateStack[index]; }
};

// A traffic automaton outside any city and manager, as its record reads.
class cFuzzTrafficAutomaton : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0A72;

    cFuzzTrafficAutomaton() : cVQMTrafficAutomaton(nullptr, {}) {}
    uint32 GetHBCLSID() const override { return kCLSID; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return nullptr; }
};

// A vehicle outside any city and manager, as its record reads.
class cFuzzVehicle : public cVQMVehicle
{
public:
    cFuzzVehicle() : cVQMVehicle(nullptr, {}) {}
};

// A vehicle kind outside any city and manager, as its record reads.
template <class tKind> class cFuzzVehicleKind : public tKind
{
public:
    cFuzzVehicleKind() : tKind(nullptr, {}) {}
};

// A pedestrian outside any city and manager, as its record reads.
class cFuzzPedestrian : public cVQMPedestrian
{
public:
    cFuzzPedestrian() : cVQMPedestrian(nullptr, {}) {}
};

// An ambulance outside any city and manager, as its record reads.
class cFuzzAmbulance : public cVQMAmbulance
{
public:
    cFuzzAmbulance() : cVQMAmbulance(nullptr, {}) {}
};

class cFuzzAutomataDirector : public cJXCOMDllDirector
{
public:
    cFuzzAutomataDirector()
    {
        AddCls(cFuzzAutomaton::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cFuzzAutomaton); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0A71; }
};

// A loaded automaton waits for its Init, and its states come without
// templates, made for the types they were saved under.
void CheckAutomaton(const cFuzzAutomaton& automaton)
{
    nFuzzOccupantRecords::CheckOccupant(automaton);
    for (size_t index = 0; index < automaton.StateCount(); ++index)
        FuzzRequire(automaton.StateAt(index)->behavior == nullptr);
}

// Cells of a loaded route came from single bytes; no path is followed
// until the manager hands the path back.
void CheckRoute(const cVQMTrafficAutomaton& automaton)
{
    nFuzzOccupantRecords::CheckOccupant(automaton);
    cVQMTrafficAutomaton& asked = const_cast<cVQMTrafficAutomaton&>(automaton);
    for (const cIVQMPathFinder::RouteData& cell : asked.GetRouteInfo())
        FuzzRequire(cell.x >= 0 && cell.x < 256 && cell.z >= 0 && cell.z < 256);
}

void CheckTrafficAutomaton(const cFuzzTrafficAutomaton& automaton)
{
    CheckRoute(automaton);
}

// A loaded vehicle drove over nothing yet and has no previous heading.
void CheckVehicleRecord(const cVQMVehicle& vehicle)
{
    CheckRoute(vehicle);
    FuzzRequire(vehicle.GetPathHistory().empty());
    const cQ3DVector3& heading = vehicle.GetPrevOrient();
    const cQ3DVector3& unset = cVQMAutomaton::kUninit3DVector;
    FuzzRequire(heading.x == unset.x && heading.y == unset.y && heading.z == unset.z);
}

template <class tVehicle> void CheckVehicle(const tVehicle& vehicle)
{
    CheckVehicleRecord(vehicle);
}

// Train kinds outside any city and manager, as their records read.
class cFuzzTrainCar : public cVQMTrainCar
{
public:
    cFuzzTrainCar() : cVQMTrainCar(nullptr, {}) {}
};

class cFuzzTrain : public cVQMTrain
{
public:
    cFuzzTrain() : cVQMTrain(nullptr, {}) {}
};

class cFuzzMassTransitTrain : public cVQMMassTransitTrain
{
public:
    cFuzzMassTransitTrain() : cVQMMassTransitTrain(nullptr, {}) {}
};

void CheckTrainCar(const cFuzzTrainCar& car)
{
    CheckVehicleRecord(car);
}

// A loaded engine lists only the cars that resolved.
void CheckEngine(const cVQMTrain& train)
{
    CheckVehicleRecord(train);
    for (const auto& car : train.GetCars())
        FuzzRequire(car.operator->() != nullptr);
}

void CheckTrain(const cFuzzTrain& train)
{
    CheckEngine(train);
}

void CheckMassTransitTrain(const cFuzzMassTransitTrain& train)
{
    CheckEngine(train);
}

// A loaded ambulance is a loaded vehicle whose lights wait for its Init.
void CheckAmbulance(const cFuzzAmbulance& ambulance)
{
    CheckVehicleRecord(ambulance);
    FuzzRequire(!ambulance.EmergencyLightsOn());
    FuzzRequire(ambulance.GetPullOverController() == nullptr);
}

void CheckPedestrian(const cFuzzPedestrian& pedestrian)
{
    CheckRoute(pedestrian);
}

// A loaded manager lists only the automata it could make, and counts them.
void CheckAutomataManager(const cVQMAutomataManager& manager)
{
    cVQMAutomataManager& counted = const_cast<cVQMAutomataManager&>(manager);
    FuzzRequire(counted.GetAutomataCount() == manager.GetAutomata().size());
    for (cIVQMAutomaton* automaton : manager.GetAutomata())
        FuzzRequire(automaton != nullptr);
}

// A traffic automata manager with the vehicle kind's layers.
class cFuzzTrafficManager : public cVQMTrafficAutomataManager
{
public:
    static constexpr uint32 kPathType = 1;

    cFuzzTrafficManager()
    {
        mDefaultPathType = kPathType;
        SetLayers({1, 2, 3, 5, 4, 7, 6, 8, 9, 10});
    }
};

// The kind's path type stands whatever was stored; the current layer is
// one of the list or none.
void CheckTrafficManager(const cFuzzTrafficManager& manager)
{
    CheckAutomataManager(manager);
    FuzzRequire(manager.GetKindPathType() == cFuzzTrafficManager::kPathType);
    FuzzRequire(manager.GetCurrentLayer() <= cVQMTrafficAutomataManager::kLastPopulateLayer);
}

// A stored layer the list lacks is saved as none, which reads back as the
// first entry: the record settles after its first save, from which the
// usual load, save and load must agree.
void LoadSettledTrafficManager(cVQMDBSegment& segment)
{
    using namespace nFuzzSavedRecord;
    cJXAutoRefCount<cFuzzTrafficManager> first(new cFuzzTrafficManager);
    if (!ReadFrom(segment, kFuzzedKey, *first))
        return;
    CheckTrafficManager(*first);
    std::string fuzzed = RecordBytes(segment, kFuzzedKey);
    WriteTo(segment, kFuzzedKey, *first);
    LoadSaveLoad<cFuzzTrafficManager, &CheckTrafficManager>(segment);
    FuzzRequire(segment.WriteRecord(kFuzzedKey, fuzzed.data(), uint32(fuzzed.size())));
}

const nFuzzSavedRecord::Loader kAutomatonRecords[] = {
    {"traffic effects", &nFuzzSavedRecord::LoadSaveLoad<cFuzzTrafficEffects, &CheckFuzzTrafficEffects>},
    {"automaton", &nFuzzSavedRecord::LoadSaveLoad<cFuzzAutomaton, &CheckAutomaton>},
    {"traffic automaton", &nFuzzSavedRecord::LoadSaveLoad<cFuzzTrafficAutomaton, &CheckTrafficAutomaton>},
    {"vehicle", &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicle, &CheckVehicle<cFuzzVehicle>>},
    {"trailer vehicle", &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicleKind<cVQMTrailerVehicle>,
                                                        &CheckVehicle<cFuzzVehicleKind<cVQMTrailerVehicle>>>},
    {"bus",
     &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicleKind<cVQMBus>, &CheckVehicle<cFuzzVehicleKind<cVQMBus>>>},
    {"getaway van", &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicleKind<cVQMGetawayVan>,
                                                    &CheckVehicle<cFuzzVehicleKind<cVQMGetawayVan>>>},
    {"carjacked vehicle",
     &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicleKind<cVQMCarjackedVehicle>,
                                     &CheckVehicle<cFuzzVehicleKind<cVQMCarjackedVehicle>>>},
    {"limousine", &nFuzzSavedRecord::LoadSaveLoad<cFuzzVehicleKind<cVQMMayorLimo>,
                                                  &CheckVehicle<cFuzzVehicleKind<cVQMMayorLimo>>>},
    {"pedestrian", &nFuzzSavedRecord::LoadSaveLoad<cFuzzPedestrian, &CheckPedestrian>},
    {"train car", &nFuzzSavedRecord::LoadSaveLoad<cFuzzTrainCar, &CheckTrainCar>},
    {"train", &nFuzzSavedRecord::LoadSaveLoad<cFuzzTrain, &CheckTrain>},
    {"mass-transit train", &nFuzzSavedRecord::LoadSaveLoad<cFuzzMassTransitTrain, &CheckMassTransitTrain>},
    {"ambulance", &nFuzzSavedRecord::LoadSaveLoad<cFuzzAmbulance, &CheckAmbulance>},
    {"manager", &nFuzzSavedRecord::LoadSaveLoad<cVQMAutomataManager, &CheckAutomataManager>},
    {"traffic manager", &LoadSettledTrafficManager},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzAutomataDirector* director = []
    {
        nFuzzSavedRecord::StartFramework();
        auto* made = new cFuzzAutomataDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kAutomatonRecords);
    nFuzzTankRecords::LoadTankRecords(data, size);
    nFuzzAircraftRecords::WithFuzzedRecord(data, size);
    nFuzzHelicopterRecords::LoadHelicopterRecords(data, size);
    nFuzzFireRecords::FuzzFireRecords(data, size);
    nFuzzPoliceRecords::LoadFuzzedRecords(data, size);
    nFuzzWatercraftRecords::LoadFuzzedRecords(data, size);
    return 0;
}
} // namespace fuzz_automata

QM_FUZZ_ENTRY(automata)

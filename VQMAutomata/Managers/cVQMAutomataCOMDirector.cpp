/*
 * Hands the base director a table of class IDs and creator functions, so that managers, automaton
 * kinds, controllers and the script system can be made without their concrete types being named.
 * The constructor walks the table once and registers each row with AddCls. Three small templates
 * supply the creators; they differ in the constructor arguments they pass and in the interface
 * through which the new object is returned. The accessor at the end builds the director, and with
 * it the registrations, on its first call.
 */
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"

#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/Controllers/cVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"
#include "VQMAutomata/Emergency/cVQMAmbulance.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMAutomata/Emergency/cVQMZellFireCrew.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrian.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianOneShot.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Trains/cVQMTrainCar.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"
#include "VQMAutomata/Vehicles/cVQMTank.h"
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

namespace
{
struct AutomataClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

// Registered in this order; a class ID that comes twice keeps its first
// creator.
// A new object with no reference, seen through tFace.
template <class T, class tFace> cIHBUnknown* MakeAutomataClass()
{
    // The cast names one base on purpose: a class such as cVQMAutomataManager inherits cIHBUnknown
    // along more than one path, so a direct conversion would be ambiguous. A caller must take a
    // reference before it releases, since cVQMAutomataManager deletes itself when Release finds a
    // count of 0 or 1.
    return static_cast<tFace*>(new T());
}

// An automaton kind made by class ID has no manager and no model yet.
template <class T> cIHBUnknown* MakeAutomatonKind()
{
    // Every kind listed with this template needs a constructor that takes these two arguments and
    // copes with a null first one.
    return static_cast<cIVQMAutomaton*>(new T(nullptr, cHBPersistResourceKey{}));
}

// A pedestrian a vehicle puts on the street, made by class ID without its
// vehicle.
template <class T> cIHBUnknown* MakeOwnedPedestrian()
{
    // The single null stands for the owning vehicle, so this template suits classes whose
    // constructor takes just that argument.
    return static_cast<cIVQMAutomaton*>(new T(nullptr));
}

// A new class needs a row here before it can be made by ID through this director. The template
// must match the constructor: MakeAutomataClass for no arguments, MakeAutomatonKind for two,
// MakeOwnedPedestrian for one. A wrong choice does not compile.
const AutomataClassRow kAutomataClasses[] = {
    {cVQMVehicleManager::kCLSID, &MakeAutomataClass<cVQMVehicleManager, cIVQMAutomataManager>},
    {cVQMVehicle::kCLSID, &MakeAutomatonKind<cVQMVehicle>},
    {cVQMPatrolCar::kCLSID, &MakeAutomatonKind<cVQMPatrolCar>},
    {cVQMFireTruck::kCLSID, &MakeAutomatonKind<cVQMFireTruck>},
    {cVQMTrainCar::kCLSID, &MakeAutomatonKind<cVQMTrainCar>},
    {cVQMTrain::kCLSID, &MakeAutomatonKind<cVQMTrain>},
    {cVQMTrailerVehicle::kCLSID, &MakeAutomatonKind<cVQMTrailerVehicle>},
    {cVQMGetawayVan::kCLSID, &MakeAutomatonKind<cVQMGetawayVan>},
    {cVQMBus::kCLSID, &MakeAutomatonKind<cVQMBus>},
    {cVQMCarjackedVehicle::kCLSID, &MakeAutomatonKind<cVQMCarjackedVehicle>},
    {cVQMTank::kCLSID, &MakeAutomatonKind<cVQMTank>},
    {cVQMMayorLimo::kCLSID, &MakeAutomatonKind<cVQMMayorLimo>},
    {cVQMAmbulance::kCLSID, &MakeAutomatonKind<cVQMAmbulance>},
    {cVQMMassTransitTrain::kCLSID, &MakeAutomatonKind<cVQMMassTransitTrain>},
    {cVQMPedestrianManager::kCLSID, &MakeAutomataClass<cVQMPedestrianManager, cIVQMAutomataManager>},
    {cVQMAircraftManager::kCLSID, &MakeAutomataClass<cVQMAircraftManager, cIVQMAutomataManager>},
    {cVQMWatercraftManager::kCLSID, &MakeAutomataClass<cVQMWatercraftManager, cIVQMAutomataManager>},
    {cVQMPedestrian::kCLSID, &MakeAutomatonKind<cVQMPedestrian>},
    {cVQMPedestrianOneShot::kCLSID, &MakeAutomatonKind<cVQMPedestrianOneShot>},
    // Made without the car that owns him; his record brings it back.
    {cVQMRiotPolice::kCLSID, &MakeAutomataClass<cVQMRiotPolice, cIVQMAutomaton>},
    {cVQMZellFireCrew::kCLSID, &MakeOwnedPedestrian<cVQMZellFireCrew>},
    {cVQMAircraft::kCLSID, &MakeAutomatonKind<cVQMAircraft>},
    {cVQMHelicopter::kCLSID, &MakeAutomatonKind<cVQMHelicopter>},
    {cVQMAirplane::kCLSID, &MakeAutomatonKind<cVQMAirplane>},
    {cVQMWatercraft::kCLSID, &MakeAutomatonKind<cVQMWatercraft>},
    {cVQMAutomataControllerManager::kCLSID,
     &MakeAutomataClass<cVQMAutomataControllerManager, cIVQMAutomataControllerManager>},
    {cVQMAutomataAttractor::kCLSID, &MakeAutomataClass<cVQMAutomataAttractor, cIVQMAutomataController>},
    {cVQMAutomataGenerator::kCLSID, &MakeAutomataClass<cVQMAutomataGenerator, cIVQMAutomataController>},
    {cVQMAutomataScriptSystem::kCLSID,
     &MakeAutomataClass<cVQMAutomataScriptSystem, cIVQMAutomataScriptSystem>},
};
} // namespace

cVQMAutomataCOMDirector::cVQMAutomataCOMDirector()
{
    // The loop passes on IDs and function addresses; it makes no automaton or manager itself.
    for (const AutomataClassRow& row : kAutomataClasses)
        AddCls(row.classID, row.creator);
}

cJXCOMDllDirector* VQMAutomataGetCOMDirector()
{
    // A function-local static is constructed once, on the first call, even when threads race for
    // it. It lives until the program ends, so callers must not delete the pointer.
    static cVQMAutomataCOMDirector sDirector;
    return &sDirector;
}

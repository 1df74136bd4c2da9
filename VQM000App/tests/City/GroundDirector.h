#pragma once
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/GridOwnerComponent.h"
#include "VQM000App/tests/City/ResidentialDemandOnly.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQM000App/tests/City/TickedBuilding.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceYouthCurfew.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

// The pollution simulator's place, taken by a component that owns grids.
constexpr uint32 kGridOwnerClass = 0x8990C065;

// The real occupant manager, terrain and budget, and a component owning
// grids with the grids' classes, made where the stand-ins step aside.
class cGroundDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E5C17D3; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}

    // Joins the class registry once; makes its classes only while active,
    // so that other tests keep the stand-ins.
    static void Register()
    {
        static cGroundDirector sDirector;
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
        (void)sAdded;
    }
    static inline bool sbActive = false;
    static inline bool sbGrowing = false;
    // The real ordinance, pollution, power and land value simulators, the
    // pollution simulator in place of the grid owner.
    static inline bool sbSimulating = false;
    // The real lot manager with its lots, and buildings that tick.
    static inline bool sbLots = false;
    // The real traffic simulator and zone manager, and road pieces.
    static inline bool sbTraffic = false;
    // The real residential simulator beside a residential demand.
    static inline bool sbResidents = false;
    // The real demand simulator.
    static inline bool sbDemand = false;
    // The real plumbing simulator and surface water, and pipe pieces.
    static inline bool sbWater = false;
    // The real park manager, commercial and industrial simulators.
    static inline bool sbBusiness = false;
    // The real flammability simulator.
    static inline bool sbFlammability = false;
    // The real neighbours simulator and its connections.
    static inline bool sbNeighbors = false;
    // The real flora simulator and its plants.
    static inline bool sbFlora = false;

private:
    cGroundDirector()
    {
        AddCls(cVQMOccupantManager::kCLSID, &Make<cVQMOccupantManager, cIVQMOccupantManager>);
        AddCls(cTRNTerrain::kCLSID, &Make<cTRNTerrain, cITRNTerrain>);
        AddCls(cVQMBudgetSimulator::kCLSID, &Make<cVQMBudgetSimulator, cIVQMBudgetSimulator>);
        // Grids are saved as objects of their own, made by class on loading.
        AddCls(kVQMSimGridClassID<uint8>, &Make<cVQMSimGrid<uint8>, cIVQMSimGrid<uint8>>);
        AddCls(kVQMSimGridClassID<float>, &Make<cVQMSimGrid<float>, cIVQMSimGrid<float>>);
        AddCls(kVQMSimGridClassID<int16>, &Make<cVQMSimGrid<int16>, cIVQMSimGrid<int16>>);
        AddCls(kVQMSimGridClassID<uint16>, &Make<cVQMSimGrid<uint16>, cIVQMSimGrid<uint16>>);
        AddCls(kVQMSimGridClassID<int8>, &Make<cVQMSimGrid<int8>, cIVQMSimGrid<int8>>);
        AddCls(kVQMSimGridClassID<uint32>, &Make<cVQMSimGrid<uint32>, cIVQMSimGrid<uint32>>);
        // The real growth simulation only where a test grows the city.
        AddCls(cVQMBuildingDevelopmentSimulator::kCLSID,
               &MakeGrowing<cVQMBuildingDevelopmentSimulator, cIVQMBuildingDevelopmentSimulator>);
        AddCls(cVQMGrowthDeveloper::kCLSID, &MakeGrowing<cVQMGrowthDeveloper, cIVQMGrowthDeveloper>);
        AddCls(cVQMDemand::kCLSID, &MakeGrowing<cVQMDemand, cIVQMDemand>);
        AddCls(kGridOwnerClass,
               []
               {
                   if (sbSimulating)
                       return Make<cVQMPollutionSimulator, cIVQMPollutionSimulator>();
                   return sbActive ? static_cast<cIHBUnknown*>(static_cast<cIVQMSimulator*>(
                                         new cGridOwnerComponent(kGridOwnerClass)))
                                   : nullptr;
               });
        AddCls(cVQMOrdinanceSimulator::kCLSID,
               &MakeSimulating<cVQMOrdinanceSimulator, cIVQMOrdinanceSimulator>);
        AddCls(cVQMOrdinanceSimple::kCLSID, &MakeSimulating<cVQMOrdinanceSimple, cIVQMOrdinance>);
        // A kind whose class sorts after the simulator's: a save reads it later.
        AddCls(cVQMOrdinanceYouthCurfew::kCLSID, &MakeSimulating<cVQMOrdinanceYouthCurfew, cIVQMOrdinance>);
        AddCls(cVQMPowerSimulator::kCLSID, &MakeSimulating<cVQMPowerSimulator, cIVQMPowerSimulator>);
        // The power simulator's department and its line item, saved as
        // objects of their own.
        AddCls(cVQMDepartmentBudget::kCLSID, &MakeSimulating<cVQMDepartmentBudget, cIVQMDepartmentBudget>);
        AddCls(cVQMLineItem::kCLSID, &MakeSimulating<cVQMLineItem, cIVQMLineItem>);
        AddCls(cVQMLandValueSimulator::kCLSID,
               &MakeSimulating<cVQMLandValueSimulator, cIVQMLandValueSimulator>);
        AddCls(cVQMZoneDeveloper::kCLSID, &MakeLots<cVQMZoneDeveloper, cIVQMZoneDeveloper>);
        AddCls(cVQMLot::kCLSID, &MakeLots<cVQMLot, cIVQMLot>);
        AddCls(cTickedBuilding::kCLSID, &MakeLots<cTickedBuilding, cIVQMOccupant>);
        AddCls(cVQMTrafficSimulator::kCLSID, &MakeTraffic<cVQMTrafficSimulator, cIVQMTrafficSimulator>);
        AddCls(cVQMZoneManager::kCLSID, &MakeTraffic<cVQMZoneManager, cIVQMZoneManager>);
        AddCls(cThroughRoadPiece::kCLSID, &MakeTraffic<cThroughRoadPiece, cIVQMNetworkOccupant>);
        AddCls(cVQMResidentialSimulator::kCLSID,
               &MakeResidents<cVQMResidentialSimulator, cIVQMResidentialSimulator>);
        AddCls(cVQMDemandSimulator::kCLSID,
               []
               {
                   return sbDemand ? Make<cVQMDemandSimulator, cIVQMDemandSimulator>()
                                   : MakeResidents<cResidentialDemandOnly, cIVQMDemandSimulator>();
               });
        AddCls(cVQMPlumbingSimulator::kCLSID, &MakeWater<cVQMPlumbingSimulator, cIVQMPlumbingSimulator>);
        AddCls(cTRNSurfaceWater::kClassID, &MakeWater<cTRNSurfaceWater, cITRNSurfaceWater>);
        AddCls(cVQMPipeOccupant::kCLSID, [] { return sbWater ? ZADID_CreatecVQMPipeOccupant() : nullptr; });
        AddCls(cVQMParkManager::kCLSID, &MakeBusiness<cVQMParkManager, cIVQMParkManager>);
        AddCls(cVQMCommercialSimulator::kCLSID,
               &MakeBusiness<cVQMCommercialSimulator, cIVQMCommercialSimulator>);
        AddCls(cVQMIndustrialSimulator::kCLSID,
               &MakeBusiness<cVQMIndustrialSimulator, cIVQMIndustrialSimulator>);
        AddCls(cVQMFlammabilitySimulator::kCLSID,
               [] {
                   return sbFlammability ? Make<cVQMFlammabilitySimulator, cIVQMFlammabilitySimulator>()
                                         : nullptr;
               });
        AddCls(cVQMNeighborsSimulator::kCLSID, []
               { return sbNeighbors ? Make<cVQMNeighborsSimulator, cIVQMNeighborsSimulator>() : nullptr; });
        AddCls(cVQMNeighborConnection::kCLSID, []
               { return sbNeighbors ? Make<cVQMNeighborConnection, cIVQMNeighborConnection>() : nullptr; });
        AddCls(cVQMFloraSimulator::kCLSID,
               [] { return sbFlora ? Make<cVQMFloraSimulator, cIVQMFloraSimulator>() : nullptr; });
        AddCls(cVQMFloraOccupant::kCLSID, [] { return sbFlora ? ZADID_CreatecVQMFloraOccupant() : nullptr; });
    }
    template <class T, class tFace> static cIHBUnknown* Make()
    {
        return sbActive ? static_cast<cIHBUnknown*>(static_cast<tFace*>(new T)) : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeGrowing()
    {
        return sbGrowing ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeSimulating()
    {
        return sbSimulating ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeLots()
    {
        return sbLots ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeTraffic()
    {
        return sbTraffic ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeResidents()
    {
        return sbResidents ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeWater()
    {
        return sbWater ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeBusiness()
    {
        return sbBusiness ? Make<T, tFace>() : nullptr;
    }
};

// The building catalogue's side of the simulator. The exemplars of building,
// foundation and retaining-wall types are not read into the tables yet, so
// the queries know only what was put into the tables.
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

std::unordered_map<uint32, cIVQMBuildingOccupant::BuildingProfile>
    cVQMBuildingDevelopmentSimulator::mBuildingProfileMap;
std::unordered_map<uint32, cJXString> cVQMBuildingDevelopmentSimulator::mBuildingNameMap;
std::unordered_map<uint32, cJXString> cVQMBuildingDevelopmentSimulator::mExemplarNameMap;
bool cVQMBuildingDevelopmentSimulator::mbStaticInitialized = false;

void cVQMBuildingDevelopmentSimulator::StaticInit()
{
    mbStaticInitialized = true;
}

void cVQMBuildingDevelopmentSimulator::StaticShutdown()
{
    mbStaticInitialized = false;
    mBuildingProfileMap.clear();
    mBuildingNameMap.clear();
    mExemplarNameMap.clear();
}

const cIVQMBuildingOccupant::BuildingProfile&
cVQMBuildingDevelopmentSimulator::GetBuildingProfile(uint32 buildingType)
{
    return mBuildingProfileMap[buildingType];
}

const cIVQMBuildingOccupant::BuildingProfile*
cVQMBuildingDevelopmentSimulator::GetBuildingProfilePtr(uint32 buildingType)
{
    const auto found = mBuildingProfileMap.find(buildingType);
    return found == mBuildingProfileMap.end() ? nullptr : &found->second;
}

const cIHBString& cVQMBuildingDevelopmentSimulator::GetExemplarName(uint32 buildingType)
{
    return mExemplarNameMap[buildingType];
}

const cIHBString& cVQMBuildingDevelopmentSimulator::GetBuildingName(uint32 buildingType)
{
    return mBuildingNameMap[buildingType];
}

bool cVQMBuildingDevelopmentSimulator::LocationIsOKForNewBuilding(uint32, float, float)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::AddNewBuildingOccupant(cIVQMBuildingOccupant*)
{
    return false;
}

cIVQMBuildingOccupant* cVQMBuildingDevelopmentSimulator::AddNewBuildingOccupant(uint32, float*, int)
{
    return nullptr;
}

cIVQMBuildingOccupant* cVQMBuildingDevelopmentSimulator::AddNewBuildingOccupant(uint32, int, int, int)
{
    return nullptr;
}

int64 cVQMBuildingDevelopmentSimulator::GetCostOfOccupantDemolition(cIVQMBuildingOccupant*, uint32)
{
    return 0;
}

uint32 cVQMBuildingDevelopmentSimulator::GetAllBuildingTypes(uint32*, uint32& count)
{
    count = 0;
    return 0;
}

void cVQMBuildingDevelopmentSimulator::GetAllBuildingTypes(std::vector<uint32>& types)
{
    types.clear();
}

void cVQMBuildingDevelopmentSimulator::GetAllBuildingFamilyTypes(std::vector<uint32>& families)
{
    families.clear();
}

bool cVQMBuildingDevelopmentSimulator::GetBuildingKeyFromType(uint32, cHBPersistResourceKey&)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingTypeValid(uint32)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingFamilyTypeValid(uint32)
{
    return false;
}

uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFilter(std::set<uint32>&, cIVQMBuildingTypeFilter*)
{
    return 0;
}

uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFamily(std::set<uint32>&, uint32)
{
    return 0;
}

uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFamily(std::vector<uint32>&, uint32)
{
    return 0;
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingInFamily(uint32 buildingType, uint32 family)
{
    return buildingType == family;
}

uint32 cVQMBuildingDevelopmentSimulator::GetAllFoundationTypes(std::vector<uint32>& types)
{
    types.clear();
    return 0;
}

bool cVQMBuildingDevelopmentSimulator::GetFoundationKeyFromType(uint32, cHBPersistResourceKey&)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::AddNewFoundationOccupant(cIVQMFoundationOccupant*)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::AddNewFoundationOccupant(uint32, int, float*, float, float, int, float)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::DemolishFoundationOccupant(cIVQMFoundationOccupant*, uint32)
{
    return false;
}

int64 cVQMBuildingDevelopmentSimulator::GetCostOfOccupantDemolition(cIVQMFoundationOccupant*, uint32)
{
    return 0;
}

bool cVQMBuildingDevelopmentSimulator::LoadFoundationProperties(cIVQMFoundationOccupant*, uint32)
{
    return false;
}

uint32 cVQMBuildingDevelopmentSimulator::GetAllLotRetainingWallTypes(std::vector<uint32>& types)
{
    types.clear();
    return 0;
}

bool cVQMBuildingDevelopmentSimulator::GetLotRetainingWallKeyFromType(uint32, cHBPersistResourceKey&)
{
    return false;
}

bool cVQMBuildingDevelopmentSimulator::LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant*, uint32)
{
    return false;
}

float cVQMBuildingDevelopmentSimulator::GetMaxCapacity(ZoneType, PurposeType, WealthType)
{
    return 0.0f;
}

bool cVQMBuildingDevelopmentSimulator::IsSuitableForConstruction(const ConstructionProfile&,
                                                                 ReasonForFailure&)
{
    return false;
}

cIVQMBuildingOccupant* cVQMBuildingDevelopmentSimulator::PlopBuilding(const ConstructionProfile&)
{
    return nullptr;
}

void cVQMBuildingDevelopmentSimulator::DoTerrainChanged(cIHBMessage2Standard&) {}

// The building catalogue's side of the simulator: building, foundation and
// retaining-wall types read once per run from their exemplars, and the
// largest capacity per cell each zone can hold.
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingTypeFilter.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;
using CatalogueLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr const char* kCatalogueLogGroup = "Simulation";
constexpr const char* kDefaultBuildingName = "Building";
// Zones 0 to 15 are tried against each lot configuration, so a zone type numbered 16 or higher
// would get no entry in the capacity table and GetMaxCapacity would answer 0 for it.
constexpr int32 kZoneTypeCount = 16;
// Stands in for the city's cell width and depth when the capacities are worked out with no city
// open.
constexpr float kCatalogueCellWidth = 16.0f;
// Keeps a building flush with the lot's edge inside it despite rounding.
constexpr float kFitTolerance = 0.001f;

// Bit i of a profile's category flags: the building is in occupant group i.
constexpr uint32 kPropertyIdForCategoryBit[] = {
    0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1300, 0x1301, 0x1302, 0x1400,
    0x1401, 0x1402, 0x1500, 0x1501, 0x1502, 0x1503, 0x1504, 0x1505, 0x1506, 0x1507, 0x1508,
    0x1509, 0x150A, 0x150B, 0x2000, 0x2001, 0x2002, 0x3000, 0x3001, 0x3002};

// The localized name wins over the plain name property, and a building with neither still gets the
// default text, so each catalogued type has a name to show.
cJXString ReadBuildingName(cIKZPropertyHolder* exemplar)
{
    cJXString name;
    if (VQMLoadExemplarString(name, exemplar, Simulator::kPropLocalizedName, nullptr) ||
        cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropBuildingName, name))
        return name;
    return cJXString(kDefaultBuildingName);
}

cJXString ReadExemplarName(cIKZPropertyHolder* exemplar)
{
    cJXString name;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropExemplarName, name))
        return name;
    return cJXString(kDefaultBuildingName);
}

// Property 0x27812834: pairs of developer type and capacity.
std::map<uint32, uint16> ReadCapacities(const cIKZPropertyHolder* exemplar)
{
    std::vector<uint32> pairs;
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropCapacities, pairs);
    std::map<uint32, uint16> capacities;
    // The bound drops an unpaired last value: five values give two pairs. A developer type listed
    // twice keeps its later capacity, and capacities are cut to their low 16 bits.
    for (size_t index = 0; index + 1 < pairs.size(); index += 2)
        capacities[pairs[index]] = uint16(pairs[index + 1]);
    return capacities;
}

uint32 ReadCategoryFlags(const cIKZPropertyHolder* exemplar)
{
    std::vector<uint32> groups;
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropOccupantGroups, groups);
    uint32 flags = 0;
    // A table entry's position is its bit, so reordering the table changes the meaning of every
    // stored flag, and 32 entries are the most a uint32 can hold. Groups 0x1000 (position 0) and
    // 0x1300 (position 7) together give 0x81. A group that is not in the table sets nothing.
    for (size_t bit = 0; bit < std::size(kPropertyIdForCategoryBit); ++bit)
        if (std::find(groups.begin(), groups.end(), kPropertyIdForCategoryBit[bit]) != groups.end())
            flags |= 1u << bit;
    return flags;
}

// Up to three floats of property 0x27812810; the rest stay 0.
void ReadSize(const cIKZPropertyHolder* exemplar, float size[3])
{
    std::vector<float> values;
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropSize, values);
    // Copies no more than the exemplar holds and writes no zeros itself, so the caller has to pass
    // an array of three floats that are already set.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), 3), size);
}

// Adds up the monthly cost of each budget item the budget simulator finds in the exemplar. With no
// budget simulator, or no item information, the total is 0, and that 0 stays in the profile until
// the exemplar is read again.
int64 ReadMonthlyBudgetTotal(cIKZPropertyHolder* exemplar)
{
    std::vector<cIVQMBudgetSimulator::BudgetItem> items;
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget || !budget->GetBudgetItemInfo(exemplar, items))
        return 0;
    int64 total = 0;
    for (const auto& item : items)
        total += item.monthlyCost;
    return total;
}

// Builds the profile kept for a type. Wealth and purpose have to be read first, because together
// they choose which of the listed capacities is the building's own.
cIVQMBuildingOccupant::BuildingProfile ReadBuildingProfile(cIKZPropertyHolder* exemplar)
{
    cIVQMBuildingOccupant::BuildingProfile profile;
    uint8 wealth = 0;
    uint8 purpose = 0;
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropWealth, wealth);
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropPurpose, purpose);
    // Wealth values from 4 up count as 0: a 3 is kept, a 5 becomes 0. The developer type lookup
    // below uses the corrected value.
    profile.mWealth = wealth >= 4 ? 0 : wealth;
    profile.mPurpose = purpose;
    if (exemplar->HasProperty(Simulator::kPropCapacities))
    {
        // The whole table is kept as one capacity group, and the reference stays good because
        // nothing more is added to the groups while it is in use.
        const auto& capacities = profile.mCapacityGroups.emplace_back(ReadCapacities(exemplar));
        // A building may list capacities for several developer types, but mCapacity takes the one
        // matching its own purpose and wealth, or 0 when the list lacks it. That single number is
        // what the zone capacities are later built from.
        const auto own =
            capacities.find(Simulator::GetDeveloperType_Static(profile.mPurpose, profile.mWealth));
        profile.mCapacity = own == capacities.end() ? 0 : own->second;
    }
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropSharedCapacity, profile.mbSharedCapacity);
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropConstructionDays, profile.mConstructionDays);
    profile.mCategoryFlags = ReadCategoryFlags(exemplar);
    ReadSize(exemplar, profile.mSize);
    // Read as a signed value and stored unsigned with the same bits, so a negative number would
    // show up in the profile as a very large one.
    int64 value64 = 0;
    cKZPropertyHelp::GetPropertyValue(exemplar, Simulator::kPropValue64, value64);
    profile.mExemplarValue64 = uint64(value64);
    profile.mMonthlyBudgetTotal = ReadMonthlyBudgetTotal(exemplar);
    return profile;
}

// The building types a configuration object names: the members of each
// family it lists, and each building type it lists.
std::set<uint32> CandidateBuildingTypes(const cVQMLotConfigurationObject& object)
{
    std::set<uint32> candidates;
    for (const uint32 id : object.mIDs)
    {
        // An id is tried as a family first, so an id that is both a family and a building type
        // stands for the family's members. An id known as neither is dropped, and the set removes
        // a building reached by two routes: a family of A and B listed next to A gives just A and
        // B.
        const auto family = Simulator::mBuildingFamilyMap.find(id);
        if (family != Simulator::mBuildingFamilyMap.end())
            candidates.insert(family->second.begin(), family->second.end());
        else if (Simulator::mBuildingExemplarKeyMap.contains(id))
            candidates.insert(id);
    }
    return candidates;
}

// Whether the building stands inside a lot of width x depth metres at the
// object's position; a building whose exemplar does not load is let in.
bool BuildingFitsLot(uint32 buildingType, const cVQMLotConfigurationObject& object, float width, float depth)
{
    // Candidates come from the family and key maps, and AddBuildingData enters a type's key before
    // its families, so the key is there to be found.
    const auto exemplar = Simulator::LoadExemplar(Simulator::mBuildingExemplarKeyMap[buildingType]);
    if (!exemplar || !exemplar->AsIKZPropertyHolder())
        return true;
    float size[3] = {};
    ReadSize(exemplar->AsIKZPropertyHolder(), size);
    // Orientations 1 and 3 are quarter turns, which swap the building's width and depth on the
    // lot. The height, size[1], plays no part in the test.
    const bool turned = object.mOrientation == 1 || object.mOrientation == 3;
    const float halfX = (turned ? size[2] : size[0]) / 2.0f;
    const float halfZ = (turned ? size[0] : size[2]) / 2.0f;
    const float x = object.mPosition[0];
    const float z = object.mPosition[2];
    // The object's position is the centre of the building. On a lot two cells of 16 metres wide, a
    // building 32 metres wide fits at x = 16, with edges at 0 and 32; at x = 17 its far edge is at
    // 33 and it is refused.
    return x - halfX + kFitTolerance >= 0.0f && z - halfZ + kFitTolerance >= 0.0f &&
           x + halfX - kFitTolerance <= width && z + halfZ - kFitTolerance <= depth;
}

// Raises the table entry of each zone the lot may stand in to this building's capacity per cell.
// The cell count must not be 0, which AddConfigurationCapacities makes sure of before calling.
void RaiseZoneCapacities(cIVQMLotConfiguration& configuration,
                         const cIVQMBuildingOccupant::BuildingProfile& profile, uint32 cellCount)
{
    // The added half turns the truncation in GetMaxCapacity into rounding to the nearest whole
    // number. A capacity of 10 on 4 cells gives 2.5 + 0.5 = 3.0, read as 3; a capacity of 9 gives
    // 2.75, read as 2.
    float perCell = float(profile.mCapacity) / float(cellCount) + 0.5f;
    // A building that holds anyone counts for at least one per cell: 1 on 4 cells gives 0.75,
    // which would be truncated to 0, and is raised to 1. With a capacity of 0 the value stays 0.5
    // and reads as 0.
    if (profile.mCapacity != 0)
        perCell = std::max(perCell, 1.0f);
    const uint8 key = Simulator::BuildingMapKey(profile.mPurpose, profile.mWealth);
    for (int32 zone = 0; zone < kZoneTypeCount; ++zone)
    {
        if (!configuration.IsCompatibleWithZoneType(zone))
            continue;
        // The first building seen for a zone and key sets the entry and later ones can just raise
        // it, so the result does not depend on the order in which lots or buildings are visited.
        const auto [entry, added] = Simulator::mZoneCapacityMap.try_emplace({zone, key}, perCell);
        if (!added)
            entry->second = std::max(entry->second, perCell);
    }
}

// Offers the zone table each building that the lot's primary building object can stand for. One
// lot can name a whole family, so each member is checked for size on its own before its capacity
// counts.
void AddConfigurationCapacities(cIVQMLotConfiguration& configuration, float cellWidth, float cellDepth)
{
    uint32 sizeX = 0;
    uint32 sizeZ = 0;
    configuration.GetSize(sizeX, sizeZ);
    const cVQMLotConfigurationObject* object = configuration.GetPrimaryBuildingConfigurationObject();
    // A lot of no cells holds nothing per cell.
    if (!object || object->mIDs.empty() || sizeX == 0 || sizeZ == 0)
        return;
    const float width = float(sizeX) * cellWidth;
    const float depth = float(sizeZ) * cellDepth;
    for (const uint32 type : CandidateBuildingTypes(*object))
    {
        if (!BuildingFitsLot(type, *object, width, depth))
            continue;
        // The profile was stored in the same pass as the type's key, so this lookup finds an entry
        // instead of adding a blank one.
        const auto& profile = Simulator::mBuildingProfileMap[type];
        // Buildings of purpose 0 are left out of the zone capacities.
        if (profile.mPurpose != 0)
            RaiseZoneCapacities(configuration, profile, sizeX * sizeZ);
    }
}

// A building exemplar that does not read keeps its building out of the
// catalogue, and so out of every menu; the player learns which file to mend.
void ReportUnreadableExemplar(const cHBPersistResourceKey& key)
{
    const cJXString file = VQMResourceFileOf(key);
    if (CatalogueLogPtr log; log)
        log->Output(
            kCatalogueLogGroup,
            "The building catalogue leaves out an exemplar it cannot read: %s (group 0x%08X, building "
            "0x%08X)\n",
            file.Strlen() ? file.ToChar() : "an unknown file", key.group, key.instance);
}

// A lot whose building no exemplar describes cannot be built.
void ReportLotWithoutBuilding(cIVQMLotConfiguration& configuration)
{
    // Lots without a primary building object, or with one that lists no ids, are passed over in
    // silence. A lot is reported when it lists ids and none of them leads to a catalogued
    // building; the message shows the first id.
    const cVQMLotConfigurationObject* object = configuration.GetPrimaryBuildingConfigurationObject();
    if (!object || object->mIDs.empty() || !CandidateBuildingTypes(*object).empty())
        return;
    cJXString name;
    configuration.GetName(name);
    if (CatalogueLogPtr log; log)
        log->Output(
            kCatalogueLogGroup,
            "The building catalogue has no building for a lot, which cannot be built: %s (lot 0x%08X, "
            "building 0x%08X)\n",
            name.ToChar(), configuration.GetID(), object->mIDs.front());
}

// Adds to the end of the vector without clearing it, which the callers do first. The keys come in
// the hash map's order, which has no meaning and can change as the map grows.
template <class Map> void AppendKeys(const Map& map, std::vector<uint32>& keys)
{
    for (const auto& entry : map)
        keys.push_back(entry.first);
}

// On a miss the caller's key is left as it was, so the return value has to be checked before the
// key is used.
bool FindKey(const Simulator::tKeyMap& map, uint32 type, cHBPersistResourceKey& key)
{
    const auto found = map.find(type);
    if (found == map.end())
        return false;
    key = found->second;
    return true;
}
} // namespace

std::unordered_map<uint32, cIVQMBuildingOccupant::BuildingProfile>
    cVQMBuildingDevelopmentSimulator::mBuildingProfileMap;
std::unordered_map<uint32, cJXString> cVQMBuildingDevelopmentSimulator::mBuildingNameMap;
std::unordered_map<uint32, cJXString> cVQMBuildingDevelopmentSimulator::mExemplarNameMap;
cVQMBuildingDevelopmentSimulator::tKeyMap cVQMBuildingDevelopmentSimulator::mBuildingExemplarKeyMap;
cVQMBuildingDevelopmentSimulator::tFamilyMap cVQMBuildingDevelopmentSimulator::mBuildingFamilyMap;
cVQMBuildingDevelopmentSimulator::tZoneCapacityMap cVQMBuildingDevelopmentSimulator::mZoneCapacityMap;
cVQMBuildingDevelopmentSimulator::tKeyMap cVQMBuildingDevelopmentSimulator::mFoundationKeyMap;
cVQMBuildingDevelopmentSimulator::tKeyMap cVQMBuildingDevelopmentSimulator::mLotRetainingWallKeyMap;
// StaticInit asks this object whether to read the catalogue, and StaticShutdown, registered here,
// tells it when the tables are being emptied.
cVQMStaticShutdown
    cVQMBuildingDevelopmentSimulator::sStatics(&cVQMBuildingDevelopmentSimulator::StaticShutdown);

cJXAutoRefCount<cIKZResExemplar>
cVQMBuildingDevelopmentSimulator::LoadExemplar(const cHBPersistResourceKey& key)
{
    return VQMLoadExemplar(key);
}

void cVQMBuildingDevelopmentSimulator::StaticInit()
{
    // When Start refuses, the tables are left as they stand, so a further call neither reads the
    // exemplars again nor posts the message twice.
    if (!sStatics.Start())
        return;
    // A key that two packages hold is listed twice, and told once.
    std::set<cHBPersistResourceKey> unreadable;
    // Keys that fail to read are collected during the pass and reported after it, in key order.
    VQMForEachExemplarOfType(kBuildingExemplarType, &AddBuildingData,
                             [&unreadable](const cHBPersistResourceKey& key) { unreadable.insert(key); });
    for (const cHBPersistResourceKey& key : unreadable)
        ReportUnreadableExemplar(key);
    // Foundations and retaining walls need just their resource key here; the exemplar passed in is
    // ignored. They are indexed by instance, so for two keys with the same instance the later one
    // stays.
    VQMForEachExemplarOfType(kFoundationExemplarType,
                             [](const cHBPersistResourceKey& key, cIKZPropertyHolder*)
                             { mFoundationKeyMap[key.instance] = key; });
    VQMForEachExemplarOfType(kLotRetainingWallExemplarType,
                             [](const cHBPersistResourceKey& key, cIKZPropertyHolder*)
                             { mLotRetainingWallKeyMap[key.instance] = key; });
    PostBuildingTypesUpdated();
    // Has to follow the building pass: lot ids are resolved through the family and key maps, and
    // capacities come from the profiles. Run earlier, it would find no candidates, report the lots
    // as lacking a building and leave the zone table empty.
    CalculateMaxCapacity();
}

// Clearing the maps ends the life of the names and profiles handed out by reference or pointer, so
// none of those may be used after this call.
bool cVQMBuildingDevelopmentSimulator::StaticShutdown(void*)
{
    sStatics.Finish();
    mBuildingProfileMap.clear();
    mBuildingNameMap.clear();
    mExemplarNameMap.clear();
    mBuildingExemplarKeyMap.clear();
    mBuildingFamilyMap.clear();
    mZoneCapacityMap.clear();
    mFoundationKeyMap.clear();
    mLotRetainingWallKeyMap.clear();
    return true;
}

void cVQMBuildingDevelopmentSimulator::AddBuildingData(const cHBPersistResourceKey& key,
                                                       cIKZPropertyHolder* exemplar)
{
    // The instance id alone is the building type. A second exemplar with the same instance
    // replaces the key here, and the names and profile in the next call, so the three stay in
    // step.
    mBuildingExemplarKeyMap[key.instance] = key;
    LoadBuildingProperties(exemplar, key.instance);
}

void cVQMBuildingDevelopmentSimulator::LoadBuildingProperties(cIKZPropertyHolder* exemplar,
                                                              uint32 buildingType)
{
    mExemplarNameMap[buildingType] = ReadExemplarName(exemplar);
    mBuildingNameMap[buildingType] = ReadBuildingName(exemplar);
    mBuildingProfileMap[buildingType] = ReadBuildingProfile(exemplar);
    std::vector<uint32> families;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropFamilies, families);
    for (const uint32 family : families)
    {
        std::vector<uint32>& members = mBuildingFamilyMap[family];
        // The check keeps a type from being entered twice when its exemplar is read again or lists
        // the same family twice. The sizes returned by GetBuildingTypesByFamily depend on it.
        if (std::find(members.begin(), members.end(), buildingType) == members.end())
            members.push_back(buildingType);
    }
}

void cVQMBuildingDevelopmentSimulator::PostBuildingTypesUpdated()
{
    // Counts distinct building types, not exemplars read, since exemplars sharing an instance
    // share one entry. The log line is written even when there is no message server.
    const auto count = uint32(mBuildingExemplarKeyMap.size());
    if (CatalogueLogPtr log; log)
        log->Output(kCatalogueLogGroup, "The building catalogue holds %u building types\n", count);
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgBuildingTypesUpdated);
    message->SetData2(count);
    server->MessagePost(message, false);
}

void cVQMBuildingDevelopmentSimulator::CalculateMaxCapacity()
{
    // Without the configuration manager the zone table stays empty, and GetMaxCapacity then
    // answers 0 for every zone.
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!configurations)
        return;
    cIVQMCity* city = WL::spCity;
    const float cellWidth = city ? city->CellWidthX() : kCatalogueCellWidth;
    const float cellDepth = city ? city->CellWidthZ() : kCatalogueCellWidth;
    for (const auto& [id, configuration] : configurations->GetLotConfigurationMap())
        if (configuration)
        {
            ReportLotWithoutBuilding(*configuration);
            AddConfigurationCapacities(*configuration, cellWidth, cellDepth);
        }
}

const cIVQMBuildingOccupant::BuildingProfile&
cVQMBuildingDevelopmentSimulator::GetBuildingProfile(uint32 buildingType)
{
    // A type not in the table gets a default profile added, so there is something to refer to.
    // GetBuildingProfilePtr then finds that entry too, so ask IsBuildingTypeValid, which looks at
    // the key map, whether a type is real. The reference survives later additions to the map.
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
    // An unknown type gets a default-constructed string entered under its id, not the default name
    // that a catalogued building without one receives.
    return mExemplarNameMap[buildingType];
}

const cIHBString& cVQMBuildingDevelopmentSimulator::GetBuildingName(uint32 buildingType)
{
    return mBuildingNameMap[buildingType];
}

// On entry count is the room in the array; on return it is the number of types that fit, while the
// result is the full total. With 300 types and room for 100, 100 are written, count stays 100 and
// 300 comes back. A null array can be passed to learn the total.
uint32 cVQMBuildingDevelopmentSimulator::GetAllBuildingTypes(uint32* types, uint32& count)
{
    const auto total = uint32(mBuildingExemplarKeyMap.size());
    count = std::min(count, total);
    if (types && count != 0)
    {
        uint32* out = types;
        // Stops on the output side alone, which cannot run past the map because count has been cut
        // to the total.
        for (auto entry = mBuildingExemplarKeyMap.begin(); out != types + count; ++entry)
            *out++ = entry->first;
    }
    return total;
}

void cVQMBuildingDevelopmentSimulator::GetAllBuildingTypes(std::vector<uint32>& types)
{
    types.clear();
    AppendKeys(mBuildingExemplarKeyMap, types);
}

void cVQMBuildingDevelopmentSimulator::GetAllBuildingFamilyTypes(std::vector<uint32>& families)
{
    families.clear();
    AppendKeys(mBuildingFamilyMap, families);
}

bool cVQMBuildingDevelopmentSimulator::GetBuildingKeyFromType(uint32 buildingType, cHBPersistResourceKey& key)
{
    return FindKey(mBuildingExemplarKeyMap, buildingType, key);
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingTypeValid(uint32 buildingType)
{
    return mBuildingExemplarKeyMap.contains(buildingType);
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingFamilyTypeValid(uint32 family)
{
    // A single building type passes as a family of its own, in line with GetBuildingTypesByFamily
    // and IsBuildingInFamily. GetAllBuildingFamilyTypes lists just the real families.
    return mBuildingFamilyMap.contains(family) || IsBuildingTypeValid(family);
}

// Adds to the set without clearing it, and a null filter lets every type in. The result counts the
// accepted types, including those the set already held, so it can exceed the number added.
uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFilter(std::set<uint32>& types,
                                                                  cIVQMBuildingTypeFilter* filter)
{
    uint32 accepted = 0;
    for (const auto& [type, key] : mBuildingExemplarKeyMap)
    {
        if (filter && !filter->IsBuildingTypeIncluded(type))
            continue;
        types.insert(type);
        ++accepted;
    }
    return accepted;
}

// The result is the size of a real family. When the id is a building type instead, that type is
// added and the result is 0, so look at the set, not the number, to see what was found.
uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family)
{
    const auto found = mBuildingFamilyMap.find(family);
    if (found != mBuildingFamilyMap.end())
    {
        types.insert(found->second.begin(), found->second.end());
        return uint32(found->second.size());
    }
    if (IsBuildingTypeValid(family))
        types.insert(family);
    return 0;
}

uint32 cVQMBuildingDevelopmentSimulator::GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family)
{
    const auto found = mBuildingFamilyMap.find(family);
    if (found != mBuildingFamilyMap.end())
    {
        // Replaces what the vector held, unlike the set overload, which adds. For an id that is
        // neither a family nor a building type the vector keeps its old contents.
        types = found->second;
        return uint32(found->second.size());
    }
    if (IsBuildingTypeValid(family))
        types.assign(1, family);
    return 0;
}

bool cVQMBuildingDevelopmentSimulator::IsBuildingInFamily(uint32 buildingType, uint32 family)
{
    // A building belongs to the family of its own id; this is answered before any table is
    // consulted, so it holds for uncatalogued ids as well.
    if (buildingType == family)
        return true;
    const auto found = mBuildingFamilyMap.find(family);
    return found != mBuildingFamilyMap.end() &&
           std::find(found->second.begin(), found->second.end(), buildingType) != found->second.end();
}

uint32 cVQMBuildingDevelopmentSimulator::GetAllFoundationTypes(std::vector<uint32>& types)
{
    types.clear();
    AppendKeys(mFoundationKeyMap, types);
    return uint32(types.size());
}

bool cVQMBuildingDevelopmentSimulator::GetFoundationKeyFromType(uint32 foundationType,
                                                                cHBPersistResourceKey& key)
{
    return FindKey(mFoundationKeyMap, foundationType, key);
}

uint32 cVQMBuildingDevelopmentSimulator::GetAllLotRetainingWallTypes(std::vector<uint32>& types)
{
    types.clear();
    AppendKeys(mLotRetainingWallKeyMap, types);
    return uint32(types.size());
}

bool cVQMBuildingDevelopmentSimulator::GetLotRetainingWallKeyFromType(uint32 wallType,
                                                                      cHBPersistResourceKey& key)
{
    return FindKey(mLotRetainingWallKeyMap, wallType, key);
}

float cVQMBuildingDevelopmentSimulator::GetMaxCapacity(ZoneType zone, PurposeType purpose, WealthType wealth)
{
    // The purpose and wealth are folded into the same key that RaiseZoneCapacities stored under;
    // both sides must keep using BuildingMapKey or the lookups miss. A pair with no fitting
    // building gives 0.
    const auto found = mZoneCapacityMap.find({zone, BuildingMapKey(purpose, wealth)});
    return found == mZoneCapacityMap.end() ? 0.0f : std::trunc(found->second);
}

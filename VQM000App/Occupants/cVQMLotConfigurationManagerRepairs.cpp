/*
 * Checks lot configurations against the building, prop and flora simulators, repairs what no
 * longer fits, and builds generic lots for building families. FixLotConfiguration goes through the
 * objects first, dropping unknown IDs and objects left without any and refitting boxes to the
 * largest footprint the IDs call for, then turns to the retaining walls. It returns the first
 * reason found. A simulator may be null: its IDs then count as known and footprints stay at their
 * floor. InitBuildingInformation stands apart and derives capacities, styles and the mixed mark
 * from the primary building's families.
 */
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
using LotObject = cVQMLotConfigurationObject;

// Footprints that differ by less than this are the same footprint: corners
// rebuilt from a centre rarely give back the exact width in floats.
constexpr float kFootprintTolerance = 0.001f;

// The widest and deepest of the sizes offered, starting from a floor.
class cLotFootprintMaximum
{
public:
    cLotFootprintMaximum(float width, float depth) : mWidth(width), mDepth(depth) {}
    // Width and depth grow independently, so the result may be larger than every single offer: 10
    // by 30 and 20 by 5 together give 20 by 30.
    void Offer(float width, float depth)
    {
        mWidth = std::max(mWidth, width);
        mDepth = std::max(mDepth, depth);
    }
    // Only a size is carried, not a place: callers read the width from x1 and the depth from z1.
    VQMRect<float> AsRect() const { return {mWidth, mDepth, 0.0f, 0.0f}; }

private:
    float mWidth;
    float mDepth;
};

bool ContainsLotID(const std::vector<uint32>& ids, uint32 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Counts the first reason only; later repairs still happen.
void NoteRepair(int& first, int reason)
{
    // Passing kNothingChanged is harmless, so callers can hand on the result of another repair
    // step without testing it.
    if (first == cVQMLotConfigurationManager::kNothingChanged)
        first = reason;
}
} // namespace

// Looks for the family ID exactly as the building objects list it, without asking the simulator.
// Family 0 never matches, and object, if given, is set to null whenever the result is false.
bool cVQMLotConfigurationManager::LotConfigurationHasBuildingFamily(cIVQMLotConfiguration* configuration,
                                                                    uint32 family,
                                                                    cVQMLotConfigurationObject** object)
{
    if (object)
        *object = nullptr;
    if (!configuration || family == 0)
        return false;
    for (LotObject& candidate : configuration->GetLotConfigurationObjectArray())
        if (candidate.mKind == LotObject::kBuilding && ContainsLotID(candidate.mIDs, family))
        {
            // This points into the configuration's own array, so it holds only until objects are
            // added or erased there.
            if (object)
                *object = &candidate;
            return true;
        }
    return false;
}

// Unlike the family test, this also accepts a building object that lists a family containing the
// type.
bool cVQMLotConfigurationManager::LotConfigurationHasBuildingType(cIVQMLotConfiguration* configuration,
                                                                  uint32 buildingType,
                                                                  cVQMLotConfigurationObject** object)
{
    if (object)
        *object = nullptr;
    if (!configuration || buildingType == 0)
        return false;
    for (LotObject& candidate : configuration->GetLotConfigurationObjectArray())
    {
        if (candidate.mKind != LotObject::kBuilding)
            continue;
        // Without the simulator only an ID equal to the type itself can match.
        for (const uint32 id : candidate.mIDs)
            if (id == buildingType ||
                (mpBuildingDevelopment && mpBuildingDevelopment->IsBuildingInFamily(buildingType, id)))
            {
                if (object)
                    *object = &candidate;
                return true;
            }
    }
    return false;
}

// Turns the object's mixed list of types and families into types alone. An ID that is valid as a
// type is kept as it stands, and anything else is looked up as a family. Objects of other kinds,
// or whose simulator is null, give an empty list.
void cVQMLotConfigurationManager::GetObjectIDArray(const cVQMLotConfigurationObject& object,
                                                   std::vector<uint32>& ids)
{
    ids.clear();
    for (const uint32 id : object.mIDs)
    {
        if (object.mKind == LotObject::kBuilding && mpBuildingDevelopment)
        {
            if (mpBuildingDevelopment->IsBuildingTypeValid(id))
                ids.push_back(id);
            else
                mpBuildingDevelopment->GetBuildingTypesByFamily(ids, id);
        }
        else if (object.mKind == LotObject::kProp && mpProps)
        {
            std::vector<uint32> members;
            if (mpProps->IsPropTypeValid(id))
                members.push_back(id);
            else
                mpProps->GetPropTypesByFamily(members, id);
            ids.insert(ids.end(), members.begin(), members.end());
        }
        else if (object.mKind == LotObject::kFlora && mpFlora)
        {
            // The set puts the types of one family in ascending order without repeats, but a type
            // found through two IDs still appears twice in the result.
            std::set<uint32> members;
            if (mpFlora->IsFloraTypeValid(id))
                members.insert(id);
            else
                mpFlora->GetFloraTypesByFamily(members, id);
            ids.insert(ids.end(), members.begin(), members.end());
        }
    }
}

// Gives the size that holds the largest building any of the IDs can stand for, at least 4 by 4.
// With no IDs, no simulator or no profiles, that floor is the result.
void cVQMLotConfigurationManager::GetMaxFootprintForBuildingFamilies(const std::vector<uint32>& ids,
                                                                     VQMRect<float>& footprint)
{
    cLotFootprintMaximum maximum(4.0f, 4.0f);
    cIVQMBuildingDevelopmentSimulator* buildings = mpBuildingDevelopment;
    const auto offer = [&maximum, buildings](uint32 type)
    {
        if (const cIVQMBuildingOccupant::BuildingProfile* profile = buildings->GetBuildingProfilePtr(type))
            maximum.Offer(profile->mSize[0], profile->mSize[2]);
    };
    for (const uint32 id : ids)
    {
        if (!buildings)
            break;
        // A type ID that has no profile isn't skipped: it goes on to the family lookup below.
        if (buildings->IsBuildingTypeValid(id) && buildings->GetBuildingProfilePtr(id))
        {
            offer(id);
            continue;
        }
        std::vector<uint32> types;
        buildings->GetBuildingTypesByFamily(types, id);
        std::for_each(types.begin(), types.end(), offer);
    }
    footprint = maximum.AsRect();
}

// Works as for buildings, but with a floor of 2 by 2.
void cVQMLotConfigurationManager::GetMaxFootprintForPropFamilies(const std::vector<uint32>& ids,
                                                                 VQMRect<float>& footprint)
{
    cLotFootprintMaximum maximum(2.0f, 2.0f);
    cIVQMPropManager* props = mpProps;
    const auto offer = [&maximum, props](uint32 type)
    {
        if (const cIVQMPropOccupant::PropProfile* profile = props->GetPropProfilePtr(type))
            maximum.Offer(profile->mSize[0], profile->mSize[2]);
    };
    for (const uint32 id : ids)
    {
        if (!props)
            break;
        if (props->IsPropTypeValid(id) && props->GetPropProfilePtr(id))
        {
            offer(id);
            continue;
        }
        std::vector<uint32> types;
        props->GetPropTypesByFamily(types, id);
        std::for_each(types.begin(), types.end(), offer);
    }
    footprint = maximum.AsRect();
}

void cVQMLotConfigurationManager::GetMaxFootprintForFloraFamilies(const std::vector<uint32>& ids,
                                                                  VQMRect<float>& footprint)
{
    cLotFootprintMaximum maximum(2.0f, 2.0f);
    cIVQMFloraSimulator* flora = mpFlora;
    const auto offer = [&maximum, flora](uint32 type)
    {
        // Flora has a radius instead of a size, so its footprint is a square of twice that: a
        // radius of 1.5 offers 3 by 3, while 0.5 offers 1 by 1 and the floor of 2 stands.
        if (const cVQMStaticFloraData* data = flora->GetStaticFloraData(type))
            maximum.Offer(2.0f * data->mFootprintRadius, 2.0f * data->mFootprintRadius);
    };
    for (const uint32 id : ids)
    {
        if (!flora)
            break;
        if (flora->IsFloraTypeValid(id) && flora->GetStaticFloraData(id))
        {
            offer(id);
            continue;
        }
        std::set<uint32> types;
        flora->GetFloraTypesByFamily(types, id);
        std::for_each(types.begin(), types.end(), offer);
    }
    footprint = maximum.AsRect();
}

// Returns false without a registry, and id then keeps the value it had.
bool cVQMLotConfigurationManager::NewConfigurationID(uint32& id)
{
    cIHBCOM* registry = ZADID();
    return registry && registry->CreateGuid(&id);
}

// On success the caller owns one reference to the new configuration, which isn't added to the
// manager's table. When the family is unknown or there is no simulator, the caller's pointer is
// set to null and the result is false.
bool cVQMLotConfigurationManager::CreateGenericLotConfiguration(cIVQMLotConfiguration** configuration,
                                                                uint32 family)
{
    if (!configuration)
        return false;
    *configuration = nullptr;
    if (!mpBuildingDevelopment || !mpBuildingDevelopment->IsBuildingFamilyTypeValid(family))
        return false;
    VQMRect<float> footprint;
    GetMaxFootprintForBuildingFamilies({family}, footprint);
    const float width = footprint.x1;
    const float depth = footprint.z1;
    // Sizes are whole cells; a building far beyond a lot's 255 cells gets the
    // largest lot there is.
    const uint8 sizeX = uint8(std::min(255.0f, std::floor(width / 16.0f) + 1.0f));
    // Adding one after rounding down leaves room even on an exact fit: a depth of 40 gives 3
    // cells, and 32 gives 3 as well, not 2. The limit is applied before the cast, since a float
    // beyond the range of uint8 has no defined conversion.
    const uint8 sizeZ = uint8(std::min(255.0f, std::floor(depth / 16.0f) + 1.0f));

    auto* generic = new cVQMLotConfiguration;
    generic->AddRef();
    uint32 id = 0;
    NewConfigurationID(id);
    generic->SetID(id);
    generic->SetSize(sizeX, sizeZ);
    generic->SetSlopes(90.0f, 0.0f, 5.0f);
    generic->SetGrowthStage(1);

    LotObject building;
    building.mKind = LotObject::kBuilding;
    // A cell is 16 units wide, so 8 times the cell count is the middle of the lot. For a width of
    // 40 on 3 cells the centre is 24 and the box runs from 4 to 44.
    building.mPosition[0] = 8.0f * sizeX;
    building.mPosition[2] = 8.0f * sizeZ;
    building.mMin[0] = building.mPosition[0] - width / 2.0f;
    // The box has two axes and the position three, so index 1 here goes with index 2 of the
    // position.
    building.mMin[1] = building.mPosition[2] - depth / 2.0f;
    building.mMax[0] = building.mPosition[0] + width / 2.0f;
    building.mMax[1] = building.mPosition[2] + depth / 2.0f;
    building.mIDs = {family};
    generic->GetLotConfigurationObjectArray().push_back(std::move(building));
    *configuration = generic;
    return true;
}

// An ID counts as known when its simulator is null; otherwise FixObjects would strip every object
// of that kind merely because nothing could be asked.
bool cVQMLotConfigurationManager::IsFamilyKnown(uint8 kind, uint32 id)
{
    switch (kind)
    {
    case LotObject::kBuilding:
        return !mpBuildingDevelopment || mpBuildingDevelopment->IsBuildingFamilyTypeValid(id);
    case LotObject::kProp:
        return !mpProps || mpProps->IsPropFamilyTypeValid(id);
    default:
        return !mpFlora || mpFlora->IsFloraFamilyTypeValid(id);
    }
}

// Any kind other than building or prop is measured as flora, so callers sort out other kinds
// beforehand.
VQMRect<float> cVQMLotConfigurationManager::GetFootprintForObject(const cVQMLotConfigurationObject& object)
{
    VQMRect<float> footprint;
    if (object.mKind == LotObject::kBuilding)
        GetMaxFootprintForBuildingFamilies(object.mIDs, footprint);
    else if (object.mKind == LotObject::kProp)
        GetMaxFootprintForPropFamilies(object.mIDs, footprint);
    else
        GetMaxFootprintForFloraFamilies(object.mIDs, footprint);
    return footprint;
}

// Refits the box first and then tests it against the lot, so the limits apply to the new box. The
// reason returned is the first that arose, in the order of the steps.
int cVQMLotConfigurationManager::FixObject(cVQMLotConfigurationObject& object, float limitX, float limitZ)
{
    int reason = kNothingChanged;
    const VQMRect<float> footprint = GetFootprintForObject(object);
    float width = footprint.x1;
    float depth = footprint.z1;
    // Footprints are measured unturned; a quarter turn either way exchanges width and depth.
    if (object.mOrientation == 1 || object.mOrientation == 3)
        std::swap(width, depth);
    if (std::fabs(width - (object.mMax[0] - object.mMin[0])) > kFootprintTolerance ||
        std::fabs(depth - (object.mMax[1] - object.mMin[1])) > kFootprintTolerance)
    {
        // The box is rebuilt around the position, which stays put: at 24 with a width of 10 it
        // runs from 19 to 29.
        object.mMin[0] = object.mPosition[0] - width / 2.0f;
        object.mMax[0] = object.mPosition[0] + width / 2.0f;
        object.mMin[1] = object.mPosition[2] - depth / 2.0f;
        object.mMax[1] = object.mPosition[2] + depth / 2.0f;
        NoteRepair(reason, kFootprintChanged);
    }
    // A box beyond the lot is only reported; neither the box nor the position is moved.
    if (object.mMin[0] < 0.049f || object.mMin[1] < 0.049f || object.mMax[0] > limitX ||
        object.mMax[1] > limitZ)
        NoteRepair(reason, kFootprintOutsideLot);
    // A box rebuilt above has the position at its middle, so this concerns objects whose size was
    // already right but whose position lay outside the box.
    if (object.mPosition[0] < object.mMin[0] || object.mPosition[0] > object.mMax[0] ||
        object.mPosition[2] < object.mMin[1] || object.mPosition[2] > object.mMax[1])
    {
        object.mPosition[0] = (object.mMin[0] + object.mMax[0]) / 2.0f;
        object.mPosition[2] = (object.mMin[1] + object.mMax[1]) / 2.0f;
        NoteRepair(reason, kCentreMoved);
    }
    return reason;
}

int cVQMLotConfigurationManager::FixObjects(cIVQMLotConfiguration* configuration)
{
    uint32 sizeX = 0;
    uint32 sizeZ = 0;
    configuration->GetSize(sizeX, sizeZ);
    // The margin matches the 0.049 that FixObject uses at the low edge: a lot 2 cells wide ends at
    // 32 and the limit is 31.951.
    const float limitX = 16.0f * sizeX - 0.05f + 0.001f;
    const float limitZ = 16.0f * sizeZ - 0.05f + 0.001f;
    int reason = kNothingChanged;
    std::vector<LotObject>& objects = configuration->GetLotConfigurationObjectArray();
    // The iterator is advanced by hand because erasing an object already yields the next one.
    for (auto object = objects.begin(); object != objects.end();)
    {
        if (object->mKind != LotObject::kBuilding && object->mKind != LotObject::kProp &&
            object->mKind != LotObject::kFlora)
        {
            ++object;
            continue;
        }
        const size_t before = object->mIDs.size();
        std::erase_if(object->mIDs,
                      [this, kind = object->mKind](uint32 id) { return !IsFamilyKnown(kind, id); });
        if (object->mIDs.size() != before)
            NoteRepair(reason, kIDRemoved);
        // This also removes objects that listed no IDs to begin with. One that has just lost its
        // last ID is reported as kIDRemoved, since that reason was noted first.
        if (object->mIDs.empty())
        {
            object = objects.erase(object);
            NoteRepair(reason, kObjectRemoved);
            continue;
        }
        NoteRepair(reason, FixObject(*object, limitX, limitZ));
        ++object;
    }
    return reason;
}

int cVQMLotConfigurationManager::FixRetainingWalls(cIVQMLotConfiguration* configuration)
{
    // No wall can be looked up without the simulator, so all of them are kept.
    if (!mpBuildingDevelopment)
        return kNothingChanged;
    std::vector<uint32>& walls = configuration->GetRetainingWallIDArray();
    for (auto wall = walls.begin(); wall != walls.end(); ++wall)
    {
        cHBPersistResourceKey key;
        if (!mpBuildingDevelopment->GetLotRetainingWallKeyFromType(*wall, key))
        {
            walls.erase(wall);
            return kRetainingWallRemoved;
        }
    }
    return kNothingChanged;
}

int cVQMLotConfigurationManager::FixLotConfiguration(cIVQMLotConfiguration* configuration)
{
    if (!configuration)
        return kNothingChanged;
    int reason = FixObjects(configuration);
    // The walls are repaired even if the objects already gave a reason, because the call runs
    // before NoteRepair decides whether to keep its result.
    NoteRepair(reason, FixRetainingWalls(configuration));
    return reason;
}

void cVQMLotConfigurationManager::InitBuildingInformation(cIVQMLotConfiguration* configuration)
{
    // The setters below are called on the concrete class, so a null pointer or another
    // implementation of the interface is left untouched.
    auto* lot = dynamic_cast<cVQMLotConfiguration*>(configuration);
    const LotObject* building = lot ? lot->GetPrimaryBuildingConfigurationObject() : nullptr;
    if (!building || !mpBuildingDevelopment)
        return;
    // The range starts inside out so that the first capacity sets both ends: 120, 40 and 300 end
    // as 40 to 300.
    uint16 minimum = 0xFFFF;
    uint16 maximum = 0;
    bool mixed = false;
    std::set<uint32> styles;
    for (const uint32 family : building->mIDs)
    {
        std::vector<uint32> types;
        mpBuildingDevelopment->GetBuildingTypesByFamily(types, family);
        for (const uint32 type : types)
        {
            cHBPersistResourceKey key;
            if (mpBuildingDevelopment->GetBuildingKeyFromType(type, key))
            {
                std::vector<uint32> groups;
                cVQMOccupant::GetOccupantGroups(key, groups);
                styles.insert(groups.begin(), groups.end());
            }
            // One building that doesn't stand alone is enough to mark the lot, and once it is
            // marked no further exemplars are loaded for this test.
            mixed = mixed || !IsStandAloneBuilding(key);
            const uint16 capacity = mpBuildingDevelopment->GetBuildingProfile(type).mCapacity;
            minimum = std::min(minimum, capacity);
            maximum = std::max(maximum, capacity);
        }
    }
    // The ends are still reversed only if the families gave no types at all, and the capacities
    // are then both zero.
    if (maximum < minimum)
        minimum = maximum = 0;
    lot->SetBuildingCapacities(minimum, maximum);
    lot->SetStyles(std::vector<uint32>(styles.begin(), styles.end()));
    lot->SetMixedBuilding(mixed);
}

// A key without an exemplar gives false, which InitBuildingInformation counts as mixed.
bool cVQMLotConfigurationManager::IsStandAloneBuilding(const cHBPersistResourceKey& key)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return false;
    bool standAlone = false;
    cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropertyNotMixedBuilding, standAlone);
    return standAlone;
}

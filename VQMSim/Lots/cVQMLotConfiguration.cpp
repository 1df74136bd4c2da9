/*
 * Keeps a lot template's data in one struct and answers questions about it. The setters store
 * values as given, without checking them against each other, and the compatibility queries test a
 * bit set or search a list. The primary object getters and HasObjectsOfType share one search that
 * takes the first object of a kind, so the order of the object list decides which one is primary.
 * Shutdown replaces the whole struct at once.
 */
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <algorithm>

bool cVQMLotConfiguration::Shutdown()
{
    // A fresh struct also empties the object list, so pointers obtained from the primary object
    // getters no longer hold.
    mFields = Fields{};
    return true;
}

void cVQMLotConfiguration::GetName(cIHBString& name) const
{
    name = mFields.mName;
}

bool cVQMLotConfiguration::BelongsToFamily(uint32 family) const
{
    const std::vector<uint32>& families = mFields.mFamilyIDs;
    return std::find(families.begin(), families.end(), family) != families.end();
}

void cVQMLotConfiguration::GetSize(uint32& x, uint32& z) const
{
    x = mFields.mSize[0];
    z = mFields.mSize[1];
}

void cVQMLotConfiguration::SetSize(uint8 x, uint8 z)
{
    mFields.mSize[0] = x;
    mFields.mSize[1] = z;
}

void cVQMLotConfiguration::SetSlopes(float maximum, float minimum, float maximumBeforeFoundation)
{
    mFields.mMaxSlope = maximum;
    mFields.mMinSlope = minimum;
    mFields.mMaxSlopeBeforeFoundation = maximumBeforeFoundation;
}

// The defaults, minimum 0xFFFF and maximum 0, form an empty range that no capacity fits.
void cVQMLotConfiguration::SetBuildingCapacities(uint16 minimum, uint16 maximum)
{
    mFields.mMinBuildingCapacity = minimum;
    mFields.mMaxBuildingCapacity = maximum;
}

namespace
{
template <size_t tCount> bool LotConfigurationFlag(const std::bitset<tCount>& flags, int index)
{
    // The range is checked first because bitset::test throws beyond the end, and a negative index
    // would become huge in the cast.
    return index >= 0 && size_t(index) < tCount && flags.test(size_t(index));
}
} // namespace

bool cVQMLotConfiguration::IsCompatibleWithZoneType(int zoneType) const
{
    return LotConfigurationFlag(mFields.mZoneTypes, zoneType);
}

bool cVQMLotConfiguration::IsCompatibleWithWealthType(int wealthType) const
{
    return LotConfigurationFlag(mFields.mWealthTypes, wealthType);
}

bool cVQMLotConfiguration::IsCompatibleWithPurposeType(int purposeType) const
{
    return LotConfigurationFlag(mFields.mPurposeTypes, purposeType);
}

bool cVQMLotConfiguration::IsCompatibleWithStyle(uint32 style) const
{
    const std::vector<uint32>& styles = mFields.mStyles;
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

void cVQMLotConfiguration::GetRequiredRoads(std::vector<bool>& roads) const
{
    roads.resize(4);
    // Bit n fills entry n, so the default 0x08 sets only roads[3].
    for (size_t edge = 0; edge < 4; ++edge)
        roads[edge] = (mFields.mRequiredRoads >> edge) & 1;
}

uint32 cVQMLotConfiguration::GetLotConfigurationObjectCount() const
{
    return uint32(mFields.mObjects.size());
}

const cVQMLotConfigurationObject* cVQMLotConfiguration::FindFirstObject(int kind) const
{
    const std::vector<cVQMLotConfigurationObject>& objects = mFields.mObjects;
    const auto found =
        std::find_if(objects.begin(), objects.end(),
                     [kind](const cVQMLotConfigurationObject& object) { return object.mKind == kind; });
    // The pointer leads into the vector itself, so adding or removing objects can invalidate it.
    return found == objects.end() ? nullptr : &*found;
}

cVQMLotConfigurationObject* cVQMLotConfiguration::GetPrimaryBuildingConfigurationObject()
{
    // The shared search is const; dropping that is allowed here because this method is not const,
    // and so neither are the objects it reaches.
    return const_cast<cVQMLotConfigurationObject*>(FindFirstObject(cVQMLotConfigurationObject::kBuilding));
}

cVQMLotConfigurationObject* cVQMLotConfiguration::GetPrimaryBaseConfigurationObject()
{
    return const_cast<cVQMLotConfigurationObject*>(FindFirstObject(cVQMLotConfigurationObject::kLotTexture));
}

cVQMLotConfigurationObject* cVQMLotConfiguration::GetPrimaryFoundationConfigurationObject()
{
    return const_cast<cVQMLotConfigurationObject*>(FindFirstObject(cVQMLotConfigurationObject::kFoundation));
}

bool cVQMLotConfiguration::HasObjectsOfType(int kind) const
{
    return FindFirstObject(kind) != nullptr;
}

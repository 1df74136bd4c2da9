/*
 * Fills the table of configurations from the exemplars and decides which of them fit a cell.
 * Loading walks the resource manager's key list; a callback per key filters by exemplar type,
 * reads the record and files it under its network piece ID. The compatibility test serves the lot
 * code twice: to choose a configuration for a new lot and to decide whether a standing lot may
 * stay.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cVQMNetworkLotConfiguration.h"
#include "VQMNetworks/Lots/cVQMNetworkLotManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

namespace
{
// The building development simulator's lot developer, or the city's own
// when there is no simulator; null when neither is there.
cIVQMLotDeveloper* NetworkLotSlopeSource()
{
    // With a simulator present its answer is final, even when null; the city's developer is not
    // tried after it.
    if (cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim)
        return buildings->GetLotDeveloper();
    return WL::spLotDeveloper;
}

// Bit (x mod n) of row (z mod n), n the pattern size; a size that indexes
// no row admits no cell.
bool IsNetworkLotPatternCell(const cVQMNetworkLotConfiguration& configuration, int x, int z)
{
    const int size = configuration.mPatternSize;
    if (size < 1 || size > cVQMNetworkLotConfiguration::kMaxPatternSize)
        return false;
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: for x = -1 and size 3, -1 becomes 2.
    const int column = ((x % size) + size) % size;
    const int row = ((z % size) + size) % size;
    // With size 2, cell (5, 2) gives column 1 and row 0, so a first row of 0x02 admits it and one
    // of 0x01 does not.
    return ((configuration.mPattern[size_t(row)] >> column) & 1) != 0;
}

// Any mode other than the two named admits both flipped and unflipped pieces.
bool IsNetworkLotFlipAdmitted(uint8 mode, bool flip)
{
    if (mode == cVQMNetworkLotConfiguration::kFlipOnly)
        return flip;
    if (mode == cVQMNetworkLotConfiguration::kUnflippedOnly)
        return !flip;
    return true;
}

// A slope that compares unordered passes, as does any slope without a lot
// developer to measure it.
bool IsNetworkLotSlopeAdmitted(const cVQMNetworkLotConfiguration& configuration, int x, int z)
{
    cIVQMLotDeveloper* developer = NetworkLotSlopeSource();
    if (!developer)
        return true;
    const float slope = developer->GetAreaSlope(VQMRect<int>{x, z, x, z}, true);
    // Both limits are inclusive. Rewritten as min <= slope && slope <= max, the test would turn
    // away a NaN.
    return !(configuration.mMinSlope > slope || slope > configuration.mMaxSlope);
}
} // namespace

// Adds to the table without emptying it, so a second call needs ReleaseLotConfigurations first or
// the configurations are listed twice.
void cVQMNetworkLotManager::LoadAllConfigurations()
{
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    if (!WL::spRM ||
        !WL::spRM->GetAvailableResourceListForType(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), kExemplarResourceType) ||
        !keys)
        return;
    keys->EnumKeys(&AddLotConfigurationStatic, this);
}

void cVQMNetworkLotManager::AddLotConfigurationStatic(const cHBPersistResourceKey& key, void* manager)
{
    auto* self = static_cast<cVQMNetworkLotManager*>(manager);
    if (!self)
        return;
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return;
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    uint32 exemplarType = 0;
    // The key list is selected by resource type alone; this property is what tells lot
    // configurations from other exemplars.
    if (!holder ||
        !cKZPropertyHelp::GetPropertyValue(holder, cVQMLotConfiguration::kPropertyExemplarType,
                                           exemplarType) ||
        exemplarType != kConfigurationExemplarType)
        return;
    // The auto reference frees the record when reading fails; on success the table adds a
    // reference of its own.
    cJXAutoRefCount<cVQMNetworkLotConfiguration> configuration(new cVQMNetworkLotConfiguration);
    if (self->ReadLotConfiguration(holder, configuration))
        self->AddLotConfiguration(configuration);
}

// Does not look for an equal ID: two records sharing one both enter the list and can both be
// chosen, unlike after a save or reload, which replaces the first match.
void cVQMNetworkLotManager::AddLotConfiguration(cVQMNetworkLotConfiguration* configuration)
{
    if (!configuration)
        return;
    configuration->AddRef();
    mLotConfigurations[configuration->mNetworkPieceId].push_back(configuration);
}

void cVQMNetworkLotManager::GetNetworkLotConfigurationSet(
    std::set<cIVQMNetworkLotConfiguration*>& configurations)
{
    // Pointers already in the set are dropped without a Release, so the caller must not pass one
    // that still owns references.
    configurations.clear();
    // One reference per member of the set, which is what the caller drops,
    // even when a configuration is listed more than once.
    for (const auto& [pieceId, list] : mLotConfigurations)
        for (cVQMNetworkLotConfiguration* configuration : list)
            if (configurations.insert(configuration).second)
                configuration->AddRef();
}

bool cVQMNetworkLotManager::GetNetworkLotConfigurationById(uint32 id, cIVQMNetworkLotConfiguration&)
{
    for (const auto& [pieceId, list] : mLotConfigurations)
        for (cVQMNetworkLotConfiguration* configuration : list)
            if (configuration->GetID() == id)
                return true;
    return false;
}

// The null test must stay first, as the rest dereference the configuration. The slope comes last,
// so the lot developer is asked only about cells that pass everything else. A rotation mask of
// 0x05, for example, admits rotations 0 and 2.
bool cVQMNetworkLotManager::IsLotCompatible(cVQMNetworkLotConfiguration* configuration, int x, int z,
                                            uint32 zone, uint32 wealth, uint8 rotation, bool flip)
{
    // Zones, wealth and rotations past their sets index no bit and fit
    // nothing.
    return configuration && IsNetworkLotPatternCell(*configuration, x, z) &&
           zone < configuration->mZoneTypes.size() && configuration->mZoneTypes.test(zone) &&
           wealth < configuration->mWealthTypes.size() && configuration->mWealthTypes.test(wealth) &&
           rotation < 8 && ((configuration->mRotationMask >> rotation) & 1) != 0 &&
           IsNetworkLotFlipAdmitted(configuration->mFlipMode, flip) &&
           IsNetworkLotSlopeAdmitted(*configuration, x, z);
}

void cVQMNetworkLotManager::ReleaseLotConfigurations()
{
    // The member is empty before the first Release, so code reached from a release finds no stale
    // pointers, and a second call does nothing.
    tLotConfigurationTable table;
    table.swap(mLotConfigurations);
    for (const auto& [pieceId, list] : table)
        for (cVQMNetworkLotConfiguration* configuration : list)
            configuration->Release();
}

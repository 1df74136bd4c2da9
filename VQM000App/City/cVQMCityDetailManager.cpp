/*
 * Evens out the props and flora on lots when the detail setting stored with a city differs from
 * the current one. Read supplies the stored setting and Init compares it, so Read has to run
 * first; without it Init only records the current setting. Lowering removes decorations that the
 * lot's configuration no longer lists, and raising adds the listed ones that are absent. Both
 * directions match a configuration object to an occupant through the object's instance id, which
 * the occupant carries as its lot tag. Both then finish by redeveloping the network lots.
 */
#include "VQM000App/City/cVQMCityDetailManager.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace
{
// Objects flagged so are never brought back by raising the setting.
constexpr uint8 kDetailObjectNotRestored = 0x01;

// The test for placed occupants; cVQMCityDetailManager::IsDecoration is its counterpart for
// configuration objects. The two must accept the same kinds, or a decoration would be listed but
// never found on the cells.
bool IsDecorationOccupant(cIVQMOccupant* occupant)
{
    const uint32 type = occupant->GetType();
    return type == cIVQMOccupant::kTypeProp || type == cIVQMOccupant::kTypeFlora;
}

// Takes the tag of each tagged decoration on the cells out of the set.
bool StrikeOutPresentDecoration(cIVQMOccupant* occupant, void* data)
{
    uint32 tag = 0;
    // The data pointer is the set that MissingDecorations passes in, so the cast must keep naming
    // that set's exact type. Erasing a tag that isn't in the set does nothing, so unrelated
    // decorations on the cells need no special case.
    if (IsDecorationOccupant(occupant) && occupant->GetLotTag(tag))
        static_cast<std::unordered_set<uint32>*>(data)->erase(tag);
    return true;
}

// Here data is the network lot manager itself, handed through the iteration by
// RedevelopNetworkLots.
bool RedevelopOneNetworkLot(uint32 x, uint32 z, cIVQMNetworkLot* lot, void* data)
{
    static_cast<cIVQMNetworkLotManager*>(data)->RedevelopLot(x, z, lot);
    return true;
}
} // namespace

// The class has two interface bases, so each pointer is cast to its own base before it is stored;
// a plain this could point at the wrong part of the object. A request for cIHBUnknown is answered
// through the first base. Success adds a reference that the caller must release, while an unknown
// id returns false and leaves out untouched.
bool cVQMCityDetailManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMCityDetailManager::kIID:
        *out = static_cast<cIVQMCityDetailManager*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMCityDetailManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMCityDetailManager::Release()
{
    // The remaining count is kept in a local because mRefCount no longer exists once the object
    // has deleted itself. The count starts at 0, so whoever creates the object must add the first
    // reference.
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

bool cVQMCityDetailManager::Init()
{
    // The lot configurations were read at the current setting; a city saved
    // at another one is evened out to it.
    const uint32 current = CurrentSetting();
    // kNoSetting is 0xFFFFFFFF and would compare as higher than any ordinary setting, so without
    // this test a new city would go through a needless reduction. With a stored 3 and a current 1
    // the city is reduced; with 1 and 3 it is increased.
    if (mDetailSetting != kNoSetting)
    {
        if (mDetailSetting > current)
            ReduceCityDetail();
        else if (mDetailSetting < current)
            IncreaseCityDetail();
    }
    // Stored only after the lots have been evened out, so the value that Write saves describes
    // what now stands on them. A second Init at the same setting changes nothing.
    mDetailSetting = current;
    return true;
}

bool cVQMCityDetailManager::Shutdown()
{
    return true;
}

uint32 cVQMCityDetailManager::GetDetailSetting()
{
    return mDetailSetting;
}

uint32 cVQMCityDetailManager::CurrentSetting()
{
    // The same byte the lot configurations were filtered with.
    return cVQMLotConfigurationManager::GetLotDetailLevel();
}

// The visitor gets a lot and a configuration that are both non-null; lots without a configuration
// are passed over. The iterator is released once after the loop, so an early exit added inside the
// loop must release it too.
template <class Visit> void cVQMCityDetailManager::ForEachConfiguredLot(Visit visit)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return;
    cVQMSafeListIterator<cIVQMLot*>* iterator = lots->GetSafeLotIterator();
    if (!iterator)
        return;
    cIVQMLot* lot = nullptr;
    while (iterator->GetNext(lot))
        if (cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr)
            visit(lot, configuration);
    iterator->Release();
}

bool cVQMCityDetailManager::IsDecoration(const cVQMLotConfigurationObject& object)
{
    return object.mKind == cVQMLotConfigurationObject::kProp ||
           object.mKind == cVQMLotConfigurationObject::kFlora;
}

void cVQMCityDetailManager::ReduceCityDetail()
{
    ForEachConfiguredLot([](cIVQMLot* lot, cIVQMLotConfiguration* configuration)
                         { RemoveUnlistedDecorations(lot, configuration); });
    RedevelopNetworkLots();
}

// Suppose the configuration lists 10 and 12 and the lot holds props tagged 10, 11 and 12 plus one
// untagged: only 11 is removed. Untagged occupants didn't come from a configuration object as far
// as this code can tell, so they stay, as do tagged occupants of other types.
void cVQMCityDetailManager::RemoveUnlistedDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration)
{
    ObjectIdSet listed;
    for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
        if (IsDecoration(object))
            listed.insert(object.mObjectInstance);

    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        uint32 tag = 0;
        if (occupant->GetLotTag(tag) && !listed.count(tag))
        {
            const uint32 type = occupant->GetType();
            if (type == cIVQMOccupant::kTypeProp && WL::spPropManager)
                WL::spPropManager->RemovePropA(occupant);
            else if (type == cIVQMOccupant::kTypeFlora && WL::spFloraSim)
                WL::spFloraSim->DemolishFloraOccupant(occupant, 0);
        }
        // Runs for every occupant in the list, kept or removed, to give back the reference that
        // came with it. It has to follow the removal calls, which still use the pointer.
        occupant->Release();
    }
}

void cVQMCityDetailManager::IncreaseCityDetail()
{
    // One generator serves all lots. It is seeded from the clock, so the variants picked can
    // differ from run to run.
    cJXRandom random(cJXRandom::kSeedFromClock);
    ForEachConfiguredLot([&random](cIVQMLot* lot, cIVQMLotConfiguration* configuration)
                         { AddMissingDecorations(lot, configuration, random); });
    RedevelopNetworkLots();
}

void cVQMCityDetailManager::AddMissingDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                  cJXRandom& random)
{
    const ObjectIdSet missing = MissingDecorations(lot, configuration);
    if (missing.empty())
        return;
    for (cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
        if (IsDecoration(object) && missing.count(object.mObjectInstance))
            AddDecoration(lot, configuration, object, random);
}

// Starts from everything the configuration lists and strikes out what is already there. If it
// lists 10, 11 and 12, with 12 flagged as not restored, the set starts as 10 and 11; a prop tagged
// 10 on the lot's cells leaves just 11.
cVQMCityDetailManager::ObjectIdSet
cVQMCityDetailManager::MissingDecorations(cIVQMLot* lot, cIVQMLotConfiguration* configuration)
{
    ObjectIdSet missing;
    for (const cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
        if (IsDecoration(object) && !(object.mFlags & kDetailObjectNotRestored))
            missing.insert(object.mObjectInstance);
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (missing.empty() || !occupants)
        return missing;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    occupants->IterateOccupantsByStandardCityCell(&StrikeOutPresentDecoration, &missing, min, max, uint32(0));
    return missing;
}

// Works out where the object goes, picks one of its candidate ids at random and places that as
// flora or as a prop. Only props use the orientation. If a needed manager is absent or there are
// no candidates, nothing is added.
void cVQMCityDetailManager::AddDecoration(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                          cVQMLotConfigurationObject& object, cJXRandom& random)
{
    cIVQMLotDeveloper* developer = WL::spLotDeveloper;
    cIVQMLotConfigurationManager* configurations = WL::spLotConfigurationManager;
    if (!developer || !configurations)
        return;
    float position[3] = {0.0f, 0.0f, 0.0f};
    int orientation = 0;
    developer->GetPositionForLotConfigurationObject(lot, configuration, &object, position, orientation);
    std::vector<uint32> candidates;
    configurations->GetObjectIDArray(object, candidates);
    if (candidates.empty())
        return;
    // The draw is used directly as an index, so it must stay below the size passed in; the empty
    // test above keeps that size from being 0. A picked id of 0 places nothing.
    const uint32 pick = candidates[random.RandomUint32Uniform(uint32(candidates.size()))];
    if (pick == 0)
        return;
    cIVQMOccupant* added = nullptr;
    if (object.mKind == cVQMLotConfigurationObject::kFlora && WL::spFloraSim)
        added = WL::spFloraSim->AddNewFloraOccupant(pick, position, false);
    else if (object.mKind == cVQMLotConfigurationObject::kProp && WL::spPropManager)
        added = WL::spPropManager->AddLotProp(pick, position, orientation);
    // The tag is what later passes go by. Without it the next increase would count this object as
    // missing and add a second copy, and a reduction would never remove it.
    if (added)
        added->SetLotTag(object.mObjectInstance);
}

// Network lots aren't compared object by object; each is redeveloped whole, whichever way the
// setting moved.
void cVQMCityDetailManager::RedevelopNetworkLots()
{
    if (cIVQMNetworkLotManager* networkLots = WL::spNetworkLotManager)
        networkLots->IterateAllNetworkLots(&RedevelopOneNetworkLot, networkLots);
}

bool cVQMCityDetailManager::Write(cIHBOStream& stream) const
{
    // Read expects this order, version first and then the setting. A change to the layout needs a
    // new kRecordVersion, since Read turns down any other version.
    stream.SetUint32(kRecordVersion);
    stream.SetUint32(mDetailSetting);
    return !stream.GetError();
}

bool cVQMCityDetailManager::Read(cIHBIStream& stream)
{
    uint32 version = 0xFFFFFFFF;
    uint32 setting = kNoSetting;
    if (!stream.GetUint32(version) || version != kRecordVersion || !stream.GetUint32(setting))
        return false;
    // Only stores the value; the lots are left alone until Init compares it with the current
    // setting.
    mDetailSetting = setting;
    return true;
}

uint32 cVQMCityDetailManager::GetHBCLSID() const
{
    return kCLSID;
}

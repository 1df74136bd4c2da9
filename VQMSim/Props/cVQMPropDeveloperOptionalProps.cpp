/*
 * Keeps the optional props on lots and streets in step with what a list of requesters asks for,
 * one square block of cells, a tract, at a time. UpdateTract gathers the requesters' shares, takes
 * a census of the optional slots, turns slots and occupancy into a target, splits it by share,
 * then removes surplus props and fills free slots. DoIdle feeds it at most one tract per call;
 * UpdateAllOptionalProps runs through the whole city at once. A prop stores its owner as an index
 * into mRequesters, and the census and allocation vectors use that index too, so the list's order
 * matters.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Lots/cIVQMNetworkLot.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// What one visit learns of a tract: its livable lots, their occupancy, the
// slot total and the slots kept for each requester or free.
struct cVQMPropDeveloper::TractCensus
{
    // Goes up once per cell that yields a livable lot. It divides the occupancy sum, so a visit
    // that leaves it at zero stops early.
    uint32 mLivable = 0;
    float mOccupancySum = 0.0f;
    int32 mTotalSlots = 0;
    // Indexed like mRequesters and sized before the first cell is counted.
    std::vector<std::vector<PropSlot>> mKept;
    std::vector<PropSlot> mFree;
};

// The optional slots of one cell: which are still open, and how many are
// kept and free so far.
struct cVQMPropDeveloper::CellSlots
{
    uint8 mX = 0;
    uint8 mZ = 0;
    // Borrowed from the lot configuration or the network lot, so it must not outlive them.
    const std::vector<cVQMLotConfigurationObject>* mpObjects = nullptr;
    std::vector<bool> mOpen;
    // Signed, because a prop whose tag matches no object takes one off.
    int32 mKept = 0;
    int32 mFree = 0;
};

namespace
{
bool IsOptionalProp(const cVQMLotConfigurationObject& object)
{
    return object.mKind == cVQMLotConfigurationObject::kProp &&
           (object.mFlags & cVQMPropDeveloper::kOptionalPropFlag);
}

// The first object whose ID is the tag, or -1.
int32 FindTaggedObject(const std::vector<cVQMLotConfigurationObject>& objects, uint32 tag)
{
    for (size_t j = 0; j < objects.size(); ++j)
        if (objects[j].mObjectInstance == tag)
            return int32(j);
    return -1;
}

// Each entry filled in by the prop manager holds one reference, given back here before the list is
// emptied.
void ReleaseProps(ilist<cIVQMOccupant*>& props)
{
    for (cIVQMOccupant* prop : props)
        prop->Release();
    props.clear();
}

// The objects of the lot's configuration; null without one.
const std::vector<cVQMLotConfigurationObject>* LotObjects(cIVQMLot* lot)
{
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    return configuration ? &configuration->GetLotConfigurationObjectArray() : nullptr;
}

// One unit at a time to the next requester with share left, starting after
// requester 0; the position carries over from unit to unit.
void HandOutRemainder(std::vector<uint32>& alloc, std::vector<uint32> remaining, uint32 units)
{
    // Stepping before testing is what passes over requester 0 at first. The shares in remaining
    // must add up to at least units, or the inner loop would never end; the caller guarantees this
    // by passing target % totalShare.
    size_t position = 0;
    while (units > 0)
    {
        do
            position = (position + 1) % remaining.size();
        while (remaining[position] == 0);
        ++alloc[position];
        --remaining[position];
        --units;
    }
}
} // namespace

// Scales the slots by the average occupancy and rounds down. With 10 slots and two livable lots at
// 1.0 and 0.5, the average is 0.75 and the target is 7. A total of zero or less gives 0.
uint32 cVQMPropDeveloper::OptionalPropTarget(int32 totalSlots, float occupancySum, uint32 livable)
{
    if (totalSlots <= 0 || livable == 0)
        return 0;
    const float average = occupancySum / float(livable);
    const float target = std::floor(float(totalSlots) * average);
    return target > 0.0f ? uint32(target) : 0;
}

// Gives every requester its share times the whole quotient, then deals out the rest singly. Shares
// {3, 0, 2} and target 9 give a quotient of 1 and {3, 0, 2}; the remaining 4 units go to
// requesters 2, 0, 2, 0, which makes {5, 0, 4}.
std::vector<uint32> cVQMPropDeveloper::AllocateOptionalProps(const std::vector<uint32>& shares, uint32 target)
{
    std::vector<uint32> alloc(shares.size(), 0);
    uint64 totalShare = 0;
    for (uint32 share : shares)
        totalShare += share;
    // Without any share the division below would be by zero, so nobody gets a prop.
    if (totalShare == 0)
        return alloc;
    const uint64 perShare = target / totalShare;
    // The product cannot exceed target, so narrowing it to 32 bits loses nothing.
    for (size_t i = 0; i < shares.size(); ++i)
        alloc[i] = uint32(shares[i] * perShare);
    HandOutRemainder(alloc, shares, uint32(target % totalShare));
    return alloc;
}

// Arms the scan over the whole tracts of the city. Without a city, or with one smaller than a
// tract, the rectangle shrinks to tract 0, 0 instead of getting negative corners.
void cVQMPropDeveloper::SetUpTractScan()
{
    mScanState = kScanReady;
    cIVQMCity* city = WL::spCity;
    const int32 tractsX = city ? city->CellCountX() / kTractCells : 0;
    const int32 tractsZ = city ? city->CellCountZ() / kTractCells : 0;
    mTractIterator = ScanningIterator(cJXRect{0, 0, std::max(tractsX - 1, 0), std::max(tractsZ - 1, 0)});
}

void cVQMPropDeveloper::DoIdle(uint32)
{
    if (mScanState == kScanIdle)
        return;
    // The first call after SetUpTractScan just moves the scan to running; tracts are visited from
    // the next call on.
    if (mScanState == kScanReady)
    {
        mScanState = kScanRunning;
        return;
    }
    int32 tx = 0;
    int32 tz = 0;
    if (!mTractIterator.Next(tx, tz))
    {
        // At the end the scan starts over, so tracts are visited again and again. A second failure
        // means that the iterator has nothing to give.
        mTractIterator.Reset();
        if (!mTractIterator.Next(tx, tz))
            return;
    }
    UpdateTract(tx, tz);
}

// Neither reads nor moves the scan iterator, so the idle scan goes on from where it stood.
void cVQMPropDeveloper::UpdateAllOptionalProps()
{
    cIVQMCity* city = WL::spCity;
    if (!city)
        return;
    const int32 tractsX = city->CellCountX() / kTractCells;
    const int32 tractsZ = city->CellCountZ() / kTractCells;
    for (int32 tx = 0; tx < tractsX; ++tx)
        for (int32 tz = 0; tz < tractsZ; ++tz)
            UpdateTract(tx, tz);
}

void cVQMPropDeveloper::UpdateTract(int tx, int tz)
{
    // A saved scan may name tracts far outside the city.
    if (!mpLotManager || !mpPropManager || tx < 0 || tz < 0 || tx > kMaxTract || tz > kMaxTract)
        return;
    // Both corners are inclusive. If kTractCells were 4, tract 2 would cover cells 8 to 11.
    const VQMRect<int> cells{tx * kTractCells, tz * kTractCells, tx * kTractCells + kTractCells - 1,
                             tz * kTractCells + kTractCells - 1};
    std::vector<uint32> shares;
    // Negative requests count as zero, since the shares are unsigned from here on.
    for (cIVQMPropRequester* requester : mRequesters)
        shares.push_back(uint32(std::max<int32>(requester->GetRequestedShare(cells), 0)));
    TractCensus census;
    census.mKept.resize(mRequesters.size());
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
            CountCellSlots(x, z, census);
    // Without a livable lot there is no average to work with, so the tract's street props are not
    // rebalanced either.
    if (census.mLivable == 0)
        return;
    const uint32 target = OptionalPropTarget(census.mTotalSlots, census.mOccupancySum, census.mLivable);
    const std::vector<uint32> alloc = AllocateOptionalProps(shares, target);
    // Removal comes first, so that a slot freed from one requester can go to another in the same
    // visit.
    RemoveSurplusProps(census, alloc);
    AddMissingProps(census, alloc);
}

// Adds one cell to the census, taking its objects and props from the lot if there is one and from
// the network lot otherwise. A lot that is not livable, or has building type 0, ends the cell
// without a look at the network lot.
void cVQMPropDeveloper::CountCellSlots(int x, int z, TractCensus& census)
{
    const std::vector<cVQMLotConfigurationObject>* objects = nullptr;
    ilist<cIVQMOccupant*> props;
    if (cIVQMLot* lot = mpLotManager->GetLot(x, z, true))
    {
        if (!lot->IsInLivableState() || lot->GetBuildingType(false) == 0)
            return;
        // Counted before the configuration is looked up, so a livable lot without one still weighs
        // in the average occupancy.
        ++census.mLivable;
        census.mOccupancySum += lot->GetOccupancy().GetFraction();
        objects = LotObjects(lot);
        if (!objects)
            return;
        mpPropManager->GetLotProps(props, lot);
    }
    else
    {
        cIVQMNetworkLot* networkLot =
            mpNetworkLotManager ? mpNetworkLotManager->GetNetworkLot(x, z) : nullptr;
        if (!networkLot)
            return;
        objects = &networkLot->GetLotConfigurationObjectArray();
        mpPropManager->GetStreetProps(props, x, z);
    }
    CellSlots cell{uint8(x), uint8(z), objects, std::vector<bool>(objects->size())};
    // Optional slots start as open and free; SortCellProp then closes those that a prop occupies.
    for (size_t j = 0; j < objects->size(); ++j)
        cell.mFree += (cell.mOpen[j] = IsOptionalProp((*objects)[j])) ? 1 : 0;
    for (cIVQMOccupant* prop : props)
        SortCellProp(prop, cell, census);
    ReleaseProps(props);
    // What is still open here was empty, or has just lost a prop its requester refused.
    for (size_t j = 0; j < objects->size(); ++j)
        if (cell.mOpen[j])
            census.mFree.push_back({cell.mX, cell.mZ, objects, int32(j), nullptr});
    census.mTotalSlots += cell.mKept + cell.mFree;
}

// Settles which slot a prop occupies and whether it counts as kept. Props without a lot tag are
// ignored.
void cVQMPropDeveloper::SortCellProp(cIVQMOccupant* prop, CellSlots& cell, TractCensus& census)
{
    uint32 tag = 0;
    if (!prop->GetLotTag(tag))
        return;
    const int32 j = FindTaggedObject(*cell.mpObjects, tag);
    if (j < 0)
    {
        --cell.mKept;
        return;
    }
    // The object is not an optional prop, or an earlier prop with the same tag has already taken
    // the slot.
    if (!cell.mOpen[j])
        return;
    cell.mOpen[j] = false;
    const int32 requester = RequesterOf(prop);
    if (requester < 0)
    {
        // A prop without a valid requester stays where it is, but its slot leaves the total and
        // cannot be handed out.
        --cell.mFree;
        return;
    }
    if (!RequesterKeeps(uint32(requester), prop, cell.mX, cell.mZ))
    {
        mpPropManager->RemovePropA(prop);
        // The slot opens again and mFree was not yet lowered, so it still counts as free.
        cell.mOpen[j] = true;
        return;
    }
    census.mKept[requester].push_back({cell.mX, cell.mZ, cell.mpObjects, j, prop});
    ++cell.mKept;
    --cell.mFree;
}

int32 cVQMPropDeveloper::RequesterOf(cIVQMOccupant* prop) const
{
    uint32 index = 0;
    if (!cKZPropertyHelp::GetPropertyValue(prop->AsPropertyHolder(), kPropertyRequesterIndex, index))
        return -1;
    // A prop made for a requester since removed, or saved with another
    // list, belongs to none.
    return index < mRequesters.size() ? int32(index) : -1;
}

// Requesters without a custom selector keep whatever they have. The others are offered the prop's
// type as the sole candidate, and the prop stays if they choose it.
bool cVQMPropDeveloper::RequesterKeeps(uint32 requester, cIVQMOccupant* prop, int x, int z)
{
    cIVQMPropRequester* owner = mRequesters[requester];
    if (!owner->UsesCustomPropSelector())
        return true;
    cIVQMPropOccupant* asProp = nullptr;
    // A successful query hands over a reference, released as soon as the type is read.
    if (!prop->QueryInterface(cIVQMPropOccupant::kIID, reinterpret_cast<void**>(&asProp)))
        return false;
    const uint32 type = asProp->GetPropType();
    asProp->Release();
    return owner->SelectProp({type}, x, z) == type;
}

// Takes at most one prop per requester per visit, picked at random, so a large surplus melts away
// over several visits.
void cVQMPropDeveloper::RemoveSurplusProps(TractCensus& census, const std::vector<uint32>& alloc)
{
    for (size_t i = 0; i < alloc.size(); ++i)
    {
        std::vector<PropSlot>& kept = census.mKept[i];
        if (alloc[i] >= kept.size())
            continue;
        const int32 pick = mRandom.RandomSint32RangeUniform(0, int32(kept.size()));
        PropSlot slot = std::move(kept[pick]);
        kept.erase(kept.begin() + pick);
        mpPropManager->RemovePropA(slot.mpProp);
        slot.mpProp = nullptr;
        // With its prop cleared, the slot is ready for AddMissingProps.
        census.mFree.push_back(std::move(slot));
    }
}

// Fills random free slots until each requester has its allocation or no slot is left. Earlier
// requesters choose first.
void cVQMPropDeveloper::AddMissingProps(TractCensus& census, const std::vector<uint32>& alloc)
{
    for (size_t i = 0; i < alloc.size(); ++i)
    {
        uint32 need = alloc[i] > census.mKept[i].size() ? alloc[i] - uint32(census.mKept[i].size()) : 0;
        while (need > 0 && !census.mFree.empty())
        {
            const int32 pick = mRandom.RandomSint32RangeUniform(0, int32(census.mFree.size()));
            PropSlot slot = std::move(census.mFree[pick]);
            // The slot leaves the list even when creation fails, which is what guarantees that the
            // loop ends.
            census.mFree.erase(census.mFree.begin() + pick);
            if (SelectAndCreateProp(&slot, uint32(i)))
                --need;
        }
    }
}

// Collects the types an object allows whose profile value matches the requester's. An ID may name
// a single type or a family. Duplicates are kept, so a type listed both ways has two entries to be
// drawn by.
std::vector<uint32> cVQMPropDeveloper::CandidatePropTypes(const cVQMLotConfigurationObject& object,
                                                          uint32 satisfaction)
{
    const auto satisfies = [this, satisfaction](uint32 type)
    { return mpPropManager->GetPropProfile(type).mFirstFurtherValue == satisfaction; };
    std::vector<uint32> candidates;
    for (uint32 id : object.mIDs)
    {
        if (mpPropManager->IsPropTypeValid(id))
        {
            if (satisfies(id))
                candidates.push_back(id);
            continue;
        }
        std::vector<uint32> family;
        if (mpPropManager->GetPropTypesByFamily(family, id) == 0)
            continue;
        std::copy_if(family.begin(), family.end(), std::back_inserter(candidates), satisfies);
    }
    return candidates;
}

bool cVQMPropDeveloper::SelectAndCreateProp(PropSlot* slot, uint32 requesterIndex)
{
    if (!slot || !slot->mpObjects || requesterIndex >= mRequesters.size() || !mpPropManager)
        return false;
    const cVQMLotConfigurationObject& object = (*slot->mpObjects)[slot->mObjectIndex];
    if (object.mIDs.empty())
        return false;
    cIVQMPropRequester* requester = mRequesters[requesterIndex];
    const std::vector<uint32> candidates =
        CandidatePropTypes(object, requester->GetRequesterSatisfactionId());
    if (candidates.empty())
        return false;
    // A custom selector sees the cell as well as the candidates, and may answer 0 to decline the
    // slot.
    const uint32 type = requester->UsesCustomPropSelector()
                            ? requester->SelectProp(candidates, slot->mCellX, slot->mCellZ)
                            : candidates[mRandom.RandomUint32Uniform(uint32(candidates.size()))];
    if (type == 0)
        return false;
    cIVQMOccupant* prop = CreatePropInSlot(*slot, type);
    if (!prop)
        return false;
    // RequesterOf reads this index back on later visits; without it the prop would belong to
    // nobody and block its slot.
    cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), kPropertyRequesterIndex, requesterIndex);
    return true;
}

cIVQMOccupant* cVQMPropDeveloper::CreatePropInSlot(const PropSlot& slot, uint32 type)
{
    if (cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(slot.mCellX, slot.mCellZ, false) : nullptr)
    {
        cIVQMLotDeveloper* developer = WL::spLotDeveloper;
        return developer ? developer->CreateLotProp(lot, uint32(slot.mObjectIndex), type) : nullptr;
    }
    // A network lot can be found only through the manager, so a non-null result also proves the
    // manager usable below.
    cIVQMNetworkLot* networkLot =
        mpNetworkLotManager ? mpNetworkLotManager->GetNetworkLot(slot.mCellX, slot.mCellZ) : nullptr;
    return networkLot ? mpNetworkLotManager->CreateProp(networkLot, uint32(slot.mObjectIndex), type)
                      : nullptr;
}

// Clears the optional props whoever requested them. DoLotHabitationChanged calls it when a lot
// stops being livable.
void cVQMPropDeveloper::RemoveOptionalPropsInLot(cIVQMLot* lot)
{
    const std::vector<cVQMLotConfigurationObject>* objects = lot ? LotObjects(lot) : nullptr;
    if (!objects || !mpPropManager)
        return;
    ilist<cIVQMOccupant*> props;
    mpPropManager->GetLotProps(props, lot);
    for (cIVQMOccupant* prop : props)
    {
        uint32 tag = 0;
        if (!prop->GetLotTag(tag))
            continue;
        const int32 j = FindTaggedObject(*objects, tag);
        if (j >= 0 && ((*objects)[j].mFlags & kOptionalPropFlag))
            mpPropManager->RemovePropA(prop);
    }
    ReleaseProps(props);
}

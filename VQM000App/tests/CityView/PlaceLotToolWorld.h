/*
 * Sets up a test city for the lot placement tool out of doubles that answer from plain public
 * fields and note what the tool asked of them. A test fills the fields of cPlaceLotSetting, makes
 * the tool, moves and clicks through the view double, then reads the steps, costs, sounds and
 * effects left behind. The tool reaches the doubles through the global WL pointers, which the
 * setting's constructor fills and its destructor takes down, so two settings must not live at the
 * same time. The zone and demolition doubles write to one shared step list, which keeps their
 * calls in a common order.
 */
#pragma once
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/tests/City/DemolitionWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using tPlaceLotTool = cVQMViewInputControlPlaceLot;

// A lot template of a size whose primary object is a building of one type.
class cPlaceLotTestConfiguration : public cLotTestConfiguration
{
public:
    cPlaceLotTestConfiguration(uint32 id, uint32 width, uint32 depth, uint32 buildingType)
        : cLotTestConfiguration(id), mWidth(width), mDepth(depth)
    {
        // Eight metres per cell is half of a 16 m cell, so the building stands in the middle of
        // the lot: 3 by 2 cells give 24 and 16.
        mObjects.push_back(cVQMLotConfigurationObject::Square(cVQMLotConfigurationObject::kBuilding,
                                                              8.0f * float(width), 8.0f * float(depth), 4,
                                                              buildingType));
    }
    void GetSize(uint32& x, uint32& z) const override
    {
        x = mWidth;
        z = mDepth;
    }
    bool IsCompatibleWithWater() const override { return mbWater; }
    // The constructor pushes one object, so front() is valid as long as no test empties mObjects.
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override { return &mObjects.front(); }

    uint32 mWidth;
    uint32 mDepth;
    // Read at each call, so a test may switch it through the reference that AddLot returns, even
    // after the tool is made.
    bool mbWater = false;
};

class cPlaceLotConfigurations : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        const auto found = mConfigurations.find(id);
        return found == mConfigurations.end() ? nullptr : found->second.get();
    }
    // Adds to the caller's set without clearing it, so the returned size also counts ids that were
    // in the set before the call.
    uint32 GetLotConfigurationIDsByFilter(IDSet& set, cIVQMLotConfigurationFilter* filter) override
    {
        for (const auto& [id, configuration] : mConfigurations)
            if (filter->IsLotConfigurationIncluded(configuration.get()))
                set.insert(id);
        return uint32(set.size());
    }
    // Looks only at the ids of the primary building and leaves the object out-parameter unwritten.
    // The configuration must not be null.
    bool LotConfigurationHasBuildingType(cIVQMLotConfiguration* configuration, uint32 type,
                                         cVQMLotConfigurationObject**) override
    {
        const auto& ids = configuration->GetPrimaryBuildingConfigurationObject()->mIDs;
        return std::find(ids.begin(), ids.end(), type) != ids.end();
    }
    void GetObjectIDArray(const cVQMLotConfigurationObject& object, std::vector<uint32>& ids) override
    {
        ids = object.mIDs;
    }

    // Owns the templates. Assigning a new one to an id destroys the old one, and pointers handed
    // out for it dangle from then on.
    std::map<uint32, std::unique_ptr<cPlaceLotTestConfiguration>> mConfigurations;
};

// Building types with a profile (their plop cost) and an exemplar in the
// resource manager.
class cPlaceLotBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // Shared by GetBuildingKeyFromType and cPlaceLotSetting::AddBuilding. Both must build the same
    // key, or the exemplar filed for a building is not found.
    static constexpr uint32 kExemplarGroup = 0x0BD0C0DE;

    // The key is written for an unknown type too, so only the return value tells whether the
    // building exists.
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        key = {cIKZResExemplar::kType, kExemplarGroup, type};
        return mProfiles.contains(type);
    }
    // Types come out in ascending order, because the map is sorted by type and not by the order in
    // which buildings were added.
    void GetAllBuildingTypes(std::vector<uint32>& types) override
    {
        types.clear();
        for (const auto& profile : mProfiles)
            types.push_back(profile.first);
    }
    // Map entries stay where they are when others are added, so the returned pointer holds until
    // this type is erased.
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        return found == mProfiles.end() ? nullptr : &found->second;
    }
    bool IsBuildingTypeValid(uint32 type) override { return mProfiles.contains(type); }

    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
};

// Refuses cells under the lots it made with result 3 and, beyond that,
// answers a fixed result, or one per facing. Counts what it was asked.
class cPlaceLotLots : public cUncounted<cNullVQMLotManager>
{
public:
    // The count goes up before any answer is chosen, so refused checks are included. A lot in the
    // way wins over the results a test has set.
    int CanCreatePloppedLot(VQMRect<int> cells, int facing, cIVQMLotConfiguration*) override
    {
        ++mChecks;
        for (const auto& lot : mLots)
        {
            VQMRect<int> taken;
            lot->GetBoundingRect(taken);
            // Both rectangles include their last cell, hence the comparisons with <=. Against a
            // lot on x 10 to 12, a request for 12 to 14 shares column 12 and is refused, while 13
            // to 15 only touches it and passes if no other lot is in the way.
            if (cells.x1 <= taken.x2 && taken.x1 <= cells.x2 && cells.z1 <= taken.z2 && taken.z1 <= cells.z2)
                return 3;
        }
        // A facing without an entry of its own falls back to mResult, so a test can refuse one
        // facing and leave the others open.
        const auto perFacing = mResultForFacing.find(facing);
        return perFacing != mResultForFacing.end() ? perFacing->second : mResult;
    }
    // Succeeds without asking CanCreatePloppedLot, so overlapping lots can be made here if the
    // caller skips the check.
    bool CreateLotIfPossible(int x, int z, int width, int depth, int facing, cIVQMLot*& out, bool, bool water,
                             cIVQMLotConfiguration*) override
    {
        // The rectangle ends on the last cell, hence the minus one: x 10 with width 3 covers 10 to
        // 12. The reference is to the lot itself and not to the vector's slot, so later growth of
        // mLots leaves it and the pointer in out valid.
        auto& lot = *mLots.emplace_back(std::make_unique<cDemolitionTestLot>(
            VQMRect<int>{x, z, x + width - 1, z + depth - 1}, cIVQMLot::kEmpty, 0));
        lot.mFacing = facing;
        mbWaterCompatible = water;
        out = &lot;
        return true;
    }
    // The lot stays alive, as a counted one would while its caller holds it.
    void DeleteLot(cIVQMLot* lot) override
    {
        const auto found =
            std::find_if(mLots.begin(), mLots.end(), [&](const auto& held) { return held.get() == lot; });
        // A lot that is not held, for instance one deleted before, is ignored and does not raise
        // mDeleted.
        if (found == mLots.end())
            return;
        // The lot has to move out before the erase, which would destroy it with its slot. Once out
        // of mLots it no longer blocks its cells in CanCreatePloppedLot.
        mDeletedLots.push_back(std::move(*found));
        mLots.erase(found);
        ++mDeleted;
    }

    int mResult = cIVQMLotManager::kLotCanBeCreated;
    std::map<int, int> mResultForFacing;
    int mChecks = 0;
    int mDeleted = 0;
    bool mbWaterCompatible = false;
    std::vector<std::unique_ptr<cDemolitionTestLot>> mLots;
    std::vector<std::unique_ptr<cDemolitionTestLot>> mDeletedLots;
};

// Builds a building on the lot unless told to fail; development costs 5
// a cell.
class cPlaceLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    // The type is noted before the failure switch is read, so mBuilt lists attempts and not
    // successes.
    bool ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration*, uint32 type, bool) override
    {
        mBuilt.push_back(type);
        if (!mbBuilds)
            return false;
        // Valid only for lots made by cPlaceLotLots, which are of this class. Another kind of lot
        // would make the cast undefined.
        auto* testLot = static_cast<cDemolitionTestLot*>(lot);
        VQMRect<int> cells;
        lot->GetBoundingRect(cells);
        testLot->mpBuilding = std::make_unique<cDemolitionTestBuilding>(cells.x1, cells.z1);
        return true;
    }
    // Both ends of the rectangle count, so a lot of 3 by 2 cells costs 5 * 3 * 2 = 30.
    int64 GetLotDevelopmentCost(const VQMRect<int>& cells) const override
    {
        return 5 * int64(cells.x2 - cells.x1 + 1) * int64(cells.z2 - cells.z1 + 1);
    }

    bool mbBuilds = true;
    std::vector<uint32> mBuilt;
};

// Notes every step that changes or would change the city, in order.
struct tPlaceLotStep
{
    // Either "zone" from cPlaceLotZones or "clear" from cPlaceLotDemolition.
    std::string what;
    // False for a trial call that only asks whether the step would work.
    bool commit;
    // The zone type of a "zone" step. A "clear" step has 0 here, so read what first.
    int zone;
};

class cPlaceLotZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // Notes the call before answering, so refused and trial calls are in the lists as well. The
    // answer depends on the zone type alone, which lets a test refuse one type and allow the rest.
    // The cost and result pointers are left unwritten.
    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool, bool, bool,
                   int64*, int*, tLotSet*) override
    {
        mpSteps->push_back({"zone", commit, type});
        mRegions.push_back(region.Bounds());
        mFree.push_back(free);
        return !mRefused.contains(type);
    }

    // Has to be set before the first call, as PlaceZone uses it unchecked. cPlaceLotSetting points
    // it at its own list.
    std::vector<tPlaceLotStep>* mpSteps = nullptr;
    std::set<ZoneType> mRefused;
    std::vector<VQMRect<int>> mRegions;
    std::vector<bool> mFree;
};

class cPlaceLotDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType, uint32 flags, bool,
                        cIVQMOccupantFilter* filter, int64* cost, tOccupantSet*, cIVQMOccupant*, int,
                        int) override
    {
        mpSteps->push_back({"clear", commit, 0});
        mFlags.push_back(flags);
        // True only for a filter that spares both power lines and power poles but still lets
        // buildings go. A missing filter gives false, and so does one that spares everything.
        mKeepsWires.push_back(filter && !filter->IsOccupantTypeIncluded(cIVQMOccupant::kTypePowerLine) &&
                              !filter->IsOccupantTypeIncluded(cIVQMOccupant::kTypePowerPole) &&
                              filter->IsOccupantTypeIncluded(cIVQMOccupant::kTypeBuilding));
        // The cost follows the bounds of the region and not its exact cells: bounds of 3 by 2
        // cells at 1 each make 6. It is written even when the site cannot be cleared.
        const VQMRect<int>& b = region.Bounds();
        if (cost)
            *cost = mCostPerCell * int64(b.x2 - b.x1 + 1) * int64(b.z2 - b.z1 + 1);
        return mbClearable;
    }

    std::vector<tPlaceLotStep>* mpSteps = nullptr;
    bool mbClearable = true;
    int64 mCostPerCell = 1;
    std::vector<uint32> mFlags;
    std::vector<bool> mKeepsWires;
};

class cPlaceLotBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return mFunds; }
    bool WithdrawFunds(int64 amount) override
    {
        // An amount equal to the funds is paid and leaves 0. A refused amount leaves the funds as
        // they were.
        if (amount > mFunds)
            return false;
        mFunds -= amount;
        return true;
    }

    int64 mFunds = 100000;
};

// Network pieces standing on cells, each with its edge bytes.
class cPlaceLotPiece : public cFilterTestPiece
{
public:
    cPlaceLotPiece(uint32 networks, uint32 edges, uint32 active) : cFilterTestPiece(networks), mEdges(edges)
    {
        // The field belongs to the base class, so the initialiser list cannot set it.
        mActiveEdges = active;
    }
    // Gives the same edges whichever network is asked about, so a piece of several networks cannot
    // have different edges for each.
    uint32 GetEdgeTypesFlag(eNetworkType) override { return mEdges; }

    uint32 mEdges;
};

class cPlaceLotNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) override
    {
        const auto found = mPieces.find({x, z});
        return found == mPieces.end() ? nullptr : found->second.get();
    }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        cIVQMNetworkOccupant* piece = FindNetworkOccupant(x, z);
        // One shared bit is enough. A piece of two networks is found under either mask, and a mask
        // of 0 finds nothing.
        return piece && (piece->GetNetworkFlag() & mask) ? piece : nullptr;
    }
    // Edge bytes of a straight piece along x or z.
    static constexpr uint32 kAlongX = 0x00020002;
    static constexpr uint32 kAlongZ = 0x02000200;
    // Bits 0 and 2 go with bytes 0 and 2, the ones that are not zero in kAlongX. Bits 1 and 3 go
    // with kAlongZ in the same way, so a piece along z needs both of its values passed to Lay.
    static constexpr uint32 kActiveAlongX = 0x5;
    static constexpr uint32 kActiveAlongZ = 0xA;
    // Laying on a cell that has a piece replaces and destroys it, so pointers found there earlier
    // become invalid.
    void Lay(int x, int z, uint32 networks, uint32 edges = kAlongX, uint32 active = kActiveAlongX)
    {
        mPieces[{x, z}] = std::make_unique<cPlaceLotPiece>(networks, edges, active);
    }

    std::map<std::pair<int, int>, std::unique_ptr<cPlaceLotPiece>> mPieces;
};

class cPlaceLotTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    uint32 GetFerryTerminalCount(FerryType type) const override { return type == mFerryType ? mFerries : 0; }

    FerryType mFerryType = kFerryTypeCar;
    uint32 mFerries = 0;
};

// A prop that keeps where it was put and the occupant messages it posts.
class cPlaceLotPreviewOccupant : public cFakePropOccupant
{
public:
    void GetPosition(float position[3]) override { std::copy(mAt, mAt + 3, position); }
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mAt); }
    void PostOccupantMessage(uint32 type, uint32) override { mPosted.push_back(type); }

    float mAt[3] = {};
    std::vector<uint32> mPosted;
};

// Makes plain props of any type it knows (generic ones for any key), those
// of the preview types marked to show in previews, and files the props the
// city is given.
class cPlaceLotProps : public cUncounted<cNullVQMPropManager>
{
public:
    // The property that CreateProp sets to true on props of mPreviewTypes. Props of mOtherTypes
    // and generic props are made without it.
    static constexpr uint32 kShowInPreview = 0x4A89FCF3;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    bool IsPropTypeValid(uint32 type) override
    {
        return mPreviewTypes.contains(type) || mOtherTypes.contains(type);
    }
    bool CreateProp(uint32 type, cIVQMPropOccupant*& out) override
    {
        // An unknown type leaves a null pointer behind as well as returning false.
        if (!IsPropTypeValid(type))
            return (out = nullptr), false;
        out = Make();
        if (mPreviewTypes.contains(type))
            cKZPropertyHelp::SetPropertyValue(out->AsOccupant()->AsPropertyHolder(), kShowInPreview, true);
        return true;
    }
    bool CreateGenericProp(cHBPersistResourceKey&, cIVQMPropOccupant*& out) override
    {
        out = Make();
        return true;
    }
    bool AddCityProp(cIVQMOccupant* occupant) override
    {
        // The flag is set even if the prop is in the city already, but the return value is true
        // only for the first filing.
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        return mInCity.insert(occupant).second;
    }
    bool RemovePropA(cIVQMOccupant* occupant) override
    {
        // The flag goes even if the prop was not in the city. In that case the answer is false.
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        return mInCity.erase(occupant) > 0;
    }

    std::set<uint32> mPreviewTypes;
    std::set<uint32> mOtherTypes;
    // Bare pointers without a reference, so an entry may outlive its prop. Compare them, but
    // follow one only while the prop is known to be held.
    std::set<cIVQMOccupant*> mInCity;

private:
    cIVQMPropOccupant* Make()
    {
        auto* prop = new cPlaceLotPreviewOccupant;
        // The reference taken here passes to the caller through the out-parameter, and the caller
        // has to release it.
        prop->AddRef();
        return prop;
    }
};

// A city view whose screen point (x, y) picks the terrain at x, z = y
// metres; negative points miss it.
class cPlaceLotView : public cUncounted<cNullView3DWin>
{
public:
    // Points on the edge, with 0 in either place, still hit. One screen unit is one metre, so with
    // 16 m cells the point (40, 24) lies in cell (2, 1). The height is the same everywhere.
    bool PickTerrain(int x, int y, float* point, bool) override
    {
        if (x < 0 || y < 0)
            return false;
        point[0] = float(x);
        point[1] = 3;
        point[2] = float(y);
        return true;
    }
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpCurrent; }
    // Counts the request and answers true. mpCurrent stays as it is, so the tool remains current
    // until the test changes that.
    bool RemoveCurrentViewInputControl(bool) override { return ++mRemovals > 0; }
    cIHBWinKeyAccelerator* GetKeyAccelerator() override { return mpKeys; }
    void SetCostIndicator(uint32 cost) override { mCosts.push_back(cost); }
    void SetCostIndicator(uint32 cost, uint32) override { mCosts.push_back(cost); }
    // A clear is filed as 0, so the last entry tells what the indicator shows now, and a clear
    // looks the same as a cost of 0.
    void ClearCostIndicator(bool) override { mCosts.push_back(0); }
    void SetCursorText(uint32 key, uint32, const cIHBString*, const cIHBString* text, CursorTextIcon) override
    {
        // A missing text is stored as an empty string, so the two cannot be told apart afterwards.
        mCursorTexts.emplace_back(key, text ? text->ToChar() : "");
    }

    cIVQMViewInputControl* mpCurrent = nullptr;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpKeys;
    int mRemovals = 0;
    std::vector<uint32> mCosts;
    std::vector<std::pair<uint32, std::string>> mCursorTexts;
};

class cPlaceLotCity : public cFakeCity
{
public:
    cPlaceLotCity() { mpNetworkManager = nullptr; }
    // Cells run from 0 to 63 on both axes, which is 1024 m at 16 m a cell.
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
};

// The lot placement tool in a 64 × 64 city of 16 m cells with one civic
// building on a lot of a chosen size. Every service the tool reaches is a
// recording double.
class cPlaceLotSetting
{
public:
    static constexpr uint32 kLotID = 0x6000A001;
    static constexpr uint32 kBuildingType = 0x6000B001;
    static constexpr int64 kPlopCost = 500;
    static constexpr uint32 kRotateCWKey = 0x2E;
    static constexpr uint32 kRotateCCWKey = 0x2C;

    cPlaceLotSetting()
    {
        // Held by the test: the filters' references must not free it.
        mResources.AddRef();
        // Both doubles get the same list, so a test can check whether a clearing came before or
        // after a zoning.
        mZones.mpSteps = &mSteps;
        mDemolition.mpSteps = &mSteps;
        // The commands are registered before a tool exists, so the tool finds them when it asks
        // the view for its accelerator.
        mView.mpKeys = new cJXWinKeyAccelerator;
        mView.mpKeys->Init();
        mView.mpKeys->RegisterAccelerator(cIHBWinKeyAccelerator::MakeAcceleratorKey(kRotateCWKey, 0, true),
                                          tPlaceLotTool::kRotateCWCommand);
        mView.mpKeys->RegisterAccelerator(cIHBWinKeyAccelerator::MakeAcceleratorKey(kRotateCCWKey, 0, true),
                                          tPlaceLotTool::kRotateCCWCommand);
        WL::spView3D = &mView;
        WL::spCity = &mCity;
        WL::spLotConfigurationManager = &mConfigurations;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spLotManager = &mLots;
        WL::spLotDeveloper = &mDeveloper;
        WL::spZoneManager = &mZones;
        WL::spDemolition = &mDemolition;
        WL::spBudgetSim = &mBudget;
        WL::spTrafficNetworkMap = &mNetworks;
        WL::spTrafficSim = &mTraffic;
        WL::spRM = &mResources;
        WL::spSS = mSound;
        WL::spEffectsManager = &mEffects;
        // Gives each refusal a text with its own number, so the cursor text in mView.mCursorTexts
        // shows which message the tool picked.
        for (uint32 instance : tPlaceLotTool::kResultMessage)
            Text(instance) = "refused " + std::to_string(instance);
        Text(tPlaceLotTool::kSiteNotClearableMessage) = "cannot clear";
    }
    ~cPlaceLotSetting()
    {
        // The tool shuts down first, while the services it may call are still in place. The view's
        // bare pointer is cleared before mTool lets go of the tool, so it is not left pointing at
        // a dead one.
        if (mTool)
            mTool->Shutdown();
        mView.mpCurrent = nullptr;
        mTool = nullptr;
        WL::OnCityShutdown();
        WL::OnCityDestroy(&mCity);
        WL::spView3D = nullptr;
        WL::spRM = nullptr;
        WL::spSS = nullptr;
        WL::spEffectsManager = nullptr;
    }

    std::string& Text(uint32 instance)
    {
        // Returns a reference into the resource manager's table, so assigning to it changes the
        // text the tool will load.
        return mResources.mTexts[{kVQMTextResourceType, tPlaceLotTool::kMessageGroup, instance}];
    }
    // A building of the type with its profile and an exemplar whose
    // properties the caller may set.
    cIKZPropertyHolder* AddBuilding(uint32 type, int64 cost)
    {
        // The profile keeps the plop cost as an unsigned value, hence the cast.
        mBuildings.mProfiles[type].mExemplarValue64 = uint64(cost);
        auto& exemplar = mExemplars.emplace_back(new cKZResExemplar);
        const cHBPersistResourceKey key{cIKZResExemplar::kType, cPlaceLotBuildings::kExemplarGroup, type};
        exemplar->SetKey(key);
        // The key must equal the one GetBuildingKeyFromType builds: same type and group, with the
        // building type as instance. mExemplars keeps the exemplar alive, so the returned property
        // holder can be used as long as the setting lives.
        mResources.mObjects[key] = static_cast<cIKZResExemplar*>(exemplar);
        return exemplar->AsIKZPropertyHolder();
    }
    cPlaceLotTestConfiguration& AddLot(uint32 id, uint32 width, uint32 depth, uint32 type = kBuildingType)
    {
        // Using an id again replaces the template, and the reference from the earlier call is then
        // dead.
        return *(mConfigurations.mConfigurations[id] =
                     std::make_unique<cPlaceLotTestConfiguration>(id, width, depth, type));
    }
    // The civic building on a lot of the size, and the tool for it on top
    // of the view's stack.
    tPlaceLotTool& MakeTool(uint32 width, uint32 depth)
    {
        // Makes the template for kLotID anew, so changes to that template belong after this call
        // and not before it.
        AddLot(kLotID, width, depth);
        // A building the test added beforehand is kept, with its own cost and exemplar properties.
        // Without this check its cost would go back to kPlopCost.
        if (!mBuildings.mProfiles.contains(kBuildingType))
            AddBuilding(kBuildingType, kPlopCost);
        return StartTool(kLotID);
    }
    tPlaceLotTool& StartTool(uint32 lotID, int mode = 0, uint32 type = 0)
    {
        mTool = new tPlaceLotTool(mode, lotID, type, false);
        // Set before Init, so the tool is already the current control if its start asks the view.
        mView.mpCurrent = mTool;
        EXPECT_TRUE(mTool->Init());
        return *mTool;
    }
    // Moves to the middle of cell (x, z) (metres for even lots fall on the
    // corner before it) and clicks.
    bool ClickAt(int x, int z)
    {
        // The move comes first so that the tool has a place when the button goes down. Both
        // numbers go on unchanged as a screen point, which cPlaceLotView reads as metres.
        mTool->OnMouseMove(x, z, 0);
        return mTool->OnMouseDownL(x, z, 0);
    }
    std::vector<uint32> Sounds() const
    {
        std::vector<uint32> played;
        for (const auto& event : mSound->mPosted)
            played.push_back(event.data1);
        return played;
    }
    // The effects made of a name, oldest first.
    std::vector<cFakeVisualEffect*> Effects(const std::string& name) const
    {
        // The pointers belong to mEffects and must not be kept beyond the setting.
        std::vector<cFakeVisualEffect*> made;
        for (const auto& effect : mEffects.mMade)
            if (effect->mName == name)
                made.push_back(effect.get());
        return made;
    }
    std::vector<tPlaceLotStep> Commits() const
    {
        std::vector<tPlaceLotStep> commits;
        // Drops the trial calls and keeps the order: a zone trial, a real clear and a real zone
        // give "clear", "zone".
        std::copy_if(mSteps.begin(), mSteps.end(), std::back_inserter(commits),
                     [](const tPlaceLotStep& step) { return step.commit; });
        return commits;
    }

    // Declared before the doubles that point at it, so it is destroyed after them.
    std::vector<tPlaceLotStep> mSteps;
    cPlaceLotView mView;
    cPlaceLotCity mCity;
    cPlaceLotConfigurations mConfigurations;
    cPlaceLotBuildings mBuildings;
    cPlaceLotLots mLots;
    cPlaceLotDeveloper mDeveloper;
    cPlaceLotZones mZones;
    cPlaceLotDemolition mDemolition;
    cPlaceLotBudget mBudget;
    cPlaceLotNetworkMap mNetworks;
    cPlaceLotTraffic mTraffic;
    cRecordingResourceManager mResources;
    cFakeEffectsManager mEffects;
    std::vector<cJXAutoRefCount<cKZResExemplar>> mExemplars;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
    cJXAutoRefCount<tPlaceLotTool> mTool;
};

// googletest builds a fresh object for each test, so no steps or funds carry over. The setting is
// a class of its own so that a test can also build one without the fixture.
class PlaceLotToolWorld : public ::testing::Test, public cPlaceLotSetting
{
};

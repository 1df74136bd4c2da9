/*
 * Stands in for the city services a scrubber effect calls, and records the calls for tests to
 * compare. cWorld builds the fakes and points the global WL accessors at them, so the effect finds
 * them by its usual lookups. Demolition, fire, spill, message and map calls append a line to one
 * shared log, which shows their order across services. Pauses are kept as running counts instead,
 * so a balanced start and stop returns them to 0.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMEffects/cIVQMEffectMaps.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// What the scrubber reaches in the city, each part writing what it was
// asked into one shared log, in order.
namespace nScrubberWorld
{
using tLog = std::vector<std::string>;

// Cells run from 0 to 63 on each axis. Expected rectangles at the far edge depend on this value.
constexpr int32 kCityCells = 64;

class cCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return kCityCells; }
    int32 CellCountZ() const override { return kCityCells; }
};

// Counts shown pauses besides the fake's hidden ones.
class cSimulator : public cFakeSimulator
{
public:
    // Neither override calls the base, so a shown pause leaves the count of hidden ones unchanged
    // and the two kinds can be checked apart.
    void Pause() override { ++mShownPauses; }
    void Resume() override { --mShownPauses; }
    int mShownPauses = 0;
};

class cClock : public cUncounted<cNullVQM24HourClock>
{
public:
    bool HiddenPause(bool pause) override
    {
        // The one call both takes and gives back a pause, so the count goes down when the argument
        // is false.
        mHiddenPauses += pause ? 1 : -1;
        return true;
    }
    int mHiddenPauses = 0;
};

class cDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    explicit cDemolition(tLog& log) : mLog(log) {}
    bool DemolishRegion(bool commit, const VQMCellRegion<int>& region, PrivilegeType privilege, uint32 flags,
                        bool dezone, cIVQMOccupantFilter* filter, int64* cost, tOccupantSet* demolished,
                        cIVQMOccupant* source, int, int) override
    {
        mLog.push_back("demolish");
        // Stores a copy of the region, which arrives by reference and need not outlive the call.
        // The three optional pointers are reduced to whether any of them was given.
        mCalls.push_back({commit, region, privilege, flags, dezone, cost || demolished || source});
        // Holds a reference, so the filter can still be examined after the caller has released its
        // own. A later call replaces it.
        mpFilter = filter;
        return true;
    }
    struct cCall
    {
        bool commit;
        VQMCellRegion<int> region;
        PrivilegeType privilege;
        uint32 flags;
        bool dezone;
        bool extras;
    };
    tLog& mLog;
    std::vector<cCall> mCalls;
    cJXAutoRefCount<cIVQMOccupantFilter> mpFilter;
};

// Logs putting out a cell, igniting a radius and setting the cause. The other ways to ignite or
// burn report failure and leave no line, so an effect that used them would show up as a missing
// entry.
class cFire : public cUncounted<cIVQMDisasterManagerFire>
{
public:
    explicit cFire(tLog& log) : mLog(log) {}
    cIVQMDisasterManager* AsIVQMDisasterManager() override { return nullptr; }
    bool IgniteOccupant(cIVQMOccupant*) override { return false; }
    bool IgniteCell(uint32, uint32, bool, bool, uint32) override { return false; }
    bool ExtinguishCell(uint32 x, uint32 z, int32 amount) override
    {
        Note("extinguish", x, z, amount);
        return true;
    }
    bool QuickBurnCell(uint32, uint32) override { return false; }
    bool IgniteCellRadius(uint32 x, uint32 z, uint32 inner, uint32 radius) override
    {
        Note("ignite", x, z, inner, radius);
        return true;
    }
    uint32 SetCause(uint32 cause) override
    {
        Note("cause", cause);
        return cause;
    }
    uint32 GetCause() override { return 0; }
    cIVQMDisasterInstanceFire* GetFireInstance() override { return nullptr; }

private:
    template <class... tValues> void Note(const char* what, tValues... values)
    {
        // Builds the name followed by each value after a space, so Note("ignite", 7, 9, 0, 2)
        // gives "ignite 7 9 0 2". Tests compare these lines literally.
        std::string line = what;
        ((line += " " + std::to_string(values)), ...);
        mLog.push_back(line);
    }
    tLog& mLog;
};

// A disaster manager; the fire's answers for the fire interface.
class cManager : public cUncounted<cNullVQMDisasterManager>
{
public:
    cManager(tLog& log, cFire* fire = nullptr) : mLog(log), mpFire(fire) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // A manager built without a fire refuses every interface, and one with a fire answers for
        // that single interface.
        if (iid != cIVQMDisasterManagerFire::kIID || !mpFire)
            return false;
        *out = mpFire;
        return true;
    }
    bool AttemptDisasterStart(int32 x, int32 z) override
    {
        // Written by whichever manager is asked, so a start sent to the fire's manager would look
        // like a spill too.
        mLog.push_back("spill " + std::to_string(x) + " " + std::to_string(z));
        return true;
    }
    tLog& mLog;
    cFire* mpFire;
};

class cDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // An unknown id gives null, so clearing the map is enough to imitate a city without
        // disaster managers.
        const auto found = mManagers.find(id);
        return found == mManagers.end() ? nullptr : found->second;
    }
    bool IsADisasterOngoing() override { return false; }
    // Plain pointers that are not owned; cWorld keeps the managers alive.
    std::map<uint32, cIVQMDisasterManager*> mManagers;
};

// Map 1 as a grid of cells over the city, with rings ignored, and the
// rings each call asked for.
class cMaps : public cUncounted<cIVQMEffectMaps>
{
public:
    explicit cMaps(tLog& log) : mLog(log) {}
    // Two maps make index 1 valid, and that is the map whose heights are kept below.
    uint32 MapCount() const override { return 2; }
    uint32 MapVertsX() const override { return 0; }
    uint32 MapVertsZ() const override { return 0; }
    float MapLerpedHeight(uint32, float, float) const override { return 0.0f; }
    float MapVertexHeight(uint32, uint32, uint32) const override { return 0.0f; }
    cQ3DVector3 MapLerpedNormal(uint32, float, float) const override { return {0.0f, 1.0f, 0.0f}; }
    void SetValueAboveTerrain(uint32, const VQMRect<int>&, float, uint32) override {}
    void ResetValueToTerrain(uint32, const VQMRect<int>&) override {}
    void AddRectToMap(uint32 map, const VQMRect<int>& rect, float amount, uint32 rings) override
    {
        mLog.push_back("map");
        // Kept for any map, as is the log line, whereas heights change for map 1 alone.
        mRings.push_back(rings);
        // Both ends belong to the rectangle, so {9, 9, 11, 11} raises nine cells. A negative
        // amount lowers them again.
        for (int x = rect.x1; x <= rect.x2; ++x)
            for (int z = rect.z1; z <= rect.z2; ++z)
                if (map == 1)
                    mHeights[{x, z}] += amount;
    }
    float At(int x, int z) const
    {
        const auto found = mHeights.find({x, z});
        return found == mHeights.end() ? 0.0f : found->second;
    }
    // The cells that stand raised, as a rectangle; all -1 when none does.
    VQMRect<int> Raised() const
    {
        VQMRect<int> bounds{-1, -1, -1, -1};
        bool any = false;
        // Entries stay in the grid after a shape is taken away, with a height of 0. The exact
        // comparison works because the same amount is added and subtracted: 9 - 9 is exactly 0.
        for (const auto& [cell, height] : mHeights)
        {
            if (height == 0.0f)
                continue;
            // The first raised cell replaces the starting rectangle instead of being joined to it;
            // otherwise the result would always stretch to -1. As the result is a bounding
            // rectangle, gaps between raised cells do not show.
            const VQMRect<int> one{cell.first, cell.second, cell.first, cell.second};
            if (any)
                bounds.UnionRect(bounds, one);
            else
                bounds = one;
            any = true;
        }
        return bounds;
    }
    tLog& mLog;
    std::vector<uint32> mRings;
    std::map<std::pair<int, int>, float> mHeights;
};

class cServer : public cFakeMessageServer2
{
public:
    explicit cServer(tLog& log) : mLog(log) {}
    bool MessagePost(cIHBMessage2* message, bool wait) override
    {
        // Logged before the base keeps the message, so the log gives its place in the order and
        // Posted gives its content.
        mLog.push_back("message");
        return cFakeMessageServer2::MessagePost(message, wait);
    }
    tLog& mLog;
};

// The whole city, put in place for one test and taken away after it.
struct cWorld
{
    // The members are already built when this body runs, so no accessor ever points at an
    // unfinished fake. The accessors are global, which means that two worlds must not exist at
    // once: the second would take over, and the end of either would clear them for both.
    cWorld()
    {
        // The fire's manager leads to mFire through QueryInterface. The other has no fire and just
        // records spills.
        mDisasters.mManagers = {{cIVQMDisasterManagerFire::kDisasterID, &mFireManager},
                                {0xEBFB0404, &mToxicManager}};
        mEffects.mpEffectMaps = &mMaps;
        WL::spCity = &mCity;
        WL::spSimulator = &mSimulator;
        WL::sp24HourClock = &mClock;
        WL::spDemolition = &mDemolition;
        WL::spDisasterLayer = &mDisasters;
        WL::spEffectsManager = &mEffects;
        WL::spMS2 = &mServer;
    }
    ~cWorld()
    {
        // Runs before any member is destroyed, so the accessors do not keep pointing at fakes that
        // are gone.
        WL::spCity = nullptr;
        WL::spSimulator = nullptr;
        WL::sp24HourClock = nullptr;
        WL::spDemolition = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spMS2 = nullptr;
    }

    // Must come first: the fakes below keep references to it, so it has to be built before them
    // and destroyed after them.
    tLog mLog;
    cCity mCity;
    cSimulator mSimulator;
    cClock mClock;
    cDemolition mDemolition{mLog};
    // Declared before the manager that is given its address.
    cFire mFire{mLog};
    cManager mFireManager{mLog, &mFire};
    cManager mToxicManager{mLog};
    cDisasters mDisasters;
    cMaps mMaps{mLog};
    cFakeEffectsManager mEffects;
    cServer mServer{mLog};
};
} // namespace nScrubberWorld

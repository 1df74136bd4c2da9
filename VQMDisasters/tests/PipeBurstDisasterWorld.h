/*
 * Lets the real pipe-burst manager and its instances run against scripted and recording fakes. The
 * world's constructor points the WL globals at its own members before it initialises the manager,
 * and the destructor shuts the manager down before it resets them. A test lays pipes with Pipe,
 * drives the running burst by messages through Send and Tick, and reads the outcome from the
 * recorded demolitions, terrain brushes and effects. Demolishing a pipe takes it out of the cell
 * lookup, so later queries miss it, while the pipe object itself lives as long as the world.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMDisasters/cVQMDisasterInstancePipeBurst.h"
#include "VQMDisasters/cVQMDisasterManagerPipeBurst.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMDemolition.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <vector>

// A water pipe on one cell, joined towards the edges of its mask (bit 0
// -x, 1 -z, 2 +x, 3 +z).
class cBurstingPipe : public cPlacedOccupant, public cNullVQMNetworkOccupant, public cIVQMPipeOccupant
{
public:
    cBurstingPipe(int x, int z, uint32 edges)
        : cPlacedOccupant(kTypeNetwork), cNullVQMNetworkOccupant(1u << cIVQMNetworkManager::kPipe), mX(x),
          mZ(z), mEdges(edges)
    {
        MoveTo(x, z);
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Each interface is a separate base and may have its own address, so the cast must come
        // before the pointer is stored as void. The caller owns the reference added below.
        if (iid == cIVQMPipeOccupant::kIID)
            *out = static_cast<cIVQMPipeOccupant*>(this);
        else if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cPlacedOccupant::AddRef(); }
    uint32 Release() override { return cPlacedOccupant::Release(); }
    using cNullVQMNetworkOccupant::Init;
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Both corners name the same cell, since the pipe covers just one.
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = {mX, mZ, mX, mZ}; }
    bool ConnectsToNeighbor(int edge, eNetworkType type) override
    {
        // With mEdges 5 (binary 0101) edges 0 and 2 answer true, which is a pipe running along x.
        // Another network type gets false whatever the mask says.
        return type == cIVQMNetworkManager::kPipe && ((mEdges >> edge) & 1) != 0;
    }
    void GetOccupiedCell(uint32& x, uint32& z) override
    {
        x = uint32(mX);
        z = uint32(mZ);
    }
    cIVQMOccupant* AsOccupant() override { return this; }
    void SetWateredState(bool) override {}
    // Stays true whatever SetWateredState is told. A test makes a pipe dry by leaving its cell out
    // of cWateredCells.
    bool IsWatered() const override { return true; }
    cIVQMNetworkOccupant* AsNetworkOccupant() override { return this; }

    int mX;
    int mZ;
    uint32 mEdges;
};

// The pipes a test laid, found by cell.
class cPipeOccupants : public cDisasterOccupants
{
public:
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int cx, int cz,
                                            cIVQMOccupantFilter* filter) override
    {
        // Cleared first, so a miss leaves null. The scan runs in laying order, so the earlier of
        // two pipes on one cell wins, and on a hit the caller receives a counted reference.
        out = nullptr;
        for (cBurstingPipe* pipe : mPipes)
            if (pipe->mX == cx && pipe->mZ == cz && (!filter || filter->IsOccupantIncluded(pipe)))
            {
                out = pipe;
                pipe->AddRef();
                return true;
            }
        return false;
    }
    // Drops the pointer from the lookup alone. The object belongs to the world's mLaid, so
    // references a test holds stay usable, and an occupant that is not listed changes nothing.
    void Take(cIVQMOccupant* occupant)
    {
        mPipes.erase(std::remove_if(mPipes.begin(), mPipes.end(),
                                    [occupant](cBurstingPipe* pipe) { return pipe == occupant; }),
                     mPipes.end());
    }

    std::vector<cBurstingPipe*> mPipes;
};

class cWateredCells : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsCellWatered(int x, int z) override { return mWatered.count({x, z}) != 0; }
    std::set<std::pair<int, int>> mWatered;
};

// Takes demolished pipes out of the city.
class cPipeDemolition : public cUncounted<cNullVQMDemolition>
{
public:
    bool DemolishOccupant(bool, cIVQMOccupant* occupant, PrivilegeType, uint32 flags, int64*, bool,
                          ilist<cIVQMOccupant*>*) override
    {
        // The record is kept for the test even if the occupant was no longer listed. mpOccupants
        // must be set before the first call, which the world's constructor does.
        mDemolished.emplace_back(occupant, flags);
        mpOccupants->Take(occupant);
        return true;
    }
    cPipeOccupants* mpOccupants = nullptr;
    std::vector<std::pair<cIVQMOccupant*, uint32>> mDemolished;
};

class cBrushedTerrain : public cRaisedTerrain
{
public:
    bool ApplyBrush(uint32 brush, tBrushParameters& parameters) override
    {
        // Stores a copy of the parameters, so a test can read them after the caller's own have
        // gone or changed. The terrain itself is left as it was.
        mBrushes.emplace_back(brush, parameters);
        return true;
    }
    std::vector<std::pair<uint32, tBrushParameters>> mBrushes;
};

class cLevelledView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = 1;
};

// A city of 16 by 16 cells with a pipe-burst manager, the pipes a test
// lays, the cells it waters and every leak bursting after five seconds.
class cPipeBurstDisasterWorld : public cDisasterWorld
{
public:
    // Must match the 5.0 the constructor sets for both leak times: 5 seconds are 5,000,000
    // microseconds, the unit Tick takes.
    static constexpr uint32 kBurstMicroseconds = 5000000;

    cPipeBurstDisasterWorld()
    {
        WL::spCity = &mSizedCity;
        WL::spOccupantManager = &mPipes;
        WL::spDisasterLayer = &mLayer;
        WL::spPlumbingSim = &mPlumbing;
        WL::spDemolition = &mDemolition;
        WL::spTerrain = &mBrushed;
        WL::spEffectsManager = &mEffects;
        WL::spView3D = &mView;
        mDemolition.mpOccupants = &mPipes;
        mLayer.mpManager = mManager;
        cKZPropertyHolder tuning;
        // The holder is a local variable. Holding one reference here keeps balanced AddRef and
        // Release calls from bringing its count to zero.
        tuning.AddRef();
        // Equal minimum and maximum leave a single possible leak time, so the tests do not depend
        // on chance.
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMinLeakTime, 5.0f);
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMaxLeakTime, 5.0f);
        cVQMDisasterInstancePipeBurst::Tuning().Read(&tuning);
        mManager->Init();
    }
    ~cPipeBurstDisasterWorld()
    {
        // The manager goes first, while the services it may still call are in place.
        mManager->Shutdown();
        mManager = nullptr;
        // The tuning is shared and outlives this world, so without this reset the five-second
        // leaks would carry over into later tests of the same process.
        cVQMDisasterInstancePipeBurst::Tuning() = cVQMPipeBurstTuning();
        WL::spView3D = nullptr;
        WL::spEffectsManager = nullptr;
        // Terrain and, below, the occupant manager go back to the base world's objects instead of
        // null, because the base part is destroyed after this one.
        WL::spTerrain = &mTerrain;
        WL::spDemolition = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spOccupantManager = &mOccupants;
    }

    // A pipe laid in the city, watered unless said.
    cBurstingPipe& Pipe(int x, int z, uint32 edges, bool watered = true)
    {
        // A deque does not move its elements when it grows at the end, so the pointers in mPipes
        // and the references given to tests survive further calls.
        cBurstingPipe& pipe = mLaid.emplace_back(x, z, edges);
        mPipes.mPipes.push_back(&pipe);
        if (watered)
            mPlumbing.mWatered.insert({x, z});
        return pipe;
    }
    cVQMDisasterInstancePipeBurst* Burst() const
    {
        // Looked up anew at each call, so the result follows the manager's list: null once it is
        // empty.
        const auto* instances = mManager->GetInstances();
        return instances->empty() ? nullptr
                                  : dynamic_cast<cVQMDisasterInstancePipeBurst*>(instances->front());
    }
    void Send(uint32 type, uint64 data2 = 0, void* void1 = nullptr)
    {
        cVQMDisasterInstancePipeBurst* burst = Burst();
        // Without a burst the message is dropped, so a test may go on ticking after the burst has
        // ended.
        if (!burst)
            return;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData2(data2);
        if (void1)
            message->SetVoid1(void1);
        burst->DoMessage(message);
    }
    void Tick(uint32 microseconds) { Send(kVQMMessageAnimationTick, microseconds); }
    // Zero stands both for no burst and for a burst without leaks; check Burst() where the
    // difference matters.
    size_t LeakCount() const { return Burst() ? Burst()->GetLeaks().size() : 0; }
    std::vector<std::string> EffectNames() const
    {
        std::vector<std::string> names;
        for (const auto& effect : mEffects.mMade)
            names.push_back(effect->mName);
        return names;
    }

    cFireDisasterWorld::cSizedCity mSizedCity;
    cPipeOccupants mPipes;
    cPlaceNotingDisasterLayer mLayer;
    cWateredCells mPlumbing;
    cPipeDemolition mDemolition;
    cBrushedTerrain mBrushed;
    cFakeEffectsManager mEffects;
    cLevelledView mView;
    std::deque<cBurstingPipe> mLaid;
    cJXAutoRefCount<cVQMDisasterManagerPipeBurst> mManager{new cVQMDisasterManagerPipeBurst};
};

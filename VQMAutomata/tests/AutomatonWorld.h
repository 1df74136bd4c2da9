/*
 * Gives an automaton the neighbours it needs to place itself without a running game. A
 * cAutomatonWorld points the WL accessors at its own occupant manager, renderer and lot manager,
 * which accept what they are given, and its destructor clears those pointers again. A test then
 * reads the results from the counters in the occupant manager and from the event list of a
 * cEventRecorder. Build the world before the automata that use it and let it outlive them.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/cVQMAutomataManager.h"
#include "VQMAutomata/cVQMAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <set>
#include <utility>
#include <vector>

// The plain automaton: the base class with a class ID.
class cTestAutomaton : public cVQMAutomaton
{
public:
    cTestAutomaton() : cVQMAutomaton(nullptr, {}) {}
    uint32 GetHBCLSID() const override { return 0x7E57A070; }
    using cVQMAutomaton::GetMarkedForRemove;
};

// Files every occupant it is given and counts the moves.
class cCountingOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    // The comma expression counts the call and then returns true, so the number is of calls, not
    // of distinct occupants: inserting one occupant twice gives 2.
    bool InsertOccupant(cIVQMOccupant*, uint32) override { return ++mInserts, true; }
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override { return ++mRemoves, true; }
    bool MoveOccupant(cIVQMOccupant*, bool) override { return ++mMoves, true; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }

    int mInserts = 0;
    int mRemoves = 0;
    int mMoves = 0;
};

class cAcceptingRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool InsertModel(cIQ3DModelInstance*) override { return true; }
    bool RemoveModel(cIQ3DModelInstance*) override { return true; }
    bool MoveModel(cIQ3DModelInstance*) override { return true; }
    bool ChangeModel(cIQ3DModelInstance*, int) override { return true; }
};

// Lots on the listed cells.
class cCellLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    // Listed cells share the one mLot, so the returned pointer tells whether a lot is there but
    // not which cell it is on. With mCells empty no cell has a lot.
    cIVQMLot* GetLot(int x, int z, bool) override { return mCells.count({x, z}) ? &mLot : nullptr; }

    std::set<std::pair<int, int>> mCells;
    cUncounted<cNullVQMLot> mLot;
};

// Hears the automaton's callback events in order.
class cEventRecorder : public cUncounted<cIHBMessageTarget2>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    bool DoMessage(cIHBMessage2* message) override
    {
        // Other message types are dropped but still answered with true. The cast relies on
        // callback messages being standard messages.
        if (message->GetType() == cIVQMAutomaton::kMsgCallback)
            mEvents.push_back(uint32(static_cast<cIHBMessage2Standard*>(message)->GetData2()));
        return true;
    }
    int Count(uint32 event) const
    {
        int count = 0;
        for (uint32 seen : mEvents)
            count += seen == event;
        return count;
    }

    std::vector<uint32> mEvents;
};

// Installs the neighbours an automaton places itself with, and puts the
// shared tuning and speed modifier back afterwards.
class cAutomatonWorld
{
public:
    // No traffic network map is installed here; a test that needs one sets the pointer itself, and
    // the destructor clears it.
    cAutomatonWorld()
    {
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
        WL::spLotManager = &mLots;
    }
    ~cAutomatonWorld()
    {
        WL::spOccupantManager = nullptr;
        WL::spRenderer = nullptr;
        WL::spLotManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        cVQMAutomataManager::sTuningParams = cVQMAutomataTuningParams();
        cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
        cVQMAutomataManager::sbSimSpeedPaused = false;
    }
    // A copy's destructor would null the shared pointers while the first world was still in use.
    cAutomatonWorld(const cAutomatonWorld&) = delete;
    cAutomatonWorld& operator=(const cAutomatonWorld&) = delete;

    cCountingOccupantManager mOccupants;
    cAcceptingRenderer mRenderer;
    cCellLotManager mLots;
};

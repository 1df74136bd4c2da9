#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Renderer/cIVQMCameraControl.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <algorithm>
#include <cmath>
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
    bool InsertOccupant(cIVQMOccupant*, uint32) override { return ++mInserts, true; }
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override { return ++mRemoves, true; }
    bool MoveOccupant(cIVQMOccupant*, bool) override { return ++mMoves, true; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Square cells of kCellSide metres from the origin.
    void PositionToOccupantManagerCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / kCellSide));
        cellZ = int(std::floor(z / kCellSide));
    }
    // The listed occupants the filter takes, wherever they are.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const*, float const*,
                            cIVQMOccupantFilter* filter, uint32) override
    {
        for (cIVQMOccupant* occupant : mListed)
            if (!filter || filter->IsOccupantIncluded(occupant))
                list.push_back(occupant);
        return true;
    }

    // The listed occupants of the type (0: every type), wherever they are.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const*, float const*, uint32 type,
                            uint32 maxCount) override
    {
        for (cIVQMOccupant* occupant : mListed)
            if (list.size() < maxCount && (type == 0 || occupant->GetType() == type))
                list.push_back(occupant);
        return true;
    }

    // The same, lent to fn until it answers false.
    bool LendOccupantsByBBox(IterateCallback fn, void* data, float const*, float const*,
                             cIVQMOccupantFilter* filter) override
    {
        for (cIVQMOccupant* occupant : mListed)
            if ((!filter || filter->IsOccupantIncluded(occupant)) && !fn(occupant, data))
                break;
        return true;
    }

    static constexpr float kCellSide = 64.0f;

    std::vector<cIVQMOccupant*> mListed;
    int mInserts = 0;
    int mRemoves = 0;
    int mMoves = 0;
};

// Keeps the view target, the velocity and the zoom it is given.
class cFixedCameraControl : public cIVQMCameraControl
{
public:
    int GetZoom() const override { return mZoom; }
    void GetViewportSize(int& width, int& height) const override { width = mWidth, height = mHeight; }
    void GetViewTargetPosition(cQ3DVector3& out) const override { out = mTarget; }
    bool SetViewTargetPosition(const cQ3DVector3& target) override { return mTarget = target, true; }
    bool SetViewTargetVelocity(const cQ3DVector3& velocity) override { return mVelocity = velocity, true; }
    bool SetZoom(float zoom) override { return mZoom = int(zoom), true; }
    bool SetRotation(int) override { return true; }

    int mZoom = 4;
    int mWidth = 1024;
    int mHeight = 768;
    cQ3DVector3 mTarget;
    cQ3DVector3 mVelocity;
};

// Takes every model and notes which are in it and how often one moved.
class cAcceptingRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool InsertModel(cIQ3DModelInstance* model) override { return mModels.insert(model), true; }
    bool RemoveModel(cIQ3DModelInstance* model) override
    {
        if (auto found = mModels.find(model); found != mModels.end())
            mModels.erase(found);
        return true;
    }
    bool MoveModel(cIQ3DModelInstance*) override { return ++mMoves, true; }
    bool Holds(cIQ3DModelInstance* model) const { return mModels.count(model) != 0; }
    bool ChangeModel(cIQ3DModelInstance*, int) override { return true; }
    cIVQMCameraControl* GetCameraControl() override { return &mCamera; }
    bool SetZoom(int zoom) override { return mCamera.mZoom = zoom, true; }

    cFixedCameraControl mCamera;
    std::multiset<cIQ3DModelInstance*> mModels;
    int mMoves = 0;
};

// A view straight down: view and viewport x and y are the world's x and z,
// one pixel a metre, over a fixed stretch of ground.
class cTopDownViewUtilities : public cNullVQMViewUtilities
{
public:
    cTopDownViewUtilities()
    {
        mZoom = 4;
        std::copy_n(kGround, 4, mRect);
        mDirection = {0.0f, -1.0f, 0.0f};
    }
    void ProjectPointToViewCoordinates(float* xyz) const override { ToTopDown(xyz); }
    void ProjectPointToViewportCoordinates(float* xyz) const override { ToTopDown(xyz); }
    void UnProjectPointFromViewportCoordinatesToWorldCoordinates(float* xyz) const override
    {
        const float depth = xyz[2];
        xyz[2] = xyz[1];
        xyz[1] = depth;
    }

private:
    static constexpr float kGround[4] = {0.0f, 0.0f, 1024.0f, 1024.0f};
    static void ToTopDown(float* xyz)
    {
        const float height = xyz[1];
        xyz[1] = xyz[2];
        xyz[2] = height;
    }
};

// Lots on the listed cells.
class cCellLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override { return mCells.count({x, z}) ? &mLot : nullptr; }

    std::set<std::pair<int, int>> mCells;
    cUncounted<cNullVQMLot> mLot;
};

// Hears the automaton's callback events and their values in order.
class cEventRecorder : public cUncounted<cIHBMessageTarget2>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    bool DoMessage(cIHBMessage2* message) override
    {
        if (message->GetType() != cIVQMAutomaton::kMsgCallback)
            return true;
        auto* standard = static_cast<cIHBMessage2Standard*>(message);
        mEvents.push_back(uint32(standard->GetData2()));
        mValues.push_back(uint32(standard->GetData3()));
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
    // The value each event carried, in the same order.
    std::vector<uint32> mValues;
};

// Installs the neighbours an automaton places itself with, and puts the
// shared tuning and speed modifier back afterwards.
class cAutomatonWorld
{
public:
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
    cAutomatonWorld(const cAutomatonWorld&) = delete;
    cAutomatonWorld& operator=(const cAutomatonWorld&) = delete;

    cCountingOccupantManager mOccupants;
    cAcceptingRenderer mRenderer;
    cCellLotManager mLots;
};

#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Watercraft/BoatCity.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SubscribingMessageServer2.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

// A lake at sea level 10 with shores where a test raises them: each cell
// is open water (ground 0) unless listed as land (ground 20).
class cLakeTerrain : public cFakeTerrain
{
public:
    static constexpr float kSeaLevel = 10.0f;
    static constexpr float kLandLevel = 20.0f;

    float GetSeaLevel() const override { return kSeaLevel; }
    float GetMaxSurfaceLevel(uint32 x, uint32 z) override
    {
        return mLand.count({int(x), int(z)}) ? kLandLevel : kSeaLevel;
    }
    float GetAltitude(float x, float z) const override
    {
        return mLand.count({int(std::floor(x / 16.0f)), int(std::floor(z / 16.0f))}) ? kLandLevel : 0.0f;
    }
    void GetLerpedNormal(float, float, cQ3DVector3& normal) override { normal = {0.0f, 1.0f, 0.0f}; }

    std::set<std::pair<int, int>> mLand;
};

// A square city of 16 m cells over the lake.
class cLakeCity : public cBoatCity
{
public:
    explicit cLakeCity(int32 cells) : cBoatCity(cells, &mNetwork) {}

    cITRNTerrain* GetTerrain() const override { return &mLake; }

    mutable cLakeTerrain mLake;
    cUncounted<cNullVQMTrafficNetworkMap> mNetwork;
};

// A boat without a model: its bounds are its radius about its position,
// and the tests reach its inner state.
class cTestBoat : public cVQMWatercraft
{
public:
    static constexpr float kRadius = 5.0f;

    cTestBoat() : cVQMWatercraft(nullptr, {}) { mfRadius = kRadius; }

    void GetBoundingBox(float* min, float* max) override
    {
        const cQ3DVector3& at = cVQMAutomaton::mPosition;
        min[0] = at.x - kRadius, min[1] = at.y, min[2] = at.z - kRadius;
        max[0] = at.x + kRadius, max[1] = at.y + 1.0f, max[2] = at.z + kRadius;
    }
    // Places the boat as its manager does.
    void Place(const cQ3DVector3& at, const cQ3DVector3& heading = {1.0f, 0.0f, 0.0f})
    {
        MoveTo(&at.x, &heading.x);
        mPreviousPosition = mPosition;
        mPreviousHeading = mHeading;
    }
    // The player-drive state once the player drives the boat, else null.
    tAutomataStatePlayerDrive* Drive()
    {
        return tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    }
    uint32 TopType()
    {
        const tAutomataState* top = GetState();
        return top ? top->type : ~0u;
    }
    cQ3DVector3 AutomatonPosition() const { return cVQMAutomaton::mPosition; }
    // The models would take this transform.
    bool SetTransform(const cQ3DTransform& transform) override
    {
        mLastTransform = transform;
        return cVQMWatercraft::SetTransform(transform);
    }
    // Presses or lets go of a drive command.
    void Command(uint32 command, bool pressed)
    {
        HandlePlayerDriveCommand(ePlayerDriveCommand(command), pressed);
    }

    cQ3DTransform mLastTransform;

    using cVQMAutomaton::mbActiveSoundEnabled;
    using cVQMAutomaton::mSpeedTween;
    using cVQMWatercraft::mBaseBackwardTurnRadius;
    using cVQMWatercraft::mBaseForwardTurnRadius;
    using cVQMWatercraft::mbRopeThrown;
    using cVQMWatercraft::mbTowable;
    using cVQMWatercraft::mbWasTowed;
    using cVQMWatercraft::mCurrentStation;
    using cVQMWatercraft::mExpiryTime;
    using cVQMWatercraft::mForwardInertialTime;
    using cVQMWatercraft::mForwardMotionPitchMaxAngle;
    using cVQMWatercraft::mForwardMotionPitchModifier;
    using cVQMWatercraft::mHeading;
    using cVQMWatercraft::mMaxMillisecondDelta;
    using cVQMWatercraft::mMaxSpeed;
    using cVQMWatercraft::mMaxTurn;
    using cVQMWatercraft::mMinSpeed;
    using cVQMWatercraft::mMinTurn;
    using cVQMWatercraft::mRopeConnectionEffect;
    using cVQMWatercraft::mRopeThrowEffect;
    using cVQMWatercraft::mSideMotionPitchModifier;
    using cVQMWatercraft::mSpeed;
    using cVQMWatercraft::mSpeedModifier;
    using cVQMWatercraft::mStationaryTime;
    using cVQMWatercraft::mThrottleMode;
    using cVQMWatercraft::mTowedBoat;
    using cVQMWatercraft::mTravelTime;
    using cVQMWatercraft::mTug;
    using cVQMWatercraft::mTurn;
    using cVQMWatercraft::mWaterSkiEffect;
};

// The services a boat reaches through the global accessors: a 64-cell lake
// city, effects that are all known, the automata groups boats are made of,
// and the message server. A watercraft manager joins when a test asks for
// one.
class cBoatWorld
{
public:
    static constexpr int32 kCells = 64;
    // Groups: a plain boat, the tug, a towable boat, a water skier and a
    // large boat; the tug and the skier can be driven.
    static constexpr uint32 kPlainGroup = 0x4418;

    cBoatWorld()
    {
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spTerrain = &mCity.mLake;
        WL::spTerrainMap = &mCity.mLake;
        WL::spEffectsManager = &mEffects;
        WL::spMS2 = &mMessages;
        WL::spWatercraftManager = nullptr;
        WL::spSurfaceWater = nullptr;
        mPlayerDrive.mMaxSpeed = 0.3f;
        for (uint32 id : {kPlainGroup, cVQMWatercraft::kGroupTug, cVQMWatercraft::kGroupTowable,
                          cVQMWatercraft::kGroupWaterSki, cVQMWatercraft::kGroupLargeBoat})
        {
            auto& group = mGroups[id];
            group = std::make_unique<cVQMOccupantGroupTemplate>(id);
            mScripts.mGroups[id] = group.get();
        }
        for (uint32 id : {cVQMWatercraft::kGroupTug, cVQMWatercraft::kGroupWaterSki})
            mGroups[id]->mpPlayerDriveParams = &mPlayerDrive;
    }
    ~cBoatWorld()
    {
        if (mpManager)
        {
            mpManager->Shutdown();
            mpManager->Release();
        }
        // Towing holds boats both ways until they shut down.
        for (auto& boat : mBoats)
            boat->Shutdown();
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spWatercraftManager = nullptr;
    }
    cBoatWorld(const cBoatWorld&) = delete;
    cBoatWorld& operator=(const cBoatWorld&) = delete;

    cVQMWatercraftManager& Manager()
    {
        if (!mpManager)
        {
            mpManager = new cVQMWatercraftManager;
            mpManager->AddRef();
            WL::spWatercraftManager = mpManager;
        }
        return *mpManager;
    }

    // A boat of the group at the point, initialised; the world holds it, and
    // so does the manager when there is one.
    cTestBoat& MakeBoat(uint32 group, const cQ3DVector3& at, const cQ3DVector3& heading = {1.0f, 0.0f, 0.0f})
    {
        auto* boat = new cTestBoat;
        mBoats.emplace_back(boat);
        boat->AddOccupantGroup(group);
        boat->SetAutomataGroup(mGroups.count(group) ? mGroups[group].get() : nullptr);
        boat->SetAutomataFlag(cVQMAutomaton::kFlagSelfControlling | cVQMAutomaton::kFlagDrivenOrColliding,
                              true);
        if (mpManager)
            mpManager->AddAutomaton(boat);
        else
            boat->Init();
        boat->Place({at.x, cLakeTerrain::kSeaLevel, at.z}, heading);
        return *boat;
    }

    // The point at the centre of a cell, at sea level.
    static cQ3DVector3 CellCentre(int x, int z)
    {
        return {(float(x) + 0.5f) * 16.0f, cLakeTerrain::kSeaLevel, (float(z) + 0.5f) * 16.0f};
    }

    static cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, void* object = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetVoid1(object);
        return message;
    }

    // The city comes first: the automaton world puts its own occupant
    // manager, renderer and lot manager over the city's stand-ins.
    cLakeCity mCity{kCells};
    cAutomatonWorld mAutomata;
    cFakeEffectsManager mEffects;
    cSubscribingMessageServer2 mMessages;
    cGroupScriptSystem mScripts;
    std::map<uint32, std::unique_ptr<cVQMOccupantGroupTemplate>> mGroups;
    tAutomataPlayerDriveParams mPlayerDrive;
    std::vector<cJXAutoRefCount<cTestBoat>> mBoats;
    cVQMWatercraftManager* mpManager = nullptr;
};

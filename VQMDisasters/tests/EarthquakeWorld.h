/*
 * Builds a complete setting for one earthquake: a square city, recording terrain, effects, sounds
 * and repulsor controllers, and a real earthquake manager. The constructor points the WL globals
 * at these members and gives the quake a fixed tuning; the destructor shuts the manager down
 * before it clears globals. Tests start a quake through mManager, drive it with Tick and read the
 * recorders afterwards. Because the globals and the tuning are shared by the whole program, only
 * one world may exist at a time.
 */
#pragma once
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"
#include "VQMDisasters/cVQMDisasterManagerEarthquake.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <vector>

// Ground that keeps every stroke of a brush and reports the stroke's end
// cell as changed, and counts the brackets of a long change.
class cStrokeTerrain : public cRaisedTerrain
{
public:
    struct tStroke
    {
        uint32 brush;
        cITRNTerrain::tBrushParameters parameters;
    };

    // The changed cell is written into the caller's parameters before the copy is stored, so the
    // quake and the record agree on it. A stroke ending at 40, 72 reports the single cell 2, 4.
    bool ApplyBrush(uint32 brush, tBrushParameters& parameters) override
    {
        const int x = int(parameters.endX / 16.0f), z = int(parameters.endZ / 16.0f);
        parameters.affectedCells = {x, z, x, z};
        mStrokes.push_back({brush, parameters});
        return true;
    }
    void RedisplayTerrain(bool, bool, const VQMRect<int>& cells, uint32 mode) override
    {
        mRedisplayed.push_back(cells);
        mRedisplayModes.push_back(mode);
    }
    // A count and not a flag, so an unmatched end shows up as -1 and a doubled begin as 2.
    void BeginLongTerrainOperation() override { ++mLongOperations; }
    void EndLongTerrainOperation() override { --mLongOperations; }
    void StartAccumulatingTextureUpdates() override { mbAccumulating = true; }
    void StopAccumulatingTextureUpdates() override { mbAccumulating = false; }

    // Returns copies in the order the strokes were applied, so the result stays valid when later
    // ticks add more.
    std::vector<tStroke> Strokes(uint32 brush) const
    {
        std::vector<tStroke> found;
        for (const tStroke& stroke : mStrokes)
            if (stroke.brush == brush)
                found.push_back(stroke);
        return found;
    }

    std::vector<tStroke> mStrokes;
    std::vector<VQMRect<int>> mRedisplayed;
    std::vector<uint32> mRedisplayModes;
    int mLongOperations = 0;
    bool mbAccumulating = false;
};

// A square city of 16-metre cells with an earthquake manager on its layer,
// brushes travelling 25 m/s at full strength and width until told otherwise.
class cEarthquakeWorld : public cDisasterWorld
{
public:
    static constexpr float kMetresPerSecond = 25.0f;
    // One 8-metre stroke at 25 m/s.
    static constexpr uint32 kStrokeMicroseconds = 320000;

    class cSquareCity : public cDisasterCity
    {
    public:
        // Size and cell count both come from mCells, so they cannot disagree: 64 cells give 1024
        // m, 32 give 512 m.
        float SizeX() const override { return float(mCells) * 16.0f; }
        float SizeZ() const override { return float(mCells) * 16.0f; }
        int32 CellCountX() const override { return mCells; }
        int32 CellCountZ() const override { return mCells; }
        int32 mCells = 64;
    };

    explicit cEarthquakeWorld(int32 cells = 64)
    {
        mSquareCity.mCells = cells;
        mSquareCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mSquareCity;
        WL::spTerrain = &mGround;
        WL::spEffectsManager = &mEffects;
        WL::spDisasterLayer = &mLayer;
        WL::spSS = &mSounds;
        // The effects manager is a member, not a heap object; the extra reference keeps matched
        // AddRef and Release calls elsewhere from bringing its count to zero.
        mEffects.AddRef();
        mManager->AddRef();
        mManager->Init();
        mLayer.mpManager = mManager;
        cVQMDisasterInstanceEarthquake::StaticInit();
        // Written after StaticInit, so these values are the ones that hold when a test starts its
        // quake.
        cVQMEarthquakeTuning& tuning = cVQMDisasterInstanceEarthquake::Tuning();
        // The tuning counts in metres per microsecond, the unit of the ticks: 25 m/s becomes
        // 0.000025.
        tuning.mTravelSpeed = kMetresPerSecond / 1.0e6;
        for (cVQMResponseCurve* curve : {&tuning.mStrengthAtEpicenter, &tuning.mWidthAtEpicenter,
                                         &tuning.mStrengthVsDistance, &tuning.mWidthVsDistance})
            curve->SetResponseCurveData({{0.0f, 1.0f}});
    }
    ~cEarthquakeWorld()
    {
        // Shutdown comes first because stopping a running quake still posts sounds and ends
        // effects, which needs the globals cleared below.
        mManager->Shutdown();
        mManager->Release();
        cVQMDisasterInstanceEarthquake::StaticShutdown();
        // The tuning is static and outlives the world, so a test's changes would otherwise leak
        // into the next test.
        cVQMDisasterInstanceEarthquake::Tuning() = cVQMEarthquakeTuning();
        WL::spSS = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spEffectsManager = nullptr;
    }

    // The listed earthquake, or null; the list keeps it.
    cVQMDisasterInstanceEarthquake* Quake() const
    {
        const cIVQMDisasterManager::tInstanceList* list = mManager->GetInstances();
        // A tick can end the quake and take it off the list, so callers ask again after each tick
        // instead of keeping the pointer.
        return list->empty() ? nullptr : static_cast<cVQMDisasterInstanceEarthquake*>(list->front());
    }
    // One animation tick as the tick manager sends it.
    void Tick(uint32 microseconds) const
    {
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(kVQMMessageAnimationTick);
        tick->SetData2(microseconds);
        // Needs a listed quake: once it has ended, Quake() is null and there is nothing to send
        // the tick to.
        Quake()->DoMessage(tick);
    }
    // Ticks until the earthquake has gone or the count runs out.
    int TickUntilOver(uint32 microseconds, int most)
    {
        int ticks = 0;
        while (Quake() && ticks < most)
        {
            Tick(microseconds);
            ++ticks;
        }
        // A result equal to the limit does not tell whether the quake ended on the last tick;
        // check Quake() for that.
        return ticks;
    }
    std::vector<cRecordingSndSys::PostedEvent> SoundsOf(uint32 event) const
    {
        std::vector<cRecordingSndSys::PostedEvent> found;
        for (const cRecordingSndSys::PostedEvent& posted : mSounds.mPosted)
            if (posted.type == event)
                found.push_back(posted);
        return found;
    }
    // Counts the effects made under the name, including those that have since stopped.
    size_t EffectsNamed(const char* name) const
    {
        size_t count = 0;
        for (const auto& made : mEffects.mMade)
            count += made->mName == name ? 1 : 0;
        return count;
    }

    cSquareCity mSquareCity;
    cStrokeTerrain mGround;
    cFakeEffectsManager mEffects;
    cFakeAutomataControllerManager mControllers;
    cPlaceNotingDisasterLayer mLayer;
    cRecordingSndSys mSounds{0};
    cVQMDisasterManagerEarthquake* mManager = new cVQMDisasterManagerEarthquake;
};

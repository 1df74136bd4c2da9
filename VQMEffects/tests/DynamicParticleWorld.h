/*
 * Supplies the surroundings that dynamic particles look up through the WL globals, with simple
 * objects whose state a test can set and read. A test sets up the ground slope and the buildings,
 * lets the particle code query them, then reads back query counts, placements, asked-for resources
 * and made effects. The world struct owns these parts and points the globals at them for as long
 * as it lives; the model is handed to effects separately.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cVQMStaticBuildings.h"
#include "VQMEffects/Particles/cVQMDynamicParticleEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

// Flat ground 1024 m on a side, or a slope rising along x.
class cFlatGround : public cNullTRNTerrain
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // References are not counted: the ground is a plain member of the world and lives exactly as
    // long as it does.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // 64 cells over 1024 m makes 16 m a cell.
    uint32 CellCountX() override { return 64; }
    uint32 CellCountZ() override { return 64; }
    // Height depends on x alone. With a slope of 0.5 the ground at x = 500 lies at 250 m.
    float GetAltitude(float x, float) const override { return mSlope * x; }
    void GetLerpedNormal(float, float, cQ3DVector3& n) override
    {
        // The plane y = slope * x has the normal (-slope, 1, 0), divided here by its length. A
        // slope of 0.5 gives about (-0.447, 0.894, 0), leaning towards smaller x, which is
        // downhill.
        const float length = std::sqrt(1.0f + mSlope * mSlope);
        n = {-mSlope / length, 1.0f / length, 0.0f};
    }

    float mSlope = 0.0f;
};

// Buildings the box query finds, each counted as asked for.
class cBuildingsQuery : public cBoxQueryRecorder
{
public:
    using cBoxQueryRecorder::GetOccupantsByBBox;
    // Overlap is tested in x and z only, so height plays no part, and boxes that merely touch do
    // not count. The list receives plain pointers to buildings owned here.
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max, uint32,
                            uint32) override
    {
        // Counted even when nothing is found, so a test can tell how often the city was searched.
        ++mQueries;
        for (cFilterTestOccupant& building : mBuildings)
        {
            if (building.mMin[0] < max[0] && building.mMax[0] > min[0] && building.mMin[2] < max[2] &&
                building.mMax[2] > min[2])
                list.push_back(&building);
        }
        return true;
    }

    // A building standing on the box from (x0, z0) to (x1, z1), 10 m high.
    void AddBuilding(float x0, float z0, float x1, float z1)
    {
        cFilterTestOccupant& building = mBuildings.emplace_back();
        building.SetFlagProperty(cVQMStaticBuildings::kFirstBuildingProperty, true);
        building.mInterfaces.insert(cVQMStaticBuildings::kBuildingOccupantIID);
        // The base is at height 0 whatever the slope of the ground.
        const float min[3] = {x0, 0.0f, z0}, max[3] = {x1, 10.0f, z1};
        std::copy(min, min + 3, building.mMin);
        std::copy(max, max + 3, building.mMax);
    }

    // A std::list keeps its elements in place as it grows, so pointers already handed out by a
    // query stay valid when another building is added.
    std::list<cFilterTestOccupant> mBuildings;
    int32 mQueries = 0;
};

// A model instance of a fixed box that keeps its placement and draw state.
class cDebrisModel : public cTestCounted<cIQ3DModelInstance>
{
public:
    explicit cDebrisModel(const cQ3DBoundingBox& bounds) : mBounds(bounds) {}

    cIHBUnknown* GetOwner() const override { return nullptr; }
    void SetOwner(cIHBUnknown*) override {}
    void* GetCustomData() const override { return nullptr; }
    void SetCustomData(void*) override {}
    void GetBounds(cQ3DBoundingBox& out) override { out = mBounds; }
    // The world box does not follow SetTransform; it stays equal to the local one.
    void GetWorldBounds(cQ3DBoundingBox& out) override { out = mBounds; }
    void GetTransform(cQ3DTransform& out) const override { out = mTransform; }
    void SetTransform(const cQ3DTransform& transform) override { mTransform = transform; }
    bool Pick(cVQMPickContext*) override { return false; }
    int32 Draw(cIQ3DModelRenderer*, bool) override { return kDrawDone; }
    int GetProperties() const override { return 0; }
    void SetProperties(int) override {}
    VQMDrawAttributes GetDrawAttributes() const override { return mAttributes; }
    void SetDrawAttributes(const VQMDrawAttributes& attributes) override { mAttributes = attributes; }
    uint32 GetSortValue(uint32& out) const override { return out = 0; }
    cIQ3DResModel* GetResModel() const override { return nullptr; }

    cQ3DBoundingBox mBounds;
    cQ3DTransform mTransform;
    VQMDrawAttributes mAttributes;
};

// The city the dynamic particles need, put in place and taken away again.
struct cDynamicParticleWorld
{
    // The globals point at members, so the world has to outlive everything that uses them.
    cDynamicParticleWorld()
    {
        WL::spTerrainMap = &mGround;
        WL::spOccupantManager = &mBuildings;
        WL::spEffectsManager = &mEffects;
        WL::spRM = &mResources;
    }
    ~cDynamicParticleWorld()
    {
        // Sets null instead of restoring earlier values, so two worlds must not be alive at once.
        WL::spTerrainMap = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spRM = nullptr;
    }

    cFlatGround mGround;
    cBuildingsQuery mBuildings;
    cFakeEffectsManager mEffects;
    cRecordingResourceManager mResources;
};

/*
 * Gives a controller small settable doubles in place of the services it reaches through the WL
 * globals. Constructing cControllerWorld points those globals at its own members, and destroying
 * it sets them back to null; in between, a test changes the members' public fields to choose the
 * ground height, view level, lot or triggers the controller finds. The network map is built but
 * not installed, so road tiles appear only once WL::spTrafficNetworkMap is pointed at mNetwork.
 * cBoxOccupant and cTestController are not part of the world and are created separately.
 */
#pragma once
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Controllers/tControllerTime.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <set>
#include <utility>

// A city of 256 cells a side that also tells its size in metres.
class cControllerCity : public cSizedCity
{
public:
    cControllerCity() : cSizedCity(256, 256) {}
    // Worked out from the cell count and width on each call, so it follows whatever cell width the
    // base class gives.
    float SizeX() const override { return float(CellCountX()) * CellWidthX(); }
    float SizeZ() const override { return float(CellCountZ()) * CellWidthZ(); }
};

// Level ground at a set height over the whole city.
class cLevelTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool LocationIsInBounds(float x, float z) const override
    {
        // Both edges count as inside: with mSize at 4096, x = 4096 is in bounds and x = 4096.5 is
        // not.
        return x >= 0.0f && z >= 0.0f && x <= mSize && z <= mSize;
    }
    float GetAltitude(float, float) const override { return mHeight; }

    // Kept apart from the city's size, so a test that changes one must change the other to keep
    // them in step.
    float mSize = 4096.0f;
    float mHeight = 10.0f;
};

// A view whose global effect triggers are the listed ones.
class cTriggerView : public cUncounted<cNullView3DWin>
{
public:
    // The set starts empty, so no trigger is on until a test inserts it.
    bool GetGlobalEffectTriggerState(uint32 trigger) override { return mAsserted.count(trigger) != 0; }
    uint32 GetCurrentViewLevel() override { return mLevel; }

    std::set<uint32> mAsserted;
    uint32 mLevel = cVQMViewLevelInformation::kNormalViewLevel;
};

// A lot over set cells with a set facing.
class cPlacedLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    int GetFacing() const override { return mFacing; }
    void GetLocation(int& x, int& z) const override { x = mCells.x1, z = mCells.z1; }
    void GetSize(uint8& width, uint8& depth) const override
    {
        // The corner cells are both part of the lot, hence the + 1: x1 = 10 and x2 = 12 give a
        // width of 3. The cast keeps only the low eight bits, so sides must stay at or below 255
        // cells.
        width = uint8(mCells.x2 - mCells.x1 + 1);
        depth = uint8(mCells.z2 - mCells.z1 + 1);
    }

    VQMRect<int> mCells{10, 20, 12, 21};
    int mFacing = 0;
};

// Knows one occupant's lot.
class cControllerLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        // The null test matters because mpOccupant starts as null; without it, asking about no
        // occupant would match and return the lot.
        return occupant && occupant == mpOccupant ? &mLot : nullptr;
    }

    cIVQMOccupant* mpOccupant = nullptr;
    cPlacedLot mLot;
};

// Network tiles on the listed cells.
class cTiledNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        // The condition groups as (mEverywhere or listed cell), so mEverywhere makes mCells
        // irrelevant. With the defaults, no cell has a tile.
        return mEverywhere || mCells.count({x, z}) ? StandIn<tVQMTrafficTileInfo>(0) : nullptr;
    }
    float GetRoadAltitude(float, float) override { return mRoadHeight; }

    std::set<std::pair<int, int>> mCells;
    bool mEverywhere = false;
    float mRoadHeight = 12.0f;
};

// An occupant standing at a set place with a set box.
class cBoxOccupant : public cVQMOccupant
{
public:
    // Reads y and z through the address of x, which relies on the vector holding its three floats
    // side by side. The box corners below are copied the same way.
    void GetPosition(float pos[3]) override { std::copy_n(&mPosition.x, 3, pos); }
    void GetBoundingBox(float min[3], float max[3]) override
    {
        std::copy_n(&mMin.x, 3, min);
        std::copy_n(&mMax.x, 3, max);
    }

    // The place is the middle of the box's floor: 180 lies midway between 170 and 190, 330 between
    // 320 and 340, and y equals the box's lowest 10. Nothing ties the three together, so moving
    // the occupant means changing the box too.
    cQ3DVector3 mPosition{180.0f, 10.0f, 330.0f};
    cQ3DVector3 mMin{170.0f, 10.0f, 320.0f};
    cQ3DVector3 mMax{190.0f, 20.0f, 340.0f};
};

// The base controller as a kind of its own, with its state open to tests.
class cTestController : public cVQMAutomataController
{
public:
    static constexpr uint32 kCLSID = 0x7E57C0B1;

    uint32 GetControllerType() const override { return kAttractorType; }
    // Groups handed over are dropped, so nothing can be read back from them.
    void SetAutomataGroups(const std::vector<uint32>&) override {}
    uint32 GetHBCLSID() const override { return kCLSID; }

    using cVQMAutomataController::AddControlled;
    using cVQMAutomataController::mCurrentSoundID;
    using cVQMAutomataController::mElapsedLifetime;
    using cVQMAutomataController::mFlags;
    using cVQMAutomataController::mLifetime;
    using cVQMAutomataController::mSoundInstance;
    using cVQMAutomataController::mTemplateName;
};

// Installs the city, ground, view, lots and sounds a controller works
// with, and takes them away again.
class cControllerWorld
{
public:
    cControllerWorld()
    {
        mCity.mpAutomataControllerManager = nullptr;
        WL::spCity = &mCity;
        WL::spTerrainMap = &mTerrain;
        WL::spViewUtilities = &mView;
        WL::spView3D = &mView3D;
        WL::spLotManager = &mLots;
        WL::spSS = mSounds;
        // Stretches the view's far corner to 4096 on both axes, the same extent as the terrain's
        // default mSize.
        mView.mRect[2] = mView.mRect[3] = 4096.0f;
    }
    // Runs before the members are destroyed, so the globals stop pointing at the doubles while
    // those still exist. Two worlds must not overlap, as the first to go clears the globals for
    // both.
    ~cControllerWorld()
    {
        WL::spCity = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spView3D = nullptr;
        WL::spLotManager = nullptr;
        WL::spSS = nullptr;
        // Cleared although the constructor never sets it, because a test may have pointed it at
        // mNetwork, which ends with this object.
        WL::spTrafficNetworkMap = nullptr;
    }
    // The globals hold addresses of this object's members; a copy going away would null them while
    // the first world was still in use.
    cControllerWorld(const cControllerWorld&) = delete;
    cControllerWorld& operator=(const cControllerWorld&) = delete;

    cControllerCity mCity;
    cLevelTerrain mTerrain;
    cNullVQMViewUtilities mView;
    cTriggerView mView3D;
    cControllerLotManager mLots;
    cTiledNetworkMap mNetwork;
    cJXAutoRefCount<cRecordingSndSys> mSounds{new cRecordingSndSys(1)};
};

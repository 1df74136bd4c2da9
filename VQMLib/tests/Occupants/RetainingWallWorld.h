/*
 * Builds a small city in memory for tests of retaining walls: lots by cell, ground heights by
 * vertex, an occupant manager and a renderer that merely keep books. The fixture puts these four
 * into the WL globals when it is constructed and clears them when it is destroyed, so the code
 * under test reaches them by its usual route. Tests add lots and heights through the fixture,
 * which owns the lots and files them under their cells. The scoped class registration is separate,
 * for tests that need wall models made through the class registry.
 */
#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMLotRetainingWallModel.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/EdgeStripLotManager.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// A lot of a cell rectangle at an altitude, levelled unless told otherwise.
class cWallLot : public cUncounted<cNullVQMLot>
{
public:
    cWallLot(VQMRect<int> cells, float altitude, int flags = kFlagLevelled)
        : mCells(cells), mAltitude(altitude), mFlags(flags)
    {
    }

    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override { mFlags = flags; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    float GetAltitude() const override { return mAltitude; }
    void GetLocation(int& x, int& z) const override
    {
        x = mCells.x1;
        z = mCells.z1;
    }
    HabitationState GetState() const override { return mState; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }

    VQMRect<int> mCells;
    float mAltitude;
    int mFlags;
    HabitationState mState = kOccupied;
    cIVQMLotConfiguration* mpConfiguration = nullptr;
};

// The lots of a square city by cell, with the edge strips of a city of that
// size; the lots around a lot are those in the strips, once per side.
class cWallLotManager : public cEdgeStripLotManager
{
public:
    using cEdgeStripLotManager::cEdgeStripLotManager;

    void Place(cWallLot& lot)
    {
        // Both ends of the rectangle are included: x 2 to 3 with z 4 to 4 fills cells (2, 4) and
        // (3, 4). A cell already taken goes to the lot placed last. Only the pointer is kept, so
        // the lot must outlive its use here.
        for (int x = lot.mCells.x1; x <= lot.mCells.x2; ++x)
            for (int z = lot.mCells.z1; z <= lot.mCells.z2; ++z)
                mLots[{x, z}] = &lot;
    }
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const auto found = mLots.find({x, z});
        return found == mLots.end() ? nullptr : found->second;
    }
    // Walks the strip of cells beside each edge whose bit is set in the mask; a mask of 5 visits
    // edges 0 and 2. Lots are appended to the caller's list, and the result counts only those
    // added by this call.
    uint32 GetLotsSurroundingLot(const cIVQMLot* lot, LotList& lots, int mask) override
    {
        const size_t before = lots.size();
        VQMRect<int> rect, strip;
        lot->GetBoundingRect(rect);
        for (int edge = 0; edge < 4; ++edge)
        {
            // Made anew for each edge, so a lot that is two cells long on one side is added once,
            // while a lot that touches two sides is added twice.
            std::set<cIVQMLot*> side;
            if (!(mask & (1 << edge)) || !GetNeighborCellsAtEdgeOfLot(rect, 1 << edge, strip))
                continue;
            for (int x = strip.x1; x <= strip.x2; ++x)
                for (int z = strip.z1; z <= strip.z2; ++z)
                    if (cIVQMLot* found = GetLot(x, z, false); found && side.insert(found).second)
                        lots.emplace_back(found);
        }
        return uint32(lots.size() - before);
    }

    std::map<std::pair<int, int>, cIVQMLot*> mLots;
};

// Ground heights per vertex of a square city, 0 where not set.
class cWallTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    explicit cWallTerrain(int cells) : mCells(cells) {}

    uint32 CellCountX() override { return uint32(mCells); }
    uint32 CellCountZ() override { return uint32(mCells); }
    float GetAltitudeAtVertex(int x, int z) const override
    {
        const auto found = mHeights.find({x, z});
        return found == mHeights.end() ? 0.0f : found->second;
    }

    int mCells;
    std::map<std::pair<int, int>, float> mHeights;
};

// Files occupants with a reference and finds them by the city cells their box
// covers.
class cWallOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    ~cWallOccupantManager() override
    {
        // Gives back the references of occupants still filed, so a test need not remove them one
        // by one.
        for (cIVQMOccupant* occupant : mFiled)
            occupant->Release();
    }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        // Duplicates are not checked for: an occupant inserted twice is filed twice with two
        // references, and a removal undoes one of them.
        occupant->AddRef();
        mFiled.push_back(occupant);
        return true;
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32) override
    {
        const auto found = std::find(mFiled.begin(), mFiled.end(), occupant);
        if (found == mFiled.end())
            return false;
        // The entry leaves the list before Shutdown, so a lookup made during it no longer finds
        // the occupant. Release comes last because it may free the occupant.
        mFiled.erase(found);
        if (shutdown)
            occupant->Shutdown();
        occupant->Release();
        return true;
    }
    // Gives the occupant filed earliest that has the type and covers the cell, with a reference
    // the caller must release. When there is none, the out pointer is left as it was.
    bool GetFirstOccupantByStandardCityCell(cIVQMOccupant*& out, int x, int z, uint32 type) override
    {
        for (cIVQMOccupant* occupant : mFiled)
        {
            float min[3], max[3];
            occupant->GetBoundingBox(min, max);
            // The comparisons are strict, so touching a cell's border is not covering it. Cell 2
            // runs from 32 to 48, and a box starting at x = 48 is outside it. A box with no
            // thickness lying exactly on x = 48 is found in neither cell 2 nor cell 3.
            const bool covers = min[0] < 16.0f * float(x + 1) && max[0] > 16.0f * float(x) &&
                                min[2] < 16.0f * float(z + 1) && max[2] > 16.0f * float(z);
            if (covers && occupant->GetType() == type)
            {
                occupant->AddRef();
                out = occupant;
                return true;
            }
        }
        return false;
    }

    std::vector<cIVQMOccupant*> mFiled;
};

// Which models the renderer holds.
class cWallRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool IsModelInserted(cIQ3DModelInstance* model) override { return mInserted.count(model) != 0; }
    // False for a model already held, as RemoveModel is for one that is absent. The set takes no
    // references, so the models must be kept alive elsewhere.
    bool InsertModel(cIQ3DModelInstance* model) override { return mInserted.insert(model).second; }
    bool RemoveModel(cIQ3DModelInstance* model) override { return mInserted.erase(model) != 0; }

    std::set<cIQ3DModelInstance*> mInserted;
};

// A framework whose class registry makes wall models with the creator given,
// while this lives.
class cScopedWallModelClass
{
public:
    explicit cScopedWallModelClass(cJXCOMDllDirector::Creator creator) : mDirector(creator)
    {
        // The framework is made current and its COM object started before the director is added.
        // The destructor undoes these steps in reverse order.
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
    }
    ~cScopedWallModelClass()
    {
        JXGetCOMDllDirector()->RemoveDirector(&mDirector);
        mFramework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    // The registry holds the address of this object's director. A copy's destructor would remove a
    // director that was never added and clear the framework while the first object still relies on
    // it.
    cScopedWallModelClass(const cScopedWallModelClass&) = delete;
    cScopedWallModelClass& operator=(const cScopedWallModelClass&) = delete;

private:
    class cDirector : public cJXCOMDllDirector
    {
    public:
        explicit cDirector(Creator creator) { AddCls(cIVQMLotRetainingWallModel::kCLSID, creator); }
        uint32 GetDirectorID() const override { return 0x7E5A11D1; }
        void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}
    };

    cHBFramework mFramework;
    cDirector mDirector;
};

// A city of 8 by 8 cells with its lots, flat ground, the occupant manager and
// the renderer, installed for the test.
class RetainingWallWorld : public ::testing::Test
{
protected:
    static constexpr int kCityCells = 8;

    RetainingWallWorld()
    {
        // The globals get plain pointers to members, which are fully built by the time this body
        // runs.
        WL::spLotManager = &mLots;
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
    }
    ~RetainingWallWorld() override
    {
        // This body runs before the members are destroyed, so occupants that mOccupants releases
        // afterwards find these globals null instead of pointing at dying objects.
        WL::spLotManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spRenderer = nullptr;
    }

    cWallLot& AddLot(VQMRect<int> cells, float altitude, int flags = cIVQMLot::kFlagLevelled)
    {
        // Each lot has its own allocation, so the reference returned and the pointers filed by
        // cell stay valid when the vector grows.
        mOwnedLots.push_back(std::make_unique<cWallLot>(cells, altitude, flags));
        mLots.Place(*mOwnedLots.back());
        return *mOwnedLots.back();
    }
    void SetHeights(std::initializer_list<std::pair<std::pair<int, int>, float>> heights)
    {
        // Changes only the vertices named; heights set earlier stay, and the rest of the ground
        // remains at 0.
        for (const auto& [vertex, height] : heights)
            mTerrain.mHeights[vertex] = height;
    }

    // First, so that the lots outlive the occupants holding them.
    std::vector<std::unique_ptr<cWallLot>> mOwnedLots;
    cWallLotManager mLots{kCityCells};
    cWallTerrain mTerrain{kCityCells};
    cWallOccupantManager mOccupants;
    cWallRenderer mRenderer;
};

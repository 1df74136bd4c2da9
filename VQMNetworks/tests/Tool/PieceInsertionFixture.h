/*
 * Builds the world in which tests let a network tool place pieces for real and then read back what
 * it did. The fixture points a cInsertingTool at its own terrain, occupant manager and filter, and
 * registers a director whose factories make recording pieces for the model and tunnel class IDs.
 * Calls from the tool land in plain public vectors and counters that a test inspects afterwards.
 * The piece exemplar groups and the demolition pointer are process-wide statics, so SetUp replaces
 * them and TearDown puts them back or clears them. Occupants filed in the manager stay alive until
 * TearDown clears it.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Pieces/cIVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPowerPoleOccupant.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

// A model piece that notes what the tool asks of it. Registered under the
// model and the tunnel class IDs; the tunnel one also answers the tunnel
// interface.
class cRecordingModelPiece : public cVQMNetworkOccupant,
                             public cIVQMNetworkOccupantWithPreBuiltModel,
                             public cIVQMNetworkTunnelOccupant
{
public:
    struct tSupportModel
    {
        uint32 mModel = 0;
        float mAngle = 0;
        cQ3DVector3 mOffset;
    };

    explicit cRecordingModelPiece(uint32 classId) : mClassId(classId) {}

    // The model interface is answered under either class ID, the tunnel interface only under the
    // tunnel one, so a model piece asked for it falls through to the base. Each static_cast
    // adjusts the pointer to the right base; storing a bare this would hand out the wrong vtable.
    // The caller owns the reference added on success.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMNetworkOccupantWithPreBuiltModel::kIID)
            *out = static_cast<cIVQMNetworkOccupantWithPreBuiltModel*>(this);
        else if (iid == cIVQMNetworkTunnelOccupant::kIID && mClassId == cVQMNetworkTool::kTunnelPieceClassId)
            *out = static_cast<cIVQMNetworkTunnelOccupant*>(this);
        else
            return cVQMNetworkOccupant::QueryInterface(iid, out);
        AddRef();
        return true;
    }
    // Overridden here so that references taken through the model or tunnel interface land in the
    // same count as those of the occupant base.
    uint32 AddRef() override { return cVQMNetworkOccupant::AddRef(); }
    uint32 Release() override { return cVQMNetworkOccupant::Release(); }
    uint32 GetHBCLSID() const override { return mClassId; }

    // A null exemplar still adds an entry, with a default-constructed key, so mModels has one
    // entry per call. The offset must point to three floats.
    void AddModel(cIKZResExemplar* exemplar, const float* offset, uint8 rotationFlip) override
    {
        cHBPersistResourceKey key;
        if (exemplar)
            exemplar->GetKey(key);
        mModels.push_back({key, rotationFlip});
        mbModelOffsetZero = offset[0] == 0 && offset[1] == 0 && offset[2] == 0;
    }
    void AddSupportModel(uint32 modelId, float angle, cQ3DVector3 offset) override
    {
        mSupportModels.push_back({modelId, angle, offset});
    }
    void RecomputeShearTransform() override { ++mShearRecomputes; }
    // Not counted, so that a linked pair never keeps itself alive.
    void SetOtherEndOccupant(cIVQMNetworkOccupant* other) override { mpOtherEnd = other; }
    cIVQMNetworkOccupant* GetOtherEndOccupant() override { return mpOtherEnd; }

    uint32 mClassId;
    std::vector<std::pair<cHBPersistResourceKey, uint8>> mModels;
    // Describes the latest AddModel call only, and is also false while no model has been added.
    bool mbModelOffsetZero = false;
    std::vector<tSupportModel> mSupportModels;
    int mShearRecomputes = 0;
    cIVQMNetworkOccupant* mpOtherEnd = nullptr;
};

// Makes recording model pieces for the model and tunnel class IDs; the
// bridge class stays unregistered.
class cModelPieceDirector : public cJXCOMDllDirector
{
public:
    cModelPieceDirector()
    {
        AddCls(cVQMNetworkTool::kPrebuiltPieceClassId, &MakePiece<cVQMNetworkTool::kPrebuiltPieceClassId>);
        AddCls(cVQMNetworkTool::kTunnelPieceClassId, &MakePiece<cVQMNetworkTool::kTunnelPieceClassId>);
    }
    // The factory takes no arguments, so the class ID is a template argument and each ID gets a
    // function of its own. The cast through cIVQMNetworkOccupant picks one base path to
    // cIHBUnknown, as the piece has several interface bases.
    template <uint32 kClassId> static cIHBUnknown* MakePiece()
    {
        return static_cast<cIVQMNetworkOccupant*>(new cRecordingModelPiece(kClassId));
    }
    uint32 GetDirectorID() const override { return 0x7E5AD9A1; }

    // Kept for the process, as the director tree does not own it.
    static cModelPieceDirector* Get()
    {
        static cModelPieceDirector* director = new cModelPieceDirector;
        return director;
    }
};

// Occupants filed by the cell under their position; it holds a reference
// to each until it is cleared.
class cFiledOccupantManager : public cCellOccupantManager
{
public:
    using tCell = std::pair<int, int>;
    // Shared by both call lists; mbShutdown is always false in mInserts. The pointer is not
    // counted and relies on the manager's held references.
    struct tCall
    {
        cIVQMOccupant* mpOccupant;
        bool mbShutdown;
        uint32 mExtra;
    };

    // Only x and z matter. Rounding is by floor, not by a cast, so that negative positions get
    // their own cells: x = 40 gives 2.5 and cell 2, while x = -8 gives -0.5 and cell -1, where a
    // cast would give 0.
    static tCell CellOf(cIVQMOccupant* occupant)
    {
        float position[3];
        occupant->GetPosition(position);
        return {int(std::floor(position[0] / 16)), int(std::floor(position[2] / 16))};
    }

    // The cell is worked out once, at this moment; an occupant that moves later stays filed where
    // it was. Nothing checks for duplicates, so inserting twice lists it twice.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override
    {
        mInserts.push_back({occupant, false, extra});
        File(occupant);
        return true;
    }
    // Sweeps every cell instead of asking CellOf, so it also works for an occupant that moved
    // since it was filed. mHeld is left alone: the removed occupant stays alive and a test can
    // still look at it through mRemovals.
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        mRemovals.push_back({occupant, shutdown, extra});
        for (auto& [cell, occupants] : mCells)
            std::erase(occupants, occupant);
        return true;
    }
    // Both corners are inclusive, so min equal to max reads one cell. The two unnamed arguments
    // are ignored and nothing is filtered by them. Results are appended to the list, each with a
    // reference that ReleaseOccupantList gives back.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max, uint32,
                                         uint32) override
    {
        for (int x = min[0]; x <= max[0]; ++x)
            for (int z = min[1]; z <= max[1]; ++z)
                for (cIVQMOccupant* occupant : mCells[{x, z}])
                {
                    occupant->AddRef();
                    list.push_back(occupant);
                }
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        // Emptied so that a second call on the same list releases nothing twice.
        list.clear();
    }

    // Files an occupant, as the city had it before the tool ran.
    void File(cIVQMOccupant* occupant)
    {
        mCells[CellOf(occupant)].push_back(occupant);
        // The cells store bare pointers; this entry is what keeps the occupant alive.
        mHeld.emplace_back(occupant);
    }
    // Returns a copy, which later inserts and removals do not change.
    std::vector<cIVQMOccupant*> InCell(int x, int z) { return mCells[{x, z}]; }
    // Leaves mInserts and mRemovals as they are, so their pointers must not be followed after this
    // unless the test holds its own reference.
    void Clear()
    {
        mCells.clear();
        mHeld.clear();
    }

    std::vector<tCall> mInserts;
    std::vector<tCall> mRemovals;

private:
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mHeld;
};

// A power pole standing in the given cell, filed in the occupant manager.
class cTestPowerPole : public cFilterTestOccupant, public cNullVQMPowerPoleOccupant
{
public:
    // The cell the pole reports (x, z) and the cell it is filed under (filedX, filedZ) are given
    // separately, so a test can make them differ.
    cTestPowerPole(int x, int z, int filedX, int filedZ) : cFilterTestOccupant(kTypePowerPole), mX(x), mZ(z)
    {
        mFlags |= kFlagFiled;
        // A box without width at the middle of the cell, away from its borders: filedX = 3 gives
        // 56.
        mMin[0] = mMax[0] = 16.0f * float(filedX) + 8;
        mMin[2] = mMax[2] = 16.0f * float(filedZ) + 8;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMPowerPoleOccupant::kIID)
            return cFilterTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMPowerPoleOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cFilterTestOccupant::AddRef(); }
    uint32 Release() override { return cFilterTestOccupant::Release(); }
    void GetCell(int& x, int& z) override
    {
        x = mX;
        z = mZ;
    }
    bool IsPreview() override { return false; }

    int mX;
    int mZ;
};

// Heights by vertex that the tool may also write; it notes what it redisplays.
class cShapingTerrain : public cHeightTerrain
{
public:
    void SetAltitude(int vertex, float altitude) override { mHeights[vertex] = altitude; }
    // Keeps the nesting depth at the time of the call: 1 inside a single Begin/End pair, 0 outside
    // any.
    void RedisplayTerrain(bool, bool, const VQMRect<int>& rect, uint32 tag) override
    {
        mRedisplays.push_back({rect, tag, mLongOperations});
    }
    void BeginLongTerrainOperation() override { ++mLongOperations; }
    void EndLongTerrainOperation() override { --mLongOperations; }

    struct tRedisplay
    {
        VQMRect<int> mRect;
        uint32 mTag;
        int mLongOperationDepth;
    };
    std::vector<tRedisplay> mRedisplays;
    int mLongOperations = 0;
};

// A tool whose network vertex heights a test gives; the terrain's elsewhere.
class cInsertingTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mbPlaceForReal;
    using cVQMNetworkTool::mHeightSatisfier;
    using cVQMNetworkTool::mInsertFlags;
    using cVQMNetworkTool::mpTypeInfo;
    using cVQMNetworkTool::mVertexCountX;
    using cVQMNetworkTool::mVertexCountZ;

    // Looks up with find, so a given height of 0 counts as given and is not mistaken for a missing
    // one. The fallback names cVQMNetworkTool directly and so bypasses any override in between.
    float GetNetworkVertexHt(int vertex) const override
    {
        const auto found = mNetworkHeights.find(vertex);
        return found != mNetworkHeights.end() ? found->second : cVQMNetworkTool::GetNetworkVertexHt(vertex);
    }

    std::map<int, float> mNetworkHeights;
};

// A road tool placing for real into a recording occupant manager, with the
// model piece classes registered and the road's piece exemplars findable.
class PieceInsertionFixture : public NetworkToolFixture
{
protected:
    // Flag bits, as FilePiece takes them. They are not the cIVQMNetworkManager values of the same
    // names, which index the type table.
    static constexpr uint32 kRoad = 0x0001;
    static constexpr uint32 kRail = 0x0002;
    static constexpr uint32 kRoadPieceGroup = 0x2821ED93;
    static constexpr uint32 kRailPieceGroup = 0xE8347989;

    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        mFramework->GetCOMObject()->RealInit();
        // The table is static and shared with other tests, so every group is saved before two of
        // them are overwritten.
        for (int type = 0; type < kNetworkTypeCount; ++type)
            mSavedGroups[type] = cVQMNetworkTool::sNetworkTypeInfo[type].mPieceExemplarGroup;
        cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mPieceExemplarGroup = kRoadPieceGroup;
        cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRail].mPieceExemplarGroup = kRailPieceGroup;
        WL::spDemolition = &mDemolition;
        // Made last, when the type table already holds the test groups.
        mInserter = MakeInserter(cIVQMNetworkManager::kRoad);
    }
    void TearDown() override
    {
        // The filter is detached and the tool dropped before the occupant manager it points at is
        // emptied.
        mInserter->mpNetworkFilter = nullptr;
        mInserter = nullptr;
        // Pieces are released here, while the framework is still running.
        mOccupants.Clear();
        WL::spDemolition = nullptr;
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            cVQMNetworkTool::sNetworkTypeInfo[type].mPieceExemplarGroup = mSavedGroups[type];
            // Supports are emptied rather than restored, so none that a test set up reach the next
            // one.
            cVQMNetworkTool::sNetworkTypeInfo[type].mSupports.clear();
        }
        mFramework->GetCOMObject()->RealShutdown();
        NetworkToolFixture::TearDown();
    }

    // Adds real placement to what ConfigureInserter sets; a tool that only goes through
    // ConfigureInserter keeps its own mbPlaceForReal.
    cJXAutoRefCount<cInsertingTool> MakeInserter(cIVQMNetworkManager::eNetworkType type)
    {
        cJXAutoRefCount<cInsertingTool> tool(new cInsertingTool(type));
        ConfigureInserter(*tool);
        tool->mbPlaceForReal = true;
        return tool;
    }
    // Sized like the city, placing into the fixture's world; the filter
    // stays the fixture's.
    void ConfigureInserter(cInsertingTool& tool)
    {
        tool.SizeToCity(mCity.CellCountX(), mCity.CellCountZ());
        // These are addresses of fixture members, so the tool must not outlive the fixture.
        tool.mpTerrain = &mShapedTerrain;
        tool.mpPreview = &mPreview;
        tool.mpOccupantManager = &mOccupants;
        tool.mpNetworkFilter = mFilter;
    }

    // A road piece standing in the cell before the tool runs.
    cJXAutoRefCount<cVQMNetworkOccupant> FilePiece(uint32 x, uint32 z, uint32 flags)
    {
        cJXAutoRefCount<cVQMNetworkOccupant> piece(new cVQMNetworkOccupant);
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        // Runs round the cell from its low corner, flat at height 0. Cell (2, 3) spans x 32 to 48
        // and z 48 to 64.
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        piece->Init(corners);
        piece->SetNetworkFlag(flags);
        // Goes through File, not InsertOccupant, so that mInserts holds only what the tool
        // inserted. Init has to come first, because the cell is taken from the position.
        mOccupants.File(piece->AsOccupant());
        return piece;
    }

    // Gives null for a null piece or one of another class, such as those from FilePiece.
    static cRecordingModelPiece* AsRecording(cIVQMNetworkOccupant* piece)
    {
        return dynamic_cast<cRecordingModelPiece*>(piece);
    }

    // Declared before the members below, so it is destroyed after them.
    TestFramework mFramework;
    cJoinedDirector mDirector{cModelPieceDirector::Get()};
    cJXAutoRefCount<cVQMNetworkORFilter> mFilter{new cVQMNetworkORFilter(kNetworkMaskSurfaceTransport)};
    cFiledOccupantManager mOccupants;
    cShapingTerrain mShapedTerrain;
    cRecordingDemolition mDemolition;
    cJXAutoRefCount<cInsertingTool> mInserter;
    uint32 mSavedGroups[kNetworkTypeCount] = {};
};

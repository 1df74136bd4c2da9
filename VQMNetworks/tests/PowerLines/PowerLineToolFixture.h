/*
 * Sets up a small fake city around a power line tool, so that tests can plan and place lines with
 * no game running. The fake managers, terrain and renderer go behind the global accessors, and
 * MakePowerLineTool also hands some of them to the tool directly. Tests file obstacles, poles and
 * wire cells by cell; occupants sit at cell centres, and the manager turns those positions back
 * into cells. The city, the manager, the renderer and the helpers must therefore agree on cells of
 * 16 m.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQM3DRender.h"
#include "VQMNetworks/PowerLines/cIVQMPowerLineOccupant.h"
#include "VQMNetworks/PowerLines/cVQMPowerLineTool.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// A power line tool whose plan a test reads.
class cTestPowerLineTool : public cVQMPowerLineTool
{
public:
    using cVQMNetworkTool::mAnchorPoints;
    using cVQMNetworkTool::mbPlaceForReal;
    using cVQMNetworkTool::mCellCountX;
    using cVQMNetworkTool::mCellCountZ;
    using cVQMNetworkTool::mDraggedCells;
    using cVQMNetworkTool::mDraggedSteps;
    using cVQMNetworkTool::mFailureReason;
    using cVQMNetworkTool::mpLotManager;
    using cVQMNetworkTool::mpOccupantManager;
    using cVQMNetworkTool::mpPreview;
    using cVQMNetworkTool::mpTerrain;
    using cVQMNetworkTool::mStraightStepCount;
    using cVQMNetworkTool::mTotalStepCount;
    using cVQMNetworkTool::mValidStepCount;
    using cVQMPowerLineTool::mCostPerPole;
    using cVQMPowerLineTool::mCostPerWireCell;
    using cVQMPowerLineTool::mHiddenConnections;
    using cVQMPowerLineTool::mHighlightedPoles;
    using cVQMPowerLineTool::mLineInfos;
    using cVQMPowerLineTool::mLineOfSightHeight;
    using cVQMPowerLineTool::mMaxPoleSpacing;
    using cVQMPowerLineTool::mPoleCount;
    using cVQMPowerLineTool::mPoleInfos;
    using cVQMPowerLineTool::mPreviewPoles;
    using cVQMPowerLineTool::mWireCellCount;

    // The drag from one anchor to the other, drawn and planned.
    void Plan(VQMPoint<uint32> from, VQMPoint<uint32> to)
    {
        mAnchorPoints = {from, to};
        // Drawing fills the dragged cells and the step counts that the two lines below rely on, so
        // it has to come first.
        DrawNetworkLine(from, to, false, mNetworkType);
        // Planning starts from the full length and may lower the count, for instance when the drag
        // ends in a zone.
        mValidStepCount = mTotalStepCount;
        DeterminePolePositions();
    }
    std::vector<VQMPoint<uint32>> PoleCells() const
    {
        std::vector<VQMPoint<uint32>> cells;
        for (const tPoleInfo& entry : mPoleInfos)
            cells.push_back({entry.mCellX, entry.mCellZ});
        return cells;
    }
};

// Occupants filed by the 16 m cell under their position; a removal may
// shut the occupant down, as the city's manager does.
class cPowerLineOccupantManager : public cFiledOccupantManager
{
public:
    void PositionToStandardCityCell(float px, float pz, int& x, int& z) const override
    {
        // Rounds down and not toward zero, so a position just below 0 falls in cell -1 and not in
        // cell 0. The centre of cell 3, at 56, gives 3.5 and so 3.
        x = int(std::floor(px / 16));
        z = int(std::floor(pz / 16));
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        // The occupant leaves its cell first and is shut down afterwards, so nothing finds it
        // filed while it goes down. The result is true whatever the base class returns.
        cFiledOccupantManager::RemoveOccupant(occupant, shutdown, extra);
        if (shutdown)
            occupant->Shutdown();
        return true;
    }
    // The occupants of the type filed in the cell.
    std::vector<cIVQMOccupant*> OfType(int x, int z, uint32 type)
    {
        // Builds a new list, so a caller can remove occupants from the city while walking it. The
        // pointers carry no added reference.
        std::vector<cIVQMOccupant*> found;
        for (cIVQMOccupant* occupant : InCell(x, z))
            if (occupant->GetType() == type)
                found.push_back(occupant);
        return found;
    }
};

class cPowerLineCity : public cFakeCity
{
public:
    // The size has to match kCitySize, which the tool's own cell counts are set from.
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
};

// Ground whose cells have the highest corner a test gives, and water.
class cPowerLineTerrain : public cWetTerrain
{
public:
    void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const override
    {
        const auto found = mHighestCorners.find({int(x), int(z)});
        // Only one corner can be raised, and the others stay at 0, so a pole gets the expected
        // height only if the tool compares the corners. Cells not listed are flat.
        out[0] = out[1] = out[3] = 0;
        out[2] = found == mHighestCorners.end() ? 0.0f : found->second;
    }
    // The level is the same everywhere; which cells are wet is a separate matter, set through
    // mWet.
    float GetWaterLevel(float, float) const override { return mWaterLevel; }

    std::map<std::pair<int, int>, float> mHighestCorners;
    float mWaterLevel = 0;
};

// A renderer that sees blocks of ground of a given height over cells: a
// terrain pick walks the ray in small steps until it is below a block.
class cHillRenderer : public cUncounted<cNullVQM3DRender>
{
public:
    bool PickTerrain(const float* origin, const float* direction, float* hit, bool groundFallback,
                     bool flag) override
    {
        // The call is recorded before the walk, so picks that hit nothing are listed too.
        mPicks.push_back({groundFallback, flag});
        // The distance t is measured in lengths of the direction vector, which is not normalised
        // here. The walk begins at the origin itself, so a ray that starts inside a block hits at
        // once.
        for (float t = 0; t < 4096; t += 0.25f)
        {
            const float point[3] = {origin[0] + t * direction[0], origin[1] + t * direction[1],
                                    origin[2] + t * direction[2]};
            const auto block = mBlocks.find({int(std::floor(point[0] / 16)), int(std::floor(point[2] / 16))});
            // A cell without a block cannot stop the ray, however low it gets. With a block of 20
            // at cell 3, the hit is the first sampled point with x from 48 up to 64 and height 20
            // or less.
            if (block != mBlocks.end() && point[1] <= block->second)
            {
                std::copy(point, point + 3, hit);
                return true;
            }
        }
        // A miss leaves the caller's hit point unchanged, and the fallback flag has no effect on
        // it.
        return false;
    }
    bool PickTerrain(int, int, float*, bool, bool) override { return false; }

    std::map<std::pair<int, int>, float> mBlocks;
    // The two flags of each ray pick, in the order the tool made them.
    std::vector<std::pair<bool, bool>> mPicks;
};

// The wire cell of an existing line, between two poles the test owns.
class cTestWireCell : public cFilterTestOccupant, public cIVQMPowerLineOccupant
{
public:
    cTestWireCell(int x, int z, cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b)
        : cFilterTestOccupant(kTypePowerLine), mX(x), mZ(z), mpA(a), mpB(b)
    {
        // Marked as filed from the start, because the tests put it into the manager straight after
        // making it.
        mFlags |= kFlagFiled;
        // The centre of the cell, from which the manager works out the same cell again: cell 4
        // gives 72, and 72 / 16 rounds down to 4.
        mMin[0] = mMax[0] = 16.0f * float(x) + 8;
        mMin[2] = mMax[2] = 16.0f * float(z) + 8;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMPowerLineOccupant::kIID)
            return cFilterTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMPowerLineOccupant*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the reference methods, so one override serves both and the object keeps a
    // single count.
    uint32 AddRef() override { return cFilterTestOccupant::AddRef(); }
    uint32 Release() override { return cFilterTestOccupant::Release(); }
    void GetConnectedPoles(cIVQMPowerPoleOccupant*& a, cIVQMPowerPoleOccupant*& b, bool& primary) override
    {
        // The caller receives counted references and has to release them, as with a real wire
        // cell. Missing poles are passed on as null without a reference.
        a = mpA;
        b = mpB;
        if (a)
            a->AddRef();
        if (b)
            b->AddRef();
        primary = false;
    }
    void SetConnectedPoles(cIVQMPowerPoleOccupant* a, cIVQMPowerPoleOccupant* b, bool) override
    {
        // The new poles are stored without a reference, and the third argument is ignored.
        mpA = a;
        mpB = b;
    }
    void GetCell(uint32& x, uint32& z) override
    {
        x = uint32(mX);
        z = uint32(mZ);
    }
    bool IsPreview() override { return false; }
    void SetPreview(bool) override {}

    int mX;
    int mZ;
    // Plain pointers that do not keep the poles alive; the fixture or the test has to hold them
    // for as long as the wire cell is used.
    cIVQMPowerPoleOccupant* mpA;
    cIVQMPowerPoleOccupant* mpB;
};

// A power line tool of a 64 x 64 city on flat dry ground, with zones, lots
// and a recording occupant manager behind the global accessors.
class PowerLineToolFixture : public NetworkToolFixture
{
protected:
    static constexpr int32 kCitySize = 64;

    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        // This table and the pen sizes below are static and shared with other tests, so their old
        // values are kept here and put back in TearDown.
        mSavedPoleTable = cVQMPowerLineTool::sPowerPoleForDirectionsFlag;
        cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine];
        mSavedPen = {info.mPenWidth, info.mPenHeight};
        info.mPenWidth = 1;
        info.mPenHeight = 2;
        WL::spZoneManager = &mZones;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spRenderer = &mRenderer;
        WL::spTerrain = &mPoleTerrain;
        mPowerCity.mpNetworkManager = &mNetworkManager;
        WL::spCity = &mPowerCity;
        // Comes last, when the managers, the terrain and the city are already behind the global
        // accessors.
        mPowerTool = MakePowerLineTool();
    }
    void TearDown() override
    {
        // The tool goes before the occupants, because its plan can hold counted references to
        // poles that mHeldOccupants is about to free.
        mPowerTool = nullptr;
        // The manager lists occupants it does not own, so it is emptied while they still exist;
        // the next line destroys them.
        mOccupants.Clear();
        mHeldOccupants.clear();
        WL::spRenderer = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine];
        info.mPenWidth = mSavedPen.first;
        info.mPenHeight = mSavedPen.second;
        cVQMPowerLineTool::sPowerPoleForDirectionsFlag = mSavedPoleTable;
        NetworkToolFixture::TearDown();
    }

    cJXAutoRefCount<cTestPowerLineTool> MakePowerLineTool()
    {
        cJXAutoRefCount<cTestPowerLineTool> tool(new cTestPowerLineTool);
        // The members are set by hand and Init is not called, so no tuning is read. A test that
        // depends on spacing or prices sets them itself.
        tool->mCellCountX = kCitySize;
        tool->mCellCountZ = kCitySize;
        tool->mpTerrain = &mPoleTerrain;
        tool->mpPreview = &mPreview;
        tool->mpOccupantManager = &mOccupants;
        tool->mpLotManager = &mLots;
        return tool;
    }

    // An existing pole standing in its own cell.
    cTestPowerPole* FilePole(int x, int z)
    {
        auto pole = std::make_unique<cTestPowerPole>(x, z, x, z);
        cTestPowerPole* raw = pole.get();
        // The raw pointer stays valid after the move below, since only ownership passes to
        // mHeldOccupants and the pole itself does not move.
        mOccupants.File(raw);
        mHeldOccupants.push_back(std::move(pole));
        return raw;
    }
    // Wire cells at the given cells between two existing poles.
    void FileWireCells(const std::vector<VQMPoint<int>>& cells, cIVQMPowerPoleOccupant* a,
                       cIVQMPowerPoleOccupant* b)
    {
        // The cells are taken as given, with no check that they lie between the two poles, so a
        // test has to list the right ones.
        for (const VQMPoint<int>& cell : cells)
        {
            auto wireCell = std::make_unique<cTestWireCell>(cell.x, cell.z, a, b);
            mOccupants.File(wireCell.get());
            mHeldOccupants.push_back(std::move(wireCell));
        }
    }
    // An occupant of the type in the cell, answering the interfaces given.
    void FileOccupant(int x, int z, uint32 type, std::set<uint32> interfaces = {})
    {
        auto occupant = std::make_unique<cFilterTestOccupant>(type);
        occupant->mMin[0] = occupant->mMax[0] = 16.0f * float(x) + 8;
        occupant->mMin[2] = occupant->mMax[2] = 16.0f * float(z) + 8;
        // Decides which interfaces the occupant answers, for instance the one that makes a network
        // piece count as underground.
        occupant->mInterfaces = std::move(interfaces);
        mOccupants.File(occupant.get());
        mHeldOccupants.push_back(std::move(occupant));
    }

    cPowerLineCity mPowerCity;
    cCellZoneManager mZones;
    cRectLotManager mLots;
    cPowerLineOccupantManager mOccupants;
    cPowerLineTerrain mPoleTerrain;
    cHillRenderer mRenderer;
    cJXAutoRefCount<cTestPowerLineTool> mPowerTool;
    // Owns the occupants the helpers create, while mOccupants merely files them.
    std::vector<std::unique_ptr<cFilterTestOccupant>> mHeldOccupants;
    std::array<uint32, cVQMPowerLineTool::kDirectionMasks> mSavedPoleTable = {};
    std::pair<uint32, uint32> mSavedPen;
};

#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/ZoneTool/cVQMViewInputControlZone.h"
#include "VQM000App/tests/City/DemolitionWorld.h"
#include "VQM000App/tests/CityView/NetworkViewControlFixture.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// The layout options the zone developer was last given: Alt, automatic
// streets, Control.
using tZoneToolOptions = std::tuple<bool, bool, bool>;

// A zone developer that notes its options and every parcel highlight, and
// may hand back a parcelled region of its own.
class cZoneToolDeveloper : public cUncounted<cIVQMZoneDeveloper>
{
public:
    struct tHighlight
    {
        VQMRect<int> bounds;
        int32 zone;
        std::optional<VQMPoint<int>> point;
        bool regionAsked;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void HighlightParcels(const VQMCellRegion<int>& region, int32 zone, const VQMPoint<int>* point,
                          VQMCellRegion<int>** outRegion) override
    {
        mHighlights.push_back(
            {region.Bounds(), zone, point ? std::optional(*point) : std::nullopt, outRegion != nullptr});
        if (!outRegion)
            return;
        *outRegion = nullptr;
        if (mParcelled)
        {
            *outRegion = new VQMCellRegion<int>(*mParcelled);
            (*outRegion)->SetRectInclusion(*mParcelled, true);
        }
    }
    void DoParcellization(const VQMCellRegion<int>&, int32, bool) override {}
    void SetOptions(bool invertOrientation, bool autoStreets, bool singleLot) override
    {
        mOptions.emplace_back(invertOrientation, autoStreets, singleLot);
    }
    bool ExistsNetworkOfType(int, int, uint32) const override { return false; }
    bool IsCellWater(int, int) const override { return false; }

    // Highlights that show parcels, leaving out the empty ones that clear.
    std::vector<tHighlight> ShownHighlights() const
    {
        std::vector<tHighlight> shown;
        for (const tHighlight& highlight : mHighlights)
            if (highlight.point || highlight.bounds != VQMRect<int>{})
                shown.push_back(highlight);
        return shown;
    }

    std::optional<VQMRect<int>> mParcelled;
    std::vector<tHighlight> mHighlights;
    std::vector<tZoneToolOptions> mOptions;
};

// A zone manager with a zone per cell (0 unless given) whose PlaceZone is
// scripted: it refuses with the scripted reason, or a selection narrower
// than the minimum size unless told to ignore it, and commits by zoning the
// region's cells. Each call notes the options the developer had then.
class cZoneToolZones : public cUncounted<cNullVQMZoneManager>
{
public:
    struct tCall
    {
        VQMRect<int> bounds;
        std::set<std::pair<int, int>> cells;
        ZoneType type;
        bool commit;
        bool free;
        bool player;
        bool ignoreSize;
        bool wholeLots;
        tZoneToolOptions options;
    };

    bool PlaceZone(VQMCellRegion<int>& region, ZoneType type, bool commit, bool free, bool player,
                   bool ignoreSize, bool wholeLots, int64* cost, int* result, tLotSet* lots) override
    {
        tCall call{region.Bounds(), {}, type, commit, free, player, ignoreSize, wholeLots, {}};
        if (mpDeveloper && !mpDeveloper->mOptions.empty())
            call.options = mpDeveloper->mOptions.back();
        const VQMRect<int>& b = region.Bounds();
        for (int x = b.x1; x <= b.x2; ++x)
            for (int z = b.z1; z <= b.z2; ++z)
                if (region.IsCellIncluded(x, z))
                    call.cells.insert({x, z});
        mCalls.push_back(call);
        int reason = mReason;
        if (reason == kPlaceZoneOk && !ignoreSize && std::min(b.x2 - b.x1, b.z2 - b.z1) + 1 < mMinSize)
            reason = kPlaceZoneTooSmall;
        *cost = mCost;
        *result = reason;
        if (lots)
            lots->insert(mLots.begin(), mLots.end());
        if (reason != kPlaceZoneOk)
            return false;
        if (commit)
            for (const auto& cell : call.cells)
                mZones[cell] = type;
        return true;
    }
    ZoneType GetZoneType(int x, int z) override
    {
        const auto zone = mZones.find({x, z});
        return zone == mZones.end() ? kUnzoned : zone->second;
    }
    bool GetTextureForZone(ZoneType type, cHBPersistResourceKey& key) override
    {
        key = {kTextureType, kTextureGroup, uint32(type)};
        return true;
    }
    uint32 GetZoneDragColor(ZoneType type) override { return 0xABCD10 + uint32(type); }

    std::vector<tCall> Commits() const
    {
        std::vector<tCall> commits;
        for (const tCall& call : mCalls)
            if (call.commit)
                commits.push_back(call);
        return commits;
    }

    static constexpr uint32 kTextureType = 0x7AB0;
    static constexpr uint32 kTextureGroup = 0x7AB1;

    cZoneToolDeveloper* mpDeveloper = nullptr;
    std::map<std::pair<int, int>, ZoneType> mZones;
    int mReason = kPlaceZoneOk;
    int mMinSize = 1;
    int64 mCost = 120;
    std::vector<cIVQMLot*> mLots;
    std::vector<tCall> mCalls;
};

// A lot manager that lets a lot be made on every cell but the refused ones,
// and notes how it was asked.
class cZoneToolLots : public cUncounted<cNullVQMLotManager>
{
public:
    int CanCreateLot(int x, int z, int width, int depth, bool skipZoneCheck, bool allowWater,
                     cIVQMLotConfiguration* configuration) override
    {
        mAsked.insert(std::make_tuple(width, depth, skipZoneCheck, allowWater, configuration));
        return mRefused.contains({x, z}) ? 0 : kLotCanBeCreated;
    }

    std::set<std::pair<int, int>> mRefused;
    std::set<std::tuple<int, int, bool, bool, cIVQMLotConfiguration*>> mAsked;
};

// An occupant that notes its highlights.
class cZoneToolOccupant : public cDemolitionTestOccupant
{
public:
    using cDemolitionTestOccupant::cDemolitionTestOccupant;
    void SetHighlight(int kind, bool) override { mHighlights.push_back(kind); }

    std::vector<int> mHighlights;
};

// A lot with a building whose occupant notes its highlights, or with only a
// building type still to come.
class cZoneToolLot : public cDemolitionTestLot
{
public:
    class cBuilding : public cDemolitionTestBuilding
    {
    public:
        cBuilding(int x, int z) : cDemolitionTestBuilding(x, z), mMarked(cIVQMOccupant::kTypeBuilding, x, z)
        {
        }
        cIVQMOccupant* AsOccupant() override { return &mMarked; }

        cZoneToolOccupant mMarked;
    };

    cZoneToolLot(const VQMRect<int>& cells, bool built, uint32 plannedType = 0)
        : cDemolitionTestLot(cells, built ? kOccupied : kCreated, 1), mPlannedType(plannedType)
    {
        if (built)
            mpMarkedBuilding = std::make_unique<cBuilding>(cells.x1, cells.z1);
    }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpMarkedBuilding.get(); }
    uint32 GetBuildingType(bool) const override { return mPlannedType; }
    const std::vector<int>& Highlights() const { return mpMarkedBuilding->mMarked.mHighlights; }

    std::unique_ptr<cBuilding> mpMarkedBuilding;
    uint32 mPlannedType;
};

// The terrain view of a drag that notes every cell it is told to mark.
class cZoneToolTerrainView : public cDragTerrainView
{
public:
    struct tTextureMark
    {
        VQMPoint<int> cell;
        cHBPersistResourceKey texture;
        cITRNTerrain::eHilightColorType colour;
        uint8 alpha;
    };

    bool MarkSelected(VQMRect<int>& rect, cITRNTerrain::eHilightColorType colour, bool clearFirst) override
    {
        mRectMarks.push_back({rect, colour, clearFirst});
        return true;
    }
    bool MarkSelected(const VQMPoint<int>& cell, const cHBPersistResourceKey& texture, uint8, bool,
                      cITRNTerrain::eHilightColorType colour, uint8 alpha, bool) override
    {
        mTextureMarks.push_back({cell, texture, colour, alpha});
        return true;
    }
    using cDragTerrainView::MarkSelected;
    void ClearCurrentSelections() override
    {
        cDragTerrainView::ClearCurrentSelections();
        mTextureMarks.clear();
        mRectMarks.clear();
    }
    bool GetDisplayGridFlag() const override { return mbGrid; }

    std::vector<std::tuple<VQMRect<int>, cITRNTerrain::eHilightColorType, bool>> mRectMarks;
    std::vector<tTextureMark> mTextureMarks;
    bool mbGrid = false;
};

// A control view that notes keyboard scrolling stopped and costs shown
// against the funds.
class cZoneToolView : public cControlView
{
public:
    void KillKeyboardScrolling() override { ++mScrollKills; }
    void SetCostIndicator(uint32 cost, uint32 required) override
    {
        mCostsAgainstFunds.emplace_back(cost, required);
    }
    using cControlView::SetCostIndicator;

    int mScrollKills = 0;
    std::vector<std::pair<uint32, uint32>> mCostsAgainstFunds;
};

// A city of 64 by 64 cells.
class cZoneToolCity : public cLockCountingCity
{
public:
    int32 CellCountX() const override { return 64; }
    int32 CellCountZ() const override { return 64; }
};

// The zone tool on a city view whose screen points are cells, with a
// recording zone manager, lot manager and zone developer, the refusal texts
// and the real animation tick manager.
class ZoneToolFixture : public NetworkViewControlFixture
{
protected:
    static constexpr uint32 kClickSound = 0xCA5C328B;
    static constexpr uint32 kDragSound = 0x0A5C32AB;
    static constexpr uint32 kErrorSound = 0x495A6D86;
    static constexpr uint32 kPlopSound = 0x8A5C329D;
    static constexpr uint32 kLeft = cVQMViewInputControlZone::kLeftButtonFlag;

    ZoneToolFixture()
    {
        mZoneView.mpWindow = mViewWindow;
        mZoneView.mpRenderer = &mRenderer;
        mZoneView.mpViewManager = &mDataViews;
        WL::spView3D = &mZoneView;
        WL::spCity = &mZoneCity;
        mTerrain.mpView = &mZoneTerrainView;
        WL::spZoneManager = &mZones;
        WL::spLotManager = &mLots;
        WL::spZoneDeveloper = &mDeveloper;
        WL::spRM = &mResources;
        mZones.mpDeveloper = &mDeveloper;
        for (uint32 instance : cVQMViewInputControlZone::kFailureMessage)
            if (instance != 0)
                Text(instance) = "refused " + std::to_string(instance);
        Text(cVQMViewInputControlZone::kDemolitionCountMessage) = "%d buildings go";
    }
    ~ZoneToolFixture() override
    {
        if (mpTool)
            mpTool->Shutdown();
        mZoneView.mpCurrent = nullptr;
        mpTool = nullptr;
        WL::spRM = nullptr;
        WL::spZoneDeveloper = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
    }

    std::string& Text(uint32 instance)
    {
        return mResources.mTexts[{kVQMTextResourceType, cVQMViewInputControlZone::kMessageGroup, instance}];
    }

    // A tool of the zone type, initialised on top of the view's stack.
    cVQMViewInputControlZone& MakeTool(cIVQMZoneManager::ZoneType zone)
    {
        if (mpTool)
            mpTool->Shutdown();
        mpTool = new cVQMViewInputControlZone(zone);
        mpTool->SetWindow(mViewWindow);
        mZoneView.mpCurrent = mpTool;
        EXPECT_TRUE(mpTool->Init());
        return *mpTool;
    }

    void Press(int x, int z, uint32 flags = 0) { mpTool->OnMouseDownL(x, z, flags | kLeft); }
    void MoveTo(int x, int z, uint32 flags = 0) { mpTool->OnMouseMove(x, z, flags | kLeft); }
    void Release(int x, int z, uint32 flags = 0) { mpTool->OnMouseUpL(x, z, flags); }
    // Animation ticks of 40 ms each.
    void Hold(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
            Tick();
    }
    bool IsTicking() { return mTicks->FindTickableObject(mpTool, cVQMViewInputControlZone::kTickPriority); }
    std::vector<std::pair<uint32, std::string>> ToolCursorTexts() const
    {
        std::vector<std::pair<uint32, std::string>> texts;
        for (const auto& text : mZoneView.mCursorTexts)
            if (text.first == cVQMViewInputControlZone::kCursorTextID)
                texts.push_back(text);
        return texts;
    }

    cZoneToolView mZoneView;
    cZoneToolCity mZoneCity;
    cZoneToolTerrainView mZoneTerrainView;
    cZoneToolZones mZones;
    cZoneToolLots mLots;
    cZoneToolDeveloper mDeveloper;
    cRecordingResourceManager mResources;
    cJXAutoRefCount<cVQMViewInputControlZone> mpTool;
};

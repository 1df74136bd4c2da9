/*
 * Stands in for the city around a query tool and drives its hover tips without real time. The
 * setting publishes its doubles through the WL globals and the tool's static tip builder, and a
 * test then calls MakeTool before it moves the mouse. Rest takes one hover from mouse move through
 * the manual timer to the message server's tick. What the tool asked for ends up in the tip
 * builder's requests, and what it showed in the view's cursor texts or, if installed, the call-out
 * box.
 */
#pragma once
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/tests/CityView/DemolishToolWorld.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"
#include "VQMUI/tests/TestCalloutBox.h"

#include <array>
#include <string>

// A city view whose screen point (x, y) lies over the middle of cell (x, y)
// unless a point of its own is given, keeping the cursor texts shown.
class cQueryView : public cDemolishView
{
public:
    struct CursorText
    {
        std::string title;
        std::string text;
    };

    // A point entered in mPoints wins over the cell rule of the base view. Three floats are
    // written, so the caller's buffer needs room for x, height and z.
    bool PickTerrain(int x, int y, float* point, bool flag) override
    {
        const auto own = mPoints.find({x, y});
        if (own == mPoints.end())
            return cDemolishView::PickTerrain(x, y, point, flag);
        std::copy(own->second.begin(), own->second.end(), point);
        return true;
    }
    bool GetTerrainQueryEnabled() override { return mbTerrainQuery; }
    void SetCursorText(uint32 key, uint32, const cIHBString* title, const cIHBString* text,
                       CursorTextIcon) override
    {
        // A null title or text is kept as an empty string, so a tip shown with no words still has
        // an entry and differs from one that was cleared.
        mCursorTexts[key] = {title ? title->ToChar() : "", text ? text->ToChar() : ""};
    }
    void ClearCursorText(uint32 key) override { mCursorTexts.erase(key); }
    cVQMCoverageRadiusEffectHelper* GetCoverageHelper() override { return mpCoverage; }
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = mZoom;
        rotation = 0;
    }

    // Looks under the query tool's own key, so cursor texts set under other keys don't count. The
    // pointer leads into mCursorTexts and is good until that entry is erased.
    const CursorText* Tip() const
    {
        const auto found = mCursorTexts.find(cVQMViewInputControlQuery::kCursorTextID);
        return found == mCursorTexts.end() ? nullptr : &found->second;
    }

    // Keyed by screen point, although the key type is named for cells.
    std::map<tDemolishCell, std::array<float, 3>> mPoints;
    bool mbTerrainQuery = false;
    std::map<uint32, CursorText> mCursorTexts;
    cVQMCoverageRadiusEffectHelper* mpCoverage = nullptr;
    int mZoom = 0;
};

// An occupant on a cell with properties, groups and a highlight.
class cQueryTestOccupant : public cDemolitionTestOccupant
{
public:
    cQueryTestOccupant(uint32 type, int x, int z) : cDemolitionTestOccupant(type, x, z)
    {
        // The holder is a member and not a heap object of its own, so the occupant keeps one
        // reference to it. Paired AddRef and Release calls by its users then don't take the count
        // down to zero.
        mProperties.AddRef();
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void SetProperty(uint32 id, uint32 value) { cKZPropertyHelp::SetPropertyValue(&mProperties, id, value); }
    void MarkBuildingProp() { cKZPropertyHelp::SetPropertyValue(&mProperties, 0x6A95E503, true); }

    cKZPropertyHolder mProperties;
};

// A lot whose occupants are its building and the props given.
class cQueryTestLot : public cDemolitionTestLot
{
public:
    explicit cQueryTestLot(const VQMRect<int>& cells) : cDemolitionTestLot(cells, kOccupied, 1) {}
    void GetLotOccupants(ilist<cIVQMOccupant*>& occupants) override
    {
        // The base call comes first, so the props follow what it lists, in the order of mProps.
        // Nothing here clears the caller's list.
        cDemolitionTestLot::GetLotOccupants(occupants);
        for (cIVQMOccupant* prop : mProps)
            occupants.push_back(prop);
    }
    BuildingCondition GetCondition() const override { return mCondition; }

    // Borrowed pointers: the test keeps the props alive as long as the lot may be asked for them.
    std::vector<cIVQMOccupant*> mProps;
    BuildingCondition mCondition = kNew;
};

// Finds an occupant's lot from where it stands, so a test needs no link from the occupant to its
// lot.
class cQueryTestLots : public cDemolitionTestLots
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        float position[3] = {};
        occupant->GetPosition(position);
        // Index 1 is the height and plays no part. Dividing by the 16 m cell size and cutting off
        // the fraction gives the cell: an x of 56 is 3.5 cells, hence cell 3.
        return GetLot(int(position[0] / 16), int(position[2] / 16), false);
    }
};

// Logs toggles without keeping an on or off state, so switching one tract on and off again leaves
// two equal entries.
class cQueryTestResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    void ToggleTractTracking(int32 x, int32 z) override { mToggled.push_back({x, z}); }

    std::vector<tDemolishCell> mToggled;
};

// Fills tips from what the test sets and notes what it was asked.
class cQueryTestTips : public cVQMQueryTipBuilder
{
public:
    void BuildTip(cIVQMOccupant* occupant, bool debug, Tip& tip) override
    {
        // The debug flag shows up in the recorded kind here, while the traffic and terrain
        // versions drop it.
        Fill(debug ? "debug occupant" : "occupant", occupant, tip);
    }
    void BuildTrafficTip(cIVQMOccupant* occupant, bool, Tip& tip) override { Fill("traffic", occupant, tip); }
    void BuildTerrainTip(const float*, bool, Tip& tip) override { Fill("terrain", nullptr, tip); }

    struct Request
    {
        std::string kind;
        cIVQMOccupant* occupant;
    };
    std::vector<Request> mRequests;
    // The answer handed out for any kind of request; a test fills it in before the tool asks.
    Tip mTip;

private:
    void Fill(const char* kind, cIVQMOccupant* occupant, Tip& tip)
    {
        // Recorded before the answer is copied, so even an empty mTip leaves a trace that the tool
        // asked.
        mRequests.push_back({kind, occupant});
        tip.title = mTip.title;
        tip.text = mTip.text;
        tip.background = mTip.background;
        tip.meterIcon = mTip.meterIcon;
        tip.meterValue = mTip.meterValue;
    }
};

// A clock for the manual tip timer: it fires once a start is as old as its
// period.
class cQueryTipClock
{
public:
    explicit cQueryTipClock(cManualTimer* timer) : mpTimer(timer) {}
    // Goes one millisecond at a time, so a start made by the timer's own handler is noticed at the
    // next step and counted from there.
    void Advance(unsigned milliseconds)
    {
        for (unsigned i = 0; i < milliseconds; ++i)
        {
            // Comparing start counts also catches a restart of a timer that is already running.
            // Several starts between two steps count as one.
            if (mpTimer->mStarts != mStartsSeen)
            {
                mStartsSeen = mpTimer->mStarts;
                mSinceStart = 0;
            }
            // The step that notices a start counts as its first millisecond: with a period of 3
            // the count runs 1, 2, 3 and Fire is called in the third step.
            if (++mSinceStart >= mpTimer->mPeriod)
                mpTimer->Fire();
        }
    }

private:
    cManualTimer* mpTimer;
    int mStartsSeen = 0;
    unsigned mSinceStart = 0;
};

// The query tool in a city of 16 m cells whose screen points are cells,
// with a real message server 2, a manual tip timer, test tips and,
// when asked, a recording call-out box.
class cQueryToolSetting
{
public:
    cQueryToolSetting()
    {
        mView.mpRenderer = &mRenderer;
        WL::spView3D = &mView;
        WL::spCity = &mCity;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        WL::spResidentialSim = &mResidents;
        WL::spSS = mSound;
        WL::spMS2 = mServer;
        cVQMViewInputControlQuery::SetTipBuilder(&mTips);
    }
    ~cQueryToolSetting()
    {
        // The tool goes first, so its Shutdown still finds the services and the tip builder in
        // place.
        DropTool();
        cVQMViewInputControlQuery::SetTipBuilder(nullptr);
        // These are statics of the tool class and outlive this object; left set, they would carry
        // over into the next test.
        cVQMViewInputControlQuery::mpWinQueryDialog = nullptr;
        cVQMViewInputControlQuery::mpEnumSetFunction = nullptr;
        cVQMViewInputControlQuery::mpEnumContext1 = nullptr;
        cVQMViewInputControlQuery::mpEnumContext2 = nullptr;
        VQMWinCalloutBoxes::Set(nullptr);
        spBox = nullptr;
        WL::spMS2 = nullptr;
        WL::spSS = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spCity = nullptr;
        WL::spView3D = nullptr;
    }

    void MakeTool(cVQMViewInputControlQuery::EQueryType type = cVQMViewInputControlQuery::kStandardQuery)
    {
        DropTool();
        mTool = new cVQMViewInputControlQuery(type, cVQMViewInputControlQuery::kDefaultTipDelay);
        mTool->Init();
        // Last() is read after construction and Init, so a timer that either of them makes is the
        // one the clock drives.
        mClock = std::make_unique<cQueryTipClock>(mTimers.Last());
    }
    // As the view pops its tool: the server's subscriptions hold it till then.
    void DropTool()
    {
        // The null check lets MakeTool and the destructor call this when no tool exists or it is
        // already gone.
        if (mTool)
            mTool->Shutdown();
        mTool = nullptr;
    }
    void UseCalloutBox()
    {
        spBox = &mBox;
        // The lambda captures nothing and so reaches the box through the static spBox, which has
        // to be set as well.
        VQMWinCalloutBoxes::Set([]() -> cIVQMWinCalloutBox* { return spBox; });
    }
    // A lot over the cells with its building on the middle cell.
    cQueryTestLot& AddLot(const VQMRect<int>& cells)
    {
        // The list holds base-class lots, but the element was made as a cQueryTestLot in this same
        // statement, so the cast holds. The lot lives on the heap, and the returned reference
        // survives later additions.
        auto& lot =
            static_cast<cQueryTestLot&>(*mLots.mLots.emplace_back(std::make_unique<cQueryTestLot>(cells)));
        // Halves are cut off: for x1 = 2 and x2 = 5 the building stands on cell 3.
        const int x = (cells.x1 + cells.x2) / 2;
        const int z = (cells.z1 + cells.z2) / 2;
        lot.mpBuilding = std::make_unique<cDemolitionTestBuilding>(x, z);
        mRenderer.Place(x, z, lot.mpBuilding->AsOccupant());
        return lot;
    }
    cQueryTestOccupant& AddOccupant(uint32 type, int x, int z)
    {
        // mPlaced owns the occupant until the setting ends, while the renderer is given a plain
        // pointer.
        cQueryTestOccupant& occupant =
            *mPlaced.emplace_back(std::make_unique<cQueryTestOccupant>(type, x, z));
        mRenderer.Place(x, z, &occupant);
        return occupant;
    }
    // The mouse rests at (x, y) until the tip timer has fired and its
    // message was handled.
    void Rest(int x, int y)
    {
        mTool->OnMouseMove(x, y, 0);
        // The same delay that MakeTool gives the tool, so the timer comes due in the last step.
        // The tick has to follow, because the timer's message waits in the server until then.
        mClock->Advance(cVQMViewInputControlQuery::kDefaultTipDelay);
        mServer->OnTick(0);
    }

    static inline cQueryTestCalloutBox* spBox = nullptr;

    // Declared before the clock and so destroyed after it, since the clock keeps a plain pointer
    // to one of these timers.
    ManualTimers mTimers;
    cDemolishPickRenderer mRenderer;
    cQueryView mView;
    cDemolishCity mCity;
    cQueryTestLots mLots;
    cDemolitionTestOccupants mOccupants;
    cQueryTestResidents mResidents;
    cQueryTestTips mTips;
    cQueryTestCalloutBox mBox;
    cJXAutoRefCount<cRecordingSndSys> mSound{new cRecordingSndSys(1)};
    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
    std::vector<std::unique_ptr<cQueryTestOccupant>> mPlaced;
    cJXAutoRefCount<cVQMViewInputControlQuery> mTool;
    std::unique_ptr<cQueryTipClock> mClock;
};

// No tool exists when a test body starts, so a test can arrange the view and lots first and then
// choose the query type in MakeTool.
class QueryToolWorld : public ::testing::Test, public cQueryToolSetting
{
};

/*
 * Stands a real map panel among fakes, so that a data view test can push views, send messages and
 * turn the clock by hand. SetUp hangs the fakes on the WL globals, builds the windows under
 * mpParent and then starts the panel; TearDown takes it down in the opposite sense. A test fills a
 * view's properties through Exemplar, which puts them where the resource manager looks, and has to
 * do so before it pushes that view. What the panel did is then read from the recording mini map
 * and the fake city view.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMUI/Views/cIVQMWinMiniMap.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// The mini map as the data views drive it: it keeps the overlay and counts
// what it is asked.
class cRecordingMiniMap : public cHBWin, public cIVQMWinMiniMap
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Just the mini map's own interface is answered here and the rest is left to cHBWin. The
        // cast matters: the class has two bases, and the caller needs the address of the mini map
        // part.
        if (iid != cIVQMWinMiniMap::kIID)
            return cHBWin::QueryInterface(iid, out);
        *out = static_cast<cIVQMWinMiniMap*>(this);
        // The caller gets a counted reference and has to release it.
        AddRef();
        return true;
    }
    // Both bases are served by the window's one count, so it does not matter through which
    // interface a reference is taken or dropped.
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return this; }
    void SetOverlay(cIHBBuffer* overlay) override
    {
        // The overlay is held by reference, so its pixels can be read after the call. Setting the
        // same buffer again still raises mOverlays, which therefore counts repaints rather than
        // buffers.
        mpOverlay = overlay;
        ++mOverlays;
    }
    void SetDefaultZoneColor(uint32) override {}
    // Forgets the recorded colours, so mZones holds what was set since the last reset.
    void SetDefaultZoneColorToTrans() override { mZones.clear(); }
    void SetZoneColor(uint32 zone, uint32 rgb) override { mZones[zone] = rgb; }
    // The clear bits go off first, then the set bits are flipped. A bit named in both ends up on:
    // from 7, SetFlags(2, 2) gives 5 and then 7. A bit named in set alone is toggled: from 7,
    // SetFlags(0, 2) gives 5.
    void SetFlags(uint32 clear, uint32 set) override { mFlags = (mFlags & ~clear) ^ set; }
    void Update() override { ++mUpdates; }

    cJXAutoRefCount<cIHBBuffer> mpOverlay;
    int mOverlays = 0;
    int mUpdates = 0;
    uint32 mFlags = 7;
    std::map<uint32, uint32> mZones;
};

// The city view's level and filter as the data views set them.
class cDataViewCityView : public cFakeView
{
public:
    bool SetCurrentViewLevel(uint32 level) override
    {
        mLevel = level;
        return true;
    }
    bool SetCurrentViewFilterInfo(cVQMViewFilterInformation& info) override
    {
        // Keeps a reference to the filter itself, as info belongs to the caller and may be gone
        // when the test looks.
        mpFilter = info.mpFilter;
        return true;
    }
    uint32 mLevel = 0;
    cJXAutoRefCount<cIVQMOccupantFilter> mpFilter;
};

// A grid of n × n tracts a test fills.
template <class T> class cValueGrid : public cNullVQMSimGrid<T>
{
public:
    // The values start at zero. mRows points into mValues, so mValues must not be resized
    // afterwards, and a copied grid would still point into the one it was copied from.
    explicit cValueGrid(int32 n) : mCount(n), mValues(size_t(n) * size_t(n))
    {
        // The first index is x and the second z, with n values to a row: in a grid of 16,
        // mRows[2][3] is mValues[35].
        for (int32 x = 0; x < n; ++x)
            mRows.push_back(mValues.data() + size_t(x) * size_t(n));
    }
    bool QueryInterface(uint32, void**) override { return false; }
    // The grid is a plain member of a fixture or fake, so counting is switched off and Release
    // cannot delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    int32 GetTractCountX() const override { return mCount; }
    int32 GetTractCountZ() const override { return mCount; }
    const T* const* GetGridData() const override { return mRows.data(); }
    T** GetGridData() override { return mRows.data(); }

    int32 mCount;
    std::vector<T> mValues;
    std::vector<T*> mRows;
};
using cByteGrid = cValueGrid<uint8>;

// Answers nothing but the total land value map, which is null until mpGrid is set.
class cLandValues : public cIVQMLandValueSimulator
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    int32 GetLandValueType(int, int) override { return 0; }
    uint8 GetLandValue(int, int) override { return 0; }
    cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() override { return nullptr; }
    cIVQMSimGrid<uint8>* GetTotalLandValueMap() override { return mpGrid; }
    cIVQMSimGrid<float>* GetSlopeMap() override { return nullptr; }
    uint8 GetAverageLandValue() const override { return 0; }
    float GetModeAltitude() const override { return 0; }
    cIVQMSimGrid<uint8>* mpGrid = nullptr;
};

// A map panel under a parent window, a running city, exemplars of data
// views and a clock the test turns.
class DataViewWorld : public ControlTestBed
{
protected:
    static constexpr uint32 kLandValueView = 2;
    // Properties of a data view's exemplar that most of its tests set.
    static constexpr uint32 kPropRamp = 0x4A0B47E4;
    static constexpr uint32 kPropSource = 0x4A0B47E5;
    static constexpr uint32 kPropValueRange = 0x4A0B47EC;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        // The fixture's own reference on a member object, so that balanced AddRef and Release
        // calls elsewhere do not bring its count to zero.
        mResources.AddRef();
        WL::spMS2 = &mServer2;
        WL::spRM = &mResources;
        WL::spView3D = &mView;
        WL::spLandValueSim = &mLandValues;
        mpParent = new cHBWinGen;
        for (uint32 id : {cVQMWinMapView::kMapFrameID, cVQMWinMapView::kSmallFrameID,
                          cVQMWinMapView::kLegendPanelID, cVQMWinMapView::kViewModePanelID,
                          cVQMWinMapView::kBaseViewShownID, cVQMWinMapView::kPushedViewShownID})
            Add(new cHBWinGen, id);
        for (uint32 row = 0; row < cVQMWinMapView::kLegendRows; ++row)
        {
            Add(new cHBWinText, cVQMWinMapView::kLegendTextID + row)->SetArea(0, 0, 80, 20);
            Add(new cHBWinFlatRect, cVQMWinMapView::kLegendSwatchID + row)->SetArea(0, 0, 10, 10);
        }
        Add(new cHBWinText, cVQMWinMapView::kLegendTitleID);
        mpMiniMap = new cRecordingMiniMap;
        Add(mpMiniMap, cVQMWinMapView::kMiniMapID)->SetArea(0, 0, 64, 64);
        mpMapView = new cVQMWinMapView;
        // The clock reads mNow at each call, so a test moves time by assigning mNow. The text
        // height below works the same way through mTextHeight.
        mpMapView->SetClock([this] { return mNow; });
        mpMapView->SetTextMeasure([this](const cIHBString&, int32) { return mTextHeight; });
        Add(mpMapView, cVQMWinMapView::kOwnWindowID);
        // A failure here leaves SetUp at once, without the message and the grid below.
        ASSERT_TRUE(mpMapView->Init());
        Deliver(0x26D31EC1);
        // Until this line GetTotalLandValueMap answers null, so Init and the message above run
        // without a land value grid.
        mLandValues.mpGrid = &mGrid;
    }
    void TearDown() override
    {
        // The panel goes first, while its parent and the WL globals are still there. The globals
        // are cleared after that because they point at members of this fixture.
        mpMapView->Shutdown();
        mpParent->Shutdown();
        mpParent = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spView3D = nullptr;
        WL::spRM = nullptr;
        WL::spMS2 = nullptr;
        mServer2.mPosted.clear();
        ControlTestBed::TearDown();
    }

    cIHBWin* Add(cIHBWin* window, uint32 id)
    {
        window->SetID(id);
        mpParent->ChildAdd(window);
        return window;
    }
    cIHBWin* Window(uint32 id) { return mpParent->GetChildWindowFromIDRecursive(id); }

    // Calls the panel directly, without the message server, so its effects are there when Deliver
    // returns.
    void Deliver(uint32 type, void* first = nullptr, void* second = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(first);
        message->SetVoid2(second);
        mpMapView->DoMessage(static_cast<cIHBMessage2*>(static_cast<cJXMessage2Standard*>(message)));
    }

    // Data view n's exemplar, with a few properties set by the test.
    cKZPropertyHolder& Exemplar(uint32 view)
    {
        // View n has the instance ID kExemplarBase + n. A second call for the same view replaces
        // its exemplar, which ends the life of the properties returned by the first call.
        const cHBPersistResourceKey key{cIKZResExemplar::kType, cVQMDataViewDefinition::kExemplarGroup,
                                        cVQMDataViewDefinition::kExemplarBase + view};
        auto& exemplar = mExemplars[view];
        exemplar = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = exemplar.get();
        return exemplar->mProperties;
    }
    uint32 CurrentView() const
    {
        // Undoes the sum made in Exemplar: kExemplarBase + 3 gives 3. Instance 0 is passed on as 0
        // instead of wrapping around below the base.
        const uint32 instance = mpMapView->GetCurrentView();
        return instance == 0 ? 0 : instance - cVQMDataViewDefinition::kExemplarBase;
    }

    cFakeMessageServer2 mServer2;
    cRecordingResourceManager mResources;
    cDataViewCityView mView;
    cLandValues mLandValues;
    cJXAutoRefCount<cHBWinGen> mpParent;
    // Plain pointers without a reference of their own, for use between SetUp and TearDown.
    cRecordingMiniMap* mpMiniMap = nullptr;
    cVQMWinMapView* mpMapView = nullptr;
    cByteGrid mGrid{16};
    std::map<uint32, std::unique_ptr<cFakeExemplar>> mExemplars;
    uint32 mNow = 1000;
    int32 mTextHeight = 0;
};

// The map panel's data views in the generated data folder, as the data view
// manager reads them and paints the simulators' grids with them.
#include "Platform/StarterData/Interface/GameDataDataViews.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQM000App/DataViews/cVQMWinMapView.h"
#include "VQM000App/tests/DataViews/DataViewWorld.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using namespace GameDataFolder;

// Press puts this number in the command message ahead of the view's button ID, so it has to match
// what the map view answers to; with another number the button ID would not select a view.
constexpr uint32 kMapPanelCommand = 0x287259F6;
constexpr uint32 kMapCityReady = 0x26D31EC1;
// Cells along one side of each grid. SetUp sizes the mini map from it at 16 pixels a cell, so 4
// cells give a map of 64 by 64 pixels.
constexpr int32 kPaintedGridSide = 4;

// Every simulator a starter view paints from, each handing out the one grid
// of its element type that the test fills.
struct sPaintedGrids
{
    // Bytes serve power, water, crime, police, fire, land value and traffic, shorts serve
    // pollution, and floats serve education and health. A simulator hands out one member and
    // leaves the other two unused.
    cValueGrid<uint8> bytes{kPaintedGridSide};
    cValueGrid<int16> shorts{kPaintedGridSide};
    cValueGrid<float> floats{kPaintedGridSide};

    // Gives every cell of all three grids the same value, so a case need not know which element
    // type its view reads, and the colour at the sampled pixel does not depend on which cell lies
    // under it.
    void Fill(double value)
    {
        std::fill(bytes.mValues.begin(), bytes.mValues.end(), uint8(value));
        std::fill(shorts.mValues.begin(), shorts.mValues.end(), int16(value));
        std::fill(floats.mValues.begin(), floats.mValues.end(), float(value));
    }
};

// The air, water and garbage grids, each its own.
class cPaintedPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    // The parameter is a reference to an array of exactly three, so an array of another length
    // does not compile. The grids stay the fixture's and must outlive this object.
    explicit cPaintedPollution(sPaintedGrids (&grids)[3]) : mGrids(grids) {}
    cIVQMSimGrid<int16>* GetPollutionGrid(uint32 kind) override
    {
        // The kind is the index: 0 is air, 1 is water and 2 is garbage, the order of
        // mPollutionGrids. A kind of 3 or more gets null instead of a read past the array.
        return kind < 3 ? &mGrids[kind].shorts : nullptr;
    }
    sPaintedGrids (&mGrids)[3];
};

// Adds only an Init and a Shutdown that report success without doing anything. The grid does not
// come from here: SetUp points the inherited mpWateredGrid at mWaterGrids.
class cPaintedPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
};

class cPaintedCrime : public cUncounted<cNullVQMCrimeSimulator>
{
public:
    explicit cPaintedCrime(sPaintedGrids& grids) : mGrids(grids) {}
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return &mGrids.bytes; }
    sPaintedGrids& mGrids;
};

class cPaintedPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    explicit cPaintedPolice(sPaintedGrids& grids) : mGrids(grids) {}
    // The method is const yet hands out a grid that can be changed: mGrids is a reference, and a
    // const object does not make what its references name const.
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return &mGrids.bytes; }
    sPaintedGrids& mGrids;
};

// Education and health, each its own.
class cPaintedResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    cPaintedResidents(sPaintedGrids& education, sPaintedGrids& health)
        : mEducation(education), mHealth(health)
    {
    }
    // The grid comes back through the reference parameter. The two float pointers are ignored, so
    // a caller that passes them finds its own values unchanged.
    void GetAverageEQGrid(cIVQMSimGrid<float>*& grid, float*, float*) override { grid = &mEducation.floats; }
    void GetAverageHQGrid(cIVQMSimGrid<float>*& grid, float*, float*) override { grid = &mHealth.floats; }
    sPaintedGrids& mEducation;
    sPaintedGrids& mHealth;
};

class cPaintedTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    explicit cPaintedTraffic(sPaintedGrids& grids) : mGrids(grids) {}
    cIVQMSimGrid<uint8>* GetCongestionMap() override { return &mGrids.bytes; }
    sPaintedGrids& mGrids;
};

// The packages open as the game reads them, with the data view manager in a
// map panel of its mini map and the traffic panel's congestion button, and
// the simulators above.
class GameDataDataViews : public ::testing::Test
{
protected:
    // Builds the world from the bottom up: package, services, exemplars and text factory, then the
    // WL pointers, then the windows. An ASSERT that fails here leaves SetUp at once and skips the
    // test body, but TearDown still runs, which is why it checks its window pointers for null.
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen()) << mData.Failure();
        // The list's type is spelled out because the four holders have different types, and only
        // the conversion to cIHBSystemService* gives them a common one. They start in the order
        // listed.
        for (cIHBSystemService* service :
             std::initializer_list<cIHBSystemService*>{mMessages, mGraphics, mWindows, mControls})
            ASSERT_TRUE(mData.Start(service));
        ASSERT_TRUE(mData.ReadExemplars());
        ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
            cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
            cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
        WL::spRM = mData.Manager();
        WL::spMS2 = &mServer;
        // These four simulators take their grid as a pointer field. The others were bound to their
        // grids when the fixture was constructed.
        mPower.mpPoweredGrid = &mPowerGrids.bytes;
        mPlumbing.mpWateredGrid = &mWaterGrids.bytes;
        mFire.mpProtectionGrid = &mFireGrids.bytes;
        mLandValues.mpGrid = &mLandGrids.bytes;
        // The WL pointers are globals and these are plain addresses of the fixture's members, so
        // each one set here has to be cleared in TearDown before the fixture is destroyed.
        WL::spPowerSim = &mPower;
        WL::spPlumbingSim = &mPlumbing;
        WL::spPollutionSim = &mPollution;
        WL::spCrimeSim = &mCrime;
        WL::spPoliceSim = &mPolice;
        WL::spFireProtectionSim = &mFire;
        WL::spResidentialSim = &mResidents;
        WL::spLandValueSim = &mLandValues;
        WL::spTrafficSim = &mTraffic;

        mpParent = new cHBWinGen;
        mpMiniMap = new cRecordingMiniMap;
        Add(mpMiniMap, cVQMWinMapView::kMiniMapID)
            ->SetArea(0, 0, 16 * kPaintedGridSide, 16 * kPaintedGridSide);
        Add(new cHBWinBtn, kCongestionButton);
        mpMapView = new cVQMWinMapView;
        // Every text measures 0 wide, so the panel can be laid out without a real font.
        mpMapView->SetTextMeasure([](const cIHBString&, int32) { return 0; });
        Add(mpMapView, cVQMWinMapView::kOwnWindowID);
        // The map view already has its ID and its parent, with the mini map and the button beside
        // it, when Init runs. The city message follows Init, and the window is shown last.
        ASSERT_TRUE(mpMapView->Init());
        cJXAutoRefCount<cJXMessage2Standard> cityReady(new cJXMessage2Standard());
        cityReady->SetType(kMapCityReady);
        // The inner cast takes the raw pointer out of the counting holder; the outer one turns it
        // into the interface that DoMessage accepts.
        mpMapView->DoMessage(static_cast<cIHBMessage2*>(static_cast<cJXMessage2Standard*>(cityReady)));
        mpMapView->ShowWindow();
    }
    // The windows shut down first, while the WL pointers still name living simulators. The
    // pointers are cleared afterwards, so that nothing of this fixture is left in them for the
    // next test.
    void TearDown() override
    {
        if (mpMapView)
            mpMapView->Shutdown();
        if (mpParent)
            mpParent->Shutdown();
        mpParent = nullptr;
        WL::spPowerSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spCrimeSim = nullptr;
        WL::spPoliceSim = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }

    // Sets the ID before the window joins the parent, so it is never a child without its ID.
    // Returns the window so that a caller can go on with it, as SetUp does to set the mini map's
    // area.
    cIHBWin* Add(cIHBWin* window, uint32 id)
    {
        window->SetID(id);
        mpParent->ChildAdd(window);
        return window;
    }

    // The player presses the view's button in the map panel.
    void Press(const sDataView& view)
    {
        // The command goes straight to the map view, so no button window is clicked and none has
        // to exist for the view.
        cHBMessage command{cHBMessage::Command, kMapPanelCommand, view.button.id, 0};
        mpMapView->DoMessage(command);
    }
    // Turns the exemplar instance the map view reports back into a view number such as kPowerView:
    // an instance of kExemplarBase + 5 gives 5. Zero, for no view, is returned as it is, since
    // subtracting the base from it would wrap to a huge number.
    uint32 ShownView() const
    {
        const uint32 instance = mpMapView->GetCurrentView();
        return instance == 0 ? 0 : instance - cVQMDataViewDefinition::kExemplarBase;
    }
    // With no overlay the result is a marker that fails both kinds of check. It is not 0, so it
    // cannot pass for an unpainted pixel. Nor can it pass for a legend colour: at its alpha of
    // 0xDE (222) a premultiplied channel reaches at most (222 * 255 + 128) >> 8 = 221, and its
    // blue is 0xEF (239).
    uint32 OverlayPixel() const
    {
        return mpMiniMap->mpOverlay ? mpMiniMap->mpOverlay->GetPixel(8, 8) : 0xDEADBEEF;
    }

    // Each simulator's own grids.
    sPaintedGrids mPowerGrids, mWaterGrids, mCrimeGrids, mPoliceGrids, mFireGrids, mEducationGrids,
        mHealthGrids, mLandGrids, mTrafficGrids;
    // Air, water, garbage.
    sPaintedGrids mPollutionGrids[3];
    // Members are constructed in the order declared and destroyed in reverse. The grids stand
    // before the simulators that hold references to them, and the package before the services it
    // starts, so what is used outlives its user.
    ManualTimers mTimers;
    cWrittenDataPackage mData{"-data-views",
                              std::vector<const char*>{"UserInterface.dat", "English/Texts.dat"}};
    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cOpaqueRGBGraphics> mGraphics{new cOpaqueRGBGraphics};
    cJXAutoRefCount<cBedWinMgr> mWindows{new cBedWinMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cFakeMessageServer2 mServer;
    cUncounted<cNullVQMPowerSimulator> mPower;
    cPaintedPlumbing mPlumbing;
    cUncounted<cNullVQMFireProtectionSimulator> mFire;
    // The kind that a pollution view asks for picks the element of this array, so its order must
    // not change.
    cPaintedPollution mPollution{mPollutionGrids};
    cPaintedCrime mCrime{mCrimeGrids};
    cPaintedPolice mPolice{mPoliceGrids};
    cPaintedResidents mResidents{mEducationGrids, mHealthGrids};
    cPaintedTraffic mTraffic{mTrafficGrids};
    cLandValues mLandValues;
    cJXAutoRefCount<cHBWinGen> mpParent;
    // Plain pointers, used to reach the two windows after Add has made them children of mpParent.
    // The fixture deletes neither.
    cRecordingMiniMap* mpMiniMap = nullptr;
    cVQMWinMapView* mpMapView = nullptr;
};

// Copies by pointer and length. A text without data gives an empty string, because a std::string
// must not be built from a null pointer.
std::string LegendWords(uint32 instance)
{
    cJXString text;
    VQMLoadString(text, 0x6A231EAA, instance, nullptr);
    return text.Data() ? std::string(text.Data(), text.Strlen()) : std::string();
}

// The legend's colour at the pixel's own alpha, premultiplied as the overlay
// holds its colours.
uint32 PremultipliedLegendColour(uint32 pixel, uint32 rgb)
{
    // The alpha is taken from the pixel itself, so comparing with the result checks the colour
    // only; the caller checks the alpha separately.
    const uint32 alpha = pixel >> 24;
    // Adding 128 rounds to the nearest before the division by 256. A channel of 255 at alpha 128
    // gives (32640 + 128) >> 8 = 128, and at alpha 255 it gives 254, not 255. No result exceeds a
    // byte, so the channels cannot spill into each other when they are joined.
    auto channel = [alpha, rgb](int shift) { return (alpha * (rgb >> shift & 0xFF) + 128) >> 8; };
    return alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}
} // namespace

TEST_F(GameDataDataViews, EveryViewReadsBackWithItsRampItsLegendAndItsWords)
{
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GE(DataViews().size(), 13u);
    for (const sDataView& view : DataViews())
    {
        SCOPED_TRACE(view.title);
        cJXAutoRefCount<cIKZResExemplar> exemplar;
        ASSERT_TRUE(WL::spRM->GetResource({cIKZResExemplar::kType, cVQMDataViewDefinition::kExemplarGroup,
                                           cVQMDataViewDefinition::InstanceOf(view.view)},
                                          cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr));
        const cVQMDataViewDefinition read = cVQMDataViewDefinition::Read(exemplar->AsIKZPropertyHolder());
        EXPECT_EQ(read.source, view.painting.source);
        EXPECT_EQ(read.ramp, std::vector<uint32>(view.painting.ramp.begin(), view.painting.ramp.end()));
        // A view that leaves its range at 0 is expected to read back with the default range, not
        // with 0.
        EXPECT_EQ(read.valueRange, view.painting.valueRange ? view.painting.valueRange
                                                            : cVQMDataViewDefinition::kDefaultValueRange);
        EXPECT_EQ(read.highlightKind, view.highlights.kind);
        EXPECT_EQ(read.footprintColor, view.highlights.footprintARGB);
        EXPECT_EQ(read.ringColor, view.highlights.ringARGB);
        EXPECT_EQ(read.miniMapZones, view.miniMapZones);
        EXPECT_EQ(LegendWords(read.legendTitle), view.title);
        // The sizes are asserted, not just expected, because the loop below indexes both lists by
        // the view's own row count.
        ASSERT_EQ(read.legendColors.size(), view.legend.size());
        ASSERT_EQ(read.legendTexts.size(), view.legend.size());
        for (size_t row = 0; row < view.legend.size(); ++row)
        {
            EXPECT_EQ(read.legendColors[row], view.legend[row].rgb);
            EXPECT_EQ(LegendWords(read.legendTexts[row]), view.legend[row].text);
            // A swatch shows a colour the map paints.
            bool painted = view.painting.ramp.empty();
            // The colours are the odd entries of the ramp, so six entries are checked at 1, 3 and
            // 5. A stop counts only if its alpha is not 0, and the alpha is then masked off:
            // 0x80FF8000 matches a swatch of 0xFF8000. A view with an empty ramp passes, having no
            // colours to compare.
            for (size_t stop = 1; stop < view.painting.ramp.size(); stop += 2)
                painted = painted || (view.painting.ramp[stop] >> 24 != 0 &&
                                      (view.painting.ramp[stop] & 0xFFFFFF) == view.legend[row].rgb);
            EXPECT_TRUE(painted) << view.legend[row].text;
        }
    }
}

// Each view's button shows it, and a grid of a known value paints the colour
// of its legend row there, or nothing.
TEST_F(GameDataDataViews, EachButtonShowsItsViewPaintedInItsLegendsColours)
{
    // The grids each view paints from.
    sPaintedGrids* const power = &mPowerGrids;
    sPaintedGrids* const water = &mWaterGrids;
    // The three pollution indexes follow the kinds that GetPollutionGrid takes.
    sPaintedGrids* const air = &mPollutionGrids[0];
    sPaintedGrids* const dirt = &mPollutionGrids[1];
    sPaintedGrids* const garbage = &mPollutionGrids[2];
    sPaintedGrids* const crime = &mCrimeGrids;
    sPaintedGrids* const police = &mPoliceGrids;
    sPaintedGrids* const fire = &mFireGrids;
    sPaintedGrids* const education = &mEducationGrids;
    sPaintedGrids* const health = &mHealthGrids;
    sPaintedGrids* const land = &mLandGrids;
    sPaintedGrids* const traffic = &mTrafficGrids;
    // Every grid that the loop refills for each case. A simulator added to the fixture belongs
    // here too, or its grid keeps its first contents and a view that paints from it by mistake may
    // go unnoticed.
    sPaintedGrids* const all[] = {power,  water, air,       dirt,   garbage, crime,
                                  police, fire,  education, health, land,    traffic};
    // The rows of one view stand together, so its button is needed at most once. In the landfill
    // row, -32768 + 500 is -32268, which an int16 holds as 0x81F4: the sign bit with 500 below it.
    const struct
    {
        uint32 view;
        sPaintedGrids* grids;
        double value;
        const char* row; // null: nothing painted
    } cases[] = {
        {kPowerView, power, 0, nullptr},
        {kPowerView, power, 1, "No power"},
        {kPowerView, power, 2, "Powered"},
        {kWaterView, water, 0, nullptr},
        {kWaterView, water, 1, "Water"},
        {kWaterView, water, 2, "No water"},
        {kWaterView, water, 8, "Dry pipe"},
        {kWaterView, water, 11, "Water"},
        {kGarbageView, garbage, 0, nullptr},
        {kGarbageView, garbage, 27000, "Heaps"},
        // A landfill's cell carries its flag in the sign bit.
        {kGarbageView, garbage, -32768 + 500, nullptr},
        {kCongestionView, traffic, 0, nullptr},
        {kCongestionView, traffic, 1, "Flowing"},
        {kCongestionView, traffic, 64, "Busy"},
        {kCongestionView, traffic, 255, "Jammed"},
        {kAirPollutionView, air, 0, nullptr},
        {kAirPollutionView, air, 27000, "Heavy smog"},
        {kWaterPollutionView, dirt, 0, nullptr},
        {kWaterPollutionView, dirt, 32000, "Foul"},
        {kLandValueView, land, 1, "Cheap land"},
        {kLandValueView, land, 100, "Middling"},
        {kLandValueView, land, 200, "Dear land"},
        {kCrimeView, crime, 0, nullptr},
        {kCrimeView, crime, 48, "Some crime"},
        {kCrimeView, crime, 255, "Much crime"},
        {kPoliceView, police, 0, nullptr},
        {kPoliceView, police, 1, "Some cover"},
        {kPoliceView, police, 255, "Full cover"},
        {kFireView, fire, 0, nullptr},
        {kFireView, fire, 255, "Full cover"},
        {kEducationView, education, 0, nullptr},
        {kEducationView, education, 1, "Low"},
        {kEducationView, education, 100, "Middling"},
        {kEducationView, education, 200, "High"},
        {kHealthView, health, 200, "High"},
    };
    for (const auto& c : cases)
    {
        const sDataView* view = FindDataView(c.view);
        // Ends the test before the trace below reads the title through the pointer.
        ASSERT_NE(view, nullptr) << c.view;
        SCOPED_TRACE(std::string(view->title) + " at " + std::to_string(c.value));
        // Every other simulator's grids hold a value that paints, so that a
        // view painting the wrong grid shows.
        for (sPaintedGrids* grids : all)
            grids->Fill(grids == c.grids ? c.value : 200);
        // From a view's second row on, the view is already showing, so Update repaints it from the
        // refilled grids; only a change of view presses a button.
        if (ShownView() == c.view)
            mpMapView->Update();
        else
            Press(*view);
        ASSERT_EQ(ShownView(), c.view);
        const uint32 pixel = OverlayPixel();
        if (!c.row)
        {
            // The whole pixel must be 0, colour as well as alpha. The overlay itself must still
            // exist, since OverlayPixel's marker for none is not 0.
            EXPECT_EQ(pixel, 0u);
            continue;
        }
        const auto row = std::find_if(view->legend.begin(), view->legend.end(),
                                      [&c](const sLegendRow& r) { return std::string(r.text) == c.row; });
        // The row is dereferenced below, so words that are missing from the legend have to end the
        // test here.
        ASSERT_NE(row, view->legend.end()) << c.row;
        // The colour check means little on a faint pixel: at alpha 0 every legend colour
        // premultiplies to 0, and a clear pixel would match any row.
        EXPECT_GT(pixel >> 24, 0x40u);
        EXPECT_EQ(pixel, PremultipliedLegendColour(pixel, row->rgb)) << std::hex << pixel;
    }
}

// This view is drawn by the mini map's own zone flag, not by an overlay. Switching to the power
// view afterwards shows that the flag is taken back and does not stay on under another view.
TEST_F(GameDataDataViews, TheZonesViewShowsTheMiniMapsZonesWithoutAnOverlay)
{
    Press(*FindDataView(kZonesView));
    EXPECT_EQ(ShownView(), kZonesView);
    EXPECT_EQ(mpMiniMap->mpOverlay, nullptr);
    EXPECT_TRUE(mpMiniMap->mFlags & cIVQMWinMiniMap::kFlagZones);
    Press(*FindDataView(kPowerView));
    EXPECT_FALSE(mpMiniMap->mFlags & cIVQMWinMiniMap::kFlagZones);
}

/*
 * Checks the call-out box that names a resident above its home: where it points, what it says and
 * when it stays hidden. The fixture installs a projection with simple arithmetic, a text table and
 * a box that records what it is given, then places the home's bounds in the world. Each test sets
 * the resident's state or the text, calls ShowResidence and reads the box back.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/tests/TestCalloutBox.h"

namespace
{
constexpr uint32 kResidenceText = 0xEA4018D3;
constexpr uint32 kCalloutFontStyle = 0xA85F1A83;

// A view that looks straight down the z axis from above: screen x is the
// world's x plus its z, screen y falls as the world rises.
class cTiltedView : public cNullVQMViewUtilities
{
public:
    void ProjectPointToViewportCoordinates(float* xyz) const override
    {
        const float x = xyz[0] + xyz[2];
        // Height counts double, so it shows plainly in y: a corner 30 high lands at 500 - 60 =
        // 440, one 50 high at 400.
        const float y = 500.0f - xyz[1] * 2.0f;
        xyz[0] = x;
        xyz[1] = y;
    }
};

// A home whose occupant has a box a test sets.
class cBoxedHome : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    cUncounted<cFakeOccupant> mOccupant;
};

// The lambda that hands out the box captures nothing, so it reaches the current fixture's box
// through this pointer, set in SetUp and cleared in TearDown.
cQueryTestCalloutBox* sBox = nullptr;
} // namespace

// A resident at home under a view whose projection the test knows, with
// call-out boxes the test records.
class ResidenceCallout : public ResidentWorld
{
protected:
    void SetUp() override
    {
        ResidentWorld::SetUp();
        sBox = &mBox;
        // Hidden first, so a box found visible later was shown by the call under test.
        mBox.AsIHBWin()->HideWindow();
        VQMWinCalloutBoxes::Set([]() -> cIVQMWinCalloutBox* { return sBox; });
        WL::spViewUtilities = &mView;
        WL::spRM = mTexts;
        StartSystem();
        const float low[3] = {100.0f, 0.0f, 20.0f};
        const float high[3] = {116.0f, 30.0f, 36.0f};
        std::copy(low, low + 3, mHome.mOccupant.mMin);
        std::copy(high, high + 3, mHome.mOccupant.mMax);
    }
    void TearDown() override
    {
        // The base is torn down while the view, texts and box can still be reached; the pointers
        // are cleared after it.
        ResidentWorld::TearDown();
        VQMWinCalloutBoxes::Set(nullptr);
        WL::spViewUtilities = nullptr;
        WL::spRM = nullptr;
        sBox = nullptr;
    }
    cTestResident* AtHome()
    {
        cTestResident* resident = Make();
        resident->Fields().state = cIVQMMyZell::kAtHome;
        resident->Fields().residence = &mHome;
        return resident;
    }
    void Text(const char* text)
    {
        mTexts->mTexts[{kVQMTextResourceType, cVQMMyZell::kTextGroup, kResidenceText}] = text;
    }

    cQueryTestCalloutBox mBox;
    cTiltedView mView;
    cBoxedHome mHome;
    cJXAutoRefCount<cRecordingResourceManager> mTexts{new cRecordingResourceManager};
};

TEST_F(ResidenceCallout, PointsFiveAboveTheTopOfTheHomesBoxAtItsMiddle)
{
    Text("%s lives here");
    cTestResident* resident = AtHome();
    resident->ShowResidence();
    EXPECT_TRUE(mBox.IsVisible());
    EXPECT_EQ(mBox.mTextStyle, kCalloutFontStyle);
    // The corners land at (120, 500) and (152, 440).
    EXPECT_EQ(mBox.mPoint, (std::pair<int, int>{136, 435}));
    EXPECT_EQ(mBox.mText, "Ann lives here");

    // Only the far corner moves, now landing at (176, 400). The middle becomes (120 + 176) / 2 =
    // 148 and the point 400 - 5 = 395.
    const float raised[3] = {116.0f, 50.0f, 60.0f};
    std::copy(raised, raised + 3, mHome.mOccupant.mMax);
    resident->UpdateResidence();
    EXPECT_EQ(mBox.mPoint, (std::pair<int, int>{148, 395})) << "the view moved";

    resident->HideResidence();
    EXPECT_FALSE(mBox.IsVisible());
}

TEST_F(ResidenceCallout, ATextAskingForMoreThanTheNameTwiceGetsNothingElse)
{
    // The name fills the first two %s and the third comes out empty, while %d and %n stay as
    // written and %% becomes one percent sign.
    Text("%s, %s, %s %d %n%%");
    cTestResident* resident = AtHome();
    resident->ShowResidence();
    EXPECT_EQ(mBox.mText, "Ann, Ann,  %d %n%");
}

TEST_F(ResidenceCallout, AResidentWithoutAHomeShowsNothing)
{
    cTestResident* resident = AtHome();
    resident->Fields().residence = nullptr;
    resident->ShowResidence();
    EXPECT_FALSE(mBox.IsVisible());
    EXPECT_EQ(mBox.mPoint, (std::pair<int, int>{0, 0}));
    resident->Fields().residence = &mHome;
    // With the home given back, the state alone has to keep the box hidden.
    resident->Fields().state = cIVQMMyZell::kNotInCity;
    resident->ShowResidence();
    EXPECT_FALSE(mBox.IsVisible());
}

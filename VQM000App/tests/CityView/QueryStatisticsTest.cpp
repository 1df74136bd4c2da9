/*
 * Checks what the query dialogs' statistics show in their controls and what sliders and buttons
 * write back. A cStatsCity holds one lot and a set of simulators with settable answers and hooks
 * them into the WL globals, and the fixture's Fresh pairs it with a new building. Fill builds a
 * dialog around one statistic's control and runs that statistic through SetOrGetControlValue; Text
 * and Meter read the outcome, and Refill repeats the call in either direction. A test therefore
 * sets its answers after Fresh and before the fill.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/tests/CityView/QueryDialogWorld.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMMyZellAgentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{
using cQuery = cVQMViewInputControlQuery;

// A lot on the single cell (2, 3), the same cell where cStatsCity places its centre and Fresh adds
// the building. The capacity is the same for each wealth type, and SetHistorical stores its flag
// so that a test can see what the toggle button wrote.
class cStatsLot : public cQueryTipsLot
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    uint16 GetCapacity(WealthType) const override { return mCapacity; }
    VQMPercentage GetOccupancy() override { return mOccupancy; }
    bool IsHistorical() const override { return mbHistorical; }
    void SetHistorical(bool historical) override { mbHistorical = historical; }

    VQMRect<int> mCells{2, 3, 2, 3};
    uint16 mCapacity = 0;
    VQMPercentage mOccupancy{0.0f};
    bool mbHistorical = false;
};

// One lot under every cell.
class cStatsLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int, int, bool) override { return mpLot; }
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
    // Null until cStatsCity's constructor links it to the lot beside it; the lot is not owned
    // here.
    cIVQMLot* mpLot = nullptr;
};

class cStatsPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    int32 GetJailCapacity(cIVQMOccupant*) override { return mCapacity; }
    float GetJailedPercentage() override { return mJailed; }
    int32 mCapacity = 0;
    float mJailed = 0.0f;
};

class cStatsPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    bool GetCurrentOccupantEfficiency(cIVQMOccupant*, VQMPercentage& efficiency) override
    {
        efficiency = mEfficiency;
        return true;
    }
    bool GetIncineratorUsedCapacity(cIVQMOccupant*, uint32& used) override
    {
        used = mUsed;
        return true;
    }
    bool GetIncineratorCurrentCapacity(cIVQMOccupant*, uint32& capacity) override
    {
        capacity = mCapacity;
        return true;
    }
    float GetGarbageScalingFactor() override { return mScale; }
    VQMPercentage mEfficiency{0.0f};
    uint32 mUsed = 0;
    uint32 mCapacity = 0;
    float mScale = 1.0f;
};

// Output and use start at zero, so a case that sets nothing makes the statistics face a division
// by zero; they are expected to show 0% and a cost of 0.00.
class cStatsPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    bool GetOccupantPowerProduced(cIVQMOccupant*, uint32& output, uint32& used) override
    {
        output = mOutput;
        used = mUsed;
        return true;
    }
    bool GetMonthlyPowerGenerationCost(cIVQMOccupant*, int64& cost) override
    {
        ++mCostAsked;
        cost = mCost;
        return true;
    }
    bool GetPowerPlantFundingPercentage(cIVQMOccupant*, VQMPercentage& funding) override
    {
        funding = mFunding;
        return true;
    }
    // Stores into the field that the getter reads, so a test can look at mFunding to see what the
    // slider wrote.
    bool SetPowerPlantFundingPercentage(cIVQMOccupant*, const VQMPercentage& funding) override
    {
        mFunding = funding;
        return true;
    }
    uint32 mOutput = 0;
    uint32 mUsed = 0;
    int64 mCost = 0;
    int mCostAsked = 0;
    VQMPercentage mFunding{1.0f};
};

class cStatsPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Each out pointer may be null and is then skipped, so a statistic can ask for just the
    // figures it needs. With mbProducer false the call returns before it writes, which leaves the
    // caller's variables as they were. By default an upkeep of 300 over the current 200 units
    // makes 1.50 per unit; dividing by the 400 in mMost would give 0.75.
    bool GetWaterProducerInfo(cIVQMOccupant*, uint32* current, uint32* most, VQMPercentage* efficiency,
                              bool* pump, uint32* used) override
    {
        if (!mbProducer)
            return false;
        if (current)
            *current = mCurrent;
        if (most)
            *most = mMost;
        if (efficiency)
            *efficiency = VQMPercentage(0.25f);
        if (pump)
            *pump = true;
        if (used)
            *used = mUsed;
        return true;
    }
    bool GetOccupantMonthlyUpkeepCost(cIVQMOccupant*, int64& cost) override
    {
        cost = 300;
        return true;
    }
    bool mbProducer = true;
    uint32 mCurrent = 200;
    uint32 mMost = 400;
    uint32 mUsed = 50;
};

// Two separate readings: mAura picks the mayor text under 0x1058, while mMayor feeds the goofy
// stat under 0x106B.
class cStatsAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    int32 GetAuraValue(int, int) override { return mAura; }
    int32 GetMayorRating() override { return mMayor; }
    int32 mAura = 0;
    int32 mMayor = 0;
};

// A school or hospital answering its query record when asked to.
class cStatsResidents : public cQueryTestResidents
{
public:
    bool GetSchoolQueryData(cIVQMOccupant*, tQueryData& data) override { return Answer(data); }
    bool GetHospitalQueryData(cIVQMOccupant*, tQueryData& data) override { return Answer(data); }
    void EstimateCurrentOccupantCapacity(cIVQMOccupant*, uint32& capacity, uint32& staff) override
    {
        capacity = 120;
        staff = 6;
    }
    // Logs the write and leaves mData alone, so a later fill still reads the record as the test
    // set it.
    void SetOccupantFundingPercentages(cIVQMOccupant*, const VQMPercentage& staff,
                                       const VQMPercentage& vehicle, bool education) override
    {
        mWritten.push_back({staff.GetFraction(), vehicle.GetFraction(), education});
    }
    // Copies the record out even when it then reports failure. A statistic that overlooked the
    // return value would show figures from mData, where the cases without a record expect nothing.
    bool Answer(tQueryData& data)
    {
        data = mData;
        return mbAnswers;
    }
    struct Written
    {
        float staff;
        float vehicle;
        bool education;
    };
    tQueryData mData;
    bool mbAnswers = true;
    std::vector<Written> mWritten;
};

// Lower-case hex without a prefix or leading zeros: 0x0A5FE260 becomes "a5fe260", which is why
// some expected captions have seven digits.
std::string Hex(uint32 value)
{
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// The simulators, the lot and the texts a statistic reads, made anew for
// each case.
struct cStatsCity
{
    // The globals have one slot each and the destructor sets them to null whoever filled them
    // last, so two cities must not overlap in time.
    cStatsCity()
    {
        mLots.mpLot = &mLot;
        mLot.PlaceAt(2, 3);
        WL::spLotManager = &mLots;
        WL::spPoliceSim = &mPolice;
        WL::spPollutionSim = &mPollution;
        WL::spPowerSim = &mPower;
        WL::spPlumbingSim = &mPlumbing;
        WL::spAuraSim = &mAura;
        WL::spResidentialSim = &mResidents;
        WL::spBuildingDevelopmentSim = &mDevelopment;
        WL::spRM = &mResources;
        // Each text is its own instance number, so a caption tells which resource the statistic
        // picked.
        for (uint32 instance : {0x4A5FE266u, 0x0A5FE260u, 0xAA5FE249u, 0xAA71FAE3u, 0x6A71FADCu, 0x0A71FAD3u,
                                0xCC06A5E1u, 0x0A5D4F43u})
            mResources.mTexts[{kVQMTextResourceType, VQMQueryStatistics::kTextGroup, instance}] =
                Hex(instance);
    }
    ~cStatsCity()
    {
        WL::spRM = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spAuraSim = nullptr;
        WL::spPlumbingSim = nullptr;
        WL::spPowerSim = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spPoliceSim = nullptr;
        WL::spLotManager = nullptr;
    }

    cStatsLot mLot;
    cStatsLots mLots;
    cStatsPolice mPolice;
    cStatsPollution mPollution;
    cStatsPower mPower;
    cStatsPlumbing mPlumbing;
    cStatsAura mAura;
    cStatsResidents mResidents;
    cQueryTipsDevelopment mDevelopment;
    cRecordingResourceManager mResources;
};

class QueryStatistics : public QueryDialogWorld
{
public:
    // The numbers are x, y pairs: {0, 10, 100, 110} runs from (0, 10) to (100, 110), so a rating
    // of 50 becomes 60. The curve goes onto the current building, so it has to be set after Fresh,
    // which swaps the building.
    void GoofyCurve(const std::vector<float>& numbers)
    {
        cKZPropertyHelp::SetPropertyValue(&mpBuilding->mPlace.mProperties, 0xAA60E745, numbers);
    }

protected:
    static constexpr uint32 kLayout = 0x5A000002;

    void SetUp() override
    {
        QueryDialogWorld::SetUp();
        Fresh();
    }
    void TearDown() override
    {
        mDialog = nullptr;
        mCity.reset();
        // Destroying the city left these two null, so they point at the base fixture's own objects
        // again before its TearDown runs.
        WL::spLotManager = &this->cQueryToolSetting::mLots;
        WL::spResidentialSim = &mResidents;
        QueryDialogWorld::TearDown();
    }
    // A new city and a new building on its lot.
    cStatsCity& Fresh()
    {
        mDialog = nullptr;
        // The old city has to go before the new one is made. With the assignment alone, the new
        // constructor would fill the globals first and the old destructor would then set them to
        // null.
        mCity.reset();
        mCity = std::make_unique<cStatsCity>();
        mpBuilding = &AddStation(2, 3);
        // The constructor has already set this; setting it again after AddStation makes sure that
        // lookups end at this city's one lot.
        WL::spLotManager = &mCity->mLots;
        return *mCity;
    }

    // A dialog of one control of the kind under the ID (a slider with its
    // money label), filled by the ID's statistic.
    cIHBWin* Fill(uint32 id, cQueryDialogLayouts::Kind kind)
    {
        // Replaces the whole layout, so no control of an earlier fill remains in it.
        mLayouts->mLayouts[kLayout] = {{id, kind}};
        // The label's ID follows from the slider's: slider 0x1018 has its label at 0x1118.
        if (kind == cQueryDialogLayouts::kSlider)
            mLayouts->mLayouts[kLayout].push_back(
                {id + cQuery::kMoneyLabelOffset, cQueryDialogLayouts::kText});
        cIHBWin* dialog = nullptr;
        mLayouts->CreateWindowFromScript({0, cQuery::kLayoutGroup, kLayout}, nullptr, 1, cIHBWin::kIID,
                                         reinterpret_cast<void**>(&dialog));
        // mDialog holds a reference of its own, so the one handed out by CreateWindowFromScript is
        // released afterwards; otherwise the window would outlive the test.
        mDialog = dialog;
        if (dialog)
            dialog->Release();
        // The result is dropped, so a statistic with nothing to show still leaves a dialog to look
        // at. Tests that care about the result call Refill themselves.
        Refill(id, true);
        return mDialog;
    }
    // With set true the statistic fills the control; with false the control's value is read and
    // written back to the simulator or the lot. It works on the dialog of the last Fill, so a
    // change made to the control in between is still there.
    bool Refill(uint32 id, bool set)
    {
        return cQuery::SetOrGetControlValue(mDialog, id, set, mpBuilding->AsOccupant());
    }
    std::string Text(uint32 id) { return Caption(Fill(id, cQueryDialogLayouts::kText), id); }
    // Returns −1 when the meter has no value to read, which no filled meter in these tests shows.
    float Meter(uint32 id)
    {
        float value = -1.0f;
        cQuery::GetFloatParam(Fill(id, cQueryDialogLayouts::kMeter)->GetChildWindowFromIDRecursive(id),
                              cQuery::kMeterParam, value);
        return value;
    }

    std::unique_ptr<cStatsCity> mCity;
    // The station added by the latest Fresh. A pointer kept from before that call is to a
    // different building.
    cQueryDialogBuilding* mpBuilding = nullptr;
    cJXAutoRefCount<cIHBWin> mDialog;
};

TEST_F(QueryStatistics, FiguresShowAsTheirRowsSay)
{
    struct Case
    {
        const char* what;
        // Runs once Fresh has returned, so it changes the new city and, through the fixture, the
        // new building.
        std::function<void(QueryStatistics&, cStatsCity&)> given;
        uint32 id;
        std::string shown;
    };
    // The money strings are split after the section sign because a hex escape takes in each hex
    // digit that follows; joined, \xA7 would swallow the next ones. Occupancy 0.5 of capacity 40
    // shows as 20/40, but the customers at 0.25 show as 25, not 10. The mayor cases lie on the
    // edges between the texts: the percentages in their names fit (aura + 128) / 255, which is
    // 85/255 at −43, 84/255 at −44 and 170/255 at 42. A served count of 0xFFFFFFFF counts as −1
    // and shows as 0.
    const Case cases[] = {
        {"jail cells", [](auto&, cStatsCity& t) { t.mPolice.mCapacity = 100, t.mPolice.mJailed = 0.8f; },
         0x100D, "80"},
        {"jail inmates", [](auto&, cStatsCity& t) { t.mPolice.mCapacity = 100, t.mPolice.mJailed = 0.9f; },
         0x100E, "90"},
        {"plant without output", [](auto&, cStatsCity&) {}, 0x1035, "0%"},
        {"cost per unit without output", [](auto&, cStatsCity&) {}, 0x1039,
         "\xC2\xA7"
         "0.00"},
        {"waste-to-energy as a plant",
         [](auto&, cStatsCity& t) { t.mPower.mOutput = 200, t.mPower.mUsed = 50; }, 0x102E, "25%"},
        {"incinerator load",
         [](auto&, cStatsCity& t) { t.mPollution.mUsed = 30, t.mPollution.mCapacity = 40; }, 0x102A, "75%"},
        {"trash burnt", [](auto&, cStatsCity& t) { t.mPollution.mUsed = 30, t.mPollution.mScale = 2.5f; },
         0x102B, "75"},
        {"water usage", [](auto&, cStatsCity&) {}, 0x103B, "25%"},
        {"water cost per unit", [](auto&, cStatsCity&) {}, 0x103F,
         "\xC2\xA7"
         "1.50"},
        {"pump flag", [](auto&, cStatsCity&) {}, 0x1040, "a5d4f43"},
        {"no producer", [](auto&, cStatsCity& t) { t.mPlumbing.mbProducer = false; }, 0x103D, ""},
        {"desks", [](auto&, cStatsCity&) {}, 0x101B, "120"},
        {"teachers", [](auto&, cStatsCity&) {}, 0x101A, "6"},
        {"doctors", [](auto&, cStatsCity&) {}, 0x1023, "6"},
        {"students", [](auto&, cStatsCity& t) { t.mResidents.mData.served = 340; }, 0x101C, "340"},
        {"patients of -1", [](auto&, cStatsCity& t) { t.mResidents.mData.served = 0xFFFFFFFF; }, 0x1025, "0"},
        {"no school record", [](auto&, cStatsCity& t) { t.mResidents.mbAnswers = false; }, 0x101C, ""},
        {"occupancy",
         [](auto&, cStatsCity& t)
         { t.mLot.mCapacity = 40, t.mLot.mOccupancy = VQMPercentage(0.5f), t.mLot.mBuildingType = 7; },
         0x1051, "20/40"},
        {"empty lot occupancy", [](auto&, cStatsCity& t) { t.mLot.mCapacity = 40; }, 0x1051, "0/40"},
        {"customers",
         [](auto&, cStatsCity& t)
         { t.mLot.mCapacity = 40, t.mLot.mOccupancy = VQMPercentage(0.25f), t.mLot.mBuildingType = 7; },
         0x105C, "25"},
        {"no capacity", [](auto&, cStatsCity&) {}, 0x1052, ""},
        {"mayor 33.3 %", [](auto&, cStatsCity& t) { t.mAura.mAura = -43; }, 0x1058, "a5fe260"},
        {"mayor low", [](auto&, cStatsCity& t) { t.mAura.mAura = -44; }, 0x1058, "4a5fe266"},
        {"mayor 66.6 % and above", [](auto&, cStatsCity& t) { t.mAura.mAura = 42; }, 0x1058, "aa5fe249"},
        {"commute of an abandoned lot",
         [](auto&, cStatsCity& t)
         { t.mLot.mState = cIVQMLot::kVacant, t.mLot.mVacateReason = cIVQMLot::kTerribleCommute; },
         0x1057, "a71fad3"},
        {"vacate reason 4",
         [](auto&, cStatsCity& t)
         { t.mLot.mState = cIVQMLot::kVacant, t.mLot.mVacateReason = cIVQMLot::kTerribleCommute; },
         0x1079, "cc06a5e1"},
        {"goofy stat without curve", [](auto&, cStatsCity& t) { t.mAura.mMayor = 47; }, 0x106B, "47"},
        {"goofy stat of a negative rating", [](auto&, cStatsCity& t) { t.mAura.mMayor = -20; }, 0x106B, "0"},
        {"goofy stat curve",
         [](auto& q, cStatsCity& t)
         {
             q.GoofyCurve({0, 10, 100, 110});
             t.mAura.mMayor = 50;
         },
         0x106B, "60"},
        {"goofy stat of an odd curve",
         [](auto& q, cStatsCity& t)
         {
             // Five numbers leave the last x without a y. The curve is then ignored, and the plain
             // rating of 50 shows instead of 60.
             q.GoofyCurve({0, 10, 100, 110, 5});
             t.mAura.mMayor = 50;
         },
         0x106B, "50"},
        {"lost luggage without exemplar", [](auto&, cStatsCity&) {}, 0x1014, ""},
    };
    for (const Case& c : cases)
    {
        // A new city for each row keeps the settings of one row out of the next.
        c.given(*this, Fresh());
        EXPECT_EQ(Text(c.id), c.shown) << c.what;
    }
}

TEST_F(QueryStatistics, MetersShowAsTheirRowsSay)
{
    struct Case
    {
        const char* what;
        std::function<void(QueryStatistics&, cStatsCity&)> given;
        uint32 id;
        float shown;
    };
    // The jail meter shows the room left: it is full at 0.8 jailed and empty at 1.0, so 0.9 gives
    // (1 − 0.9) / 0.2 = 0.5. The incinerator's 0.579 is cut to 0.57, not rounded to 0.58. The −1
    // of the missing hospital record is Meter's starting value, which shows that the meter was
    // left unwritten.
    const Case cases[] = {
        {"jail at 0.8", [](auto&, cStatsCity& t) { t.mPolice.mCapacity = 100, t.mPolice.mJailed = 0.8f; },
         0x100C, 1.0f},
        {"jail at 0.9", [](auto&, cStatsCity& t) { t.mPolice.mCapacity = 100, t.mPolice.mJailed = 0.9f; },
         0x100C, 0.5f},
        {"jail full", [](auto&, cStatsCity& t) { t.mPolice.mCapacity = 100, t.mPolice.mJailed = 1.0f; },
         0x100C, 0.0f},
        {"incinerator to whole percent",
         [](auto&, cStatsCity& t) { t.mPollution.mEfficiency = VQMPercentage(0.579f); }, 0x1029, 0.57f},
        {"water efficiency", [](auto&, cStatsCity&) {}, 0x103A, 0.25f},
        {"treatment plant as water", [](auto&, cStatsCity&) {}, 0x106D, 0.25f},
        {"school grade", [](auto&, cStatsCity& t) { t.mResidents.mData.capacityRatio = 0.4f; }, 0x1017, 0.4f},
        {"no hospital record", [](auto&, cStatsCity& t) { t.mResidents.mbAnswers = false; }, 0x1020, -1.0f},
        {"no wealth", [](auto&, cStatsCity&) {}, 0x1053, 1.0f},
    };
    for (const Case& c : cases)
    {
        c.given(*this, Fresh());
        EXPECT_FLOAT_EQ(Meter(c.id), c.shown) << c.what;
    }
}

TEST_F(QueryStatistics, TheWealthMeterKeepsItsRightEdgeAndNarrowsOnlyOnce)
{
    // A building of wealth 2 keeps two of three parts of the meter's width: 90 becomes 60, and as
    // the right edge stays at 90 the left one moves to 30. Occupants of wealth 1 out of 2 then
    // fill half of it.
    mCity->mLot.mBuildingType = 7;
    mCity->mDevelopment.mProfiles[7].mWealth = 2;
    mCity->mLot.mOccupantWealth = 1;
    cIHBWin* meter = Fill(0x1053, cQueryDialogLayouts::kMeter)->GetChildWindowFromIDRecursive(0x1053);
    // Fill has already run the statistic once, so the area is set after it to start from a known
    // width.
    meter->SetArea(0, 0, 90, 8);
    // Taking two thirds a second time would leave a width of 40 and a left edge at 50.
    for (int fill = 0; fill < 2; ++fill)
        ASSERT_TRUE(Refill(0x1053, true));
    EXPECT_EQ(meter->GetArea().left, 30);
    EXPECT_EQ(meter->GetArea().right, 90);
    float value = 0.0f;
    cQuery::GetFloatParam(meter, cQuery::kMeterParam, value);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(QueryStatistics, AVacateReasonWithoutTextHidesItsControl)
{
    mCity->mLot.mState = cIVQMLot::kVacant;
    mCity->mLot.mVacateReason = cIVQMLot::kKickedOut;
    Fill(0x1079, cQueryDialogLayouts::kText);
    EXPECT_FALSE(nsHBWinUtils::GetWindowVisible(mDialog, 0x1079));
    mCity->mLot.mVacateReason = cIVQMLot::kTerribleCommute;
    // Refill keeps the dialog, so this checks that the hidden control itself comes back once there
    // is a text. Fill would build a new, visible one and prove nothing.
    Refill(0x1079, true);
    EXPECT_TRUE(nsHBWinUtils::GetWindowVisible(mDialog, 0x1079));
    EXPECT_EQ(Caption(mDialog, 0x1079), "cc06a5e1");
}

TEST_F(QueryStatistics, StaffAndVehicleSlidersWriteBothFractionsBack)
{
    mCity->mResidents.mData.staffLocalFunding = 0.8f;
    mCity->mResidents.mData.staffMonthlyCost = 1000;
    mCity->mResidents.mData.vehicleLocalFunding = 0.6f;
    Fill(0x1018, cQueryDialogLayouts::kSlider);
    // Local funding of 0.8 on a monthly cost of 1000 makes 800.
    EXPECT_EQ(Caption(mDialog, 0x1118), Money(800));
    // The simulator takes the staff and vehicle fractions in one call. Writing the staff slider
    // therefore has to send the record's vehicle fraction of 0.6 along, or moving one slider would
    // change the other's funding.
    ASSERT_TRUE(Refill(0x1018, false));
    Fill(0x1022, cQueryDialogLayouts::kSlider);
    ASSERT_TRUE(Refill(0x1022, false));
    ASSERT_EQ(mCity->mResidents.mWritten.size(), 2u);
    EXPECT_FLOAT_EQ(mCity->mResidents.mWritten[0].staff, 0.8f);
    EXPECT_FLOAT_EQ(mCity->mResidents.mWritten[0].vehicle, 0.6f);
    EXPECT_TRUE(mCity->mResidents.mWritten[0].education);
    EXPECT_FLOAT_EQ(mCity->mResidents.mWritten[1].vehicle, 0.6f);
    EXPECT_FALSE(mCity->mResidents.mWritten[1].education);

    // The slider is still in the dialog, but without a record the write is refused: Refill returns
    // false and the log stays at two entries.
    mCity->mResidents.mbAnswers = false;
    EXPECT_FALSE(Refill(0x1022, false));
    EXPECT_EQ(mCity->mResidents.mWritten.size(), 2u);
}

TEST_F(QueryStatistics, ThePlantSliderAndTheHistoricalToggleWriteThePlayersChoice)
{
    mCity->mPower.mFunding = VQMPercentage(0.7f);
    mCity->mPower.mCost = 500;
    Fill(0x1063, cQueryDialogLayouts::kSlider);
    // Funding of 0.7 on a monthly cost of 500 makes 350.
    EXPECT_EQ(Caption(mDialog, 0x1163), Money(350));
    ASSERT_TRUE(Refill(0x1063, false));
    EXPECT_NEAR(mCity->mPower.mFunding.GetFraction(), 0.7f, 1e-6f);

    mCity->mLot.mbHistorical = true;
    Fill(0x107A, cQueryDialogLayouts::kButton);
    cJXAutoRefCount<cIHBWinBtn> button;
    ASSERT_TRUE(mDialog->GetChildAsRecursive(0x107A, cIHBWinBtn::kIID, button.AsPPVoidParam()));
    EXPECT_TRUE(button->IsOn());
    // This changes the button alone; the lot keeps its flag until the Refill below carries the
    // state over.
    button->ToggleOff();
    Refill(0x107A, false);
    EXPECT_FALSE(mCity->mLot.mbHistorical);
}

// The agent simulator of a city where the one resident lives in every
// building asked about.
class cResidentLivesEverywhere : public cUncounted<cNullVQMMyZellAgentSimulator>
{
public:
    cIVQMMyZell* MyZellLivesHere(cIVQMBuildingOccupant*) override { return &mResident; }
    cFakeMyZellOwner mResident;
};

TEST_F(QueryStatistics, TheResidentIconShowsOnlyWhileAResidentLivesInTheBuilding)
{
    Fill(0x105B, cQueryDialogLayouts::kMeter);
    EXPECT_FALSE(nsHBWinUtils::GetWindowVisible(mDialog, 0x105B)) << "a city without residents";

    cResidentLivesEverywhere residents;
    cFakeCity city;
    city.mpMyZellAgentSimulator = &residents;
    WL::spCity = &city;
    Fill(0x105B, cQueryDialogLayouts::kMeter);
    // The city and its simulator are locals, so the global is cleared before they go out of scope.
    // The icon's visibility was settled during Fill and can be checked afterwards.
    WL::spCity = nullptr;
    EXPECT_TRUE(nsHBWinUtils::GetWindowVisible(mDialog, 0x105B)) << "the resident's home";
}
} // namespace

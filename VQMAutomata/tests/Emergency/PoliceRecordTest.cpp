/*
 * Writes a patrol car and its policeman to records, reads them back and checks that each finds the
 * other again. It also fixes the version numbers at the start of the records and makes sure that
 * altered or shortened records are refused. A car and its policeman refer to each other, so the
 * fixture collects the cars and shuts them down at the end of each test.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMAutomata/Managers/cVQMAutomataCOMDirector.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Emergency/PoliceWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr float kSavedCompetence = 0.55f;

} // namespace

class PoliceRecordTest : public AutomatonRecordTest
{
protected:
    // A car at the scene with its policeman, who came from a station of
    // the saved competence.
    cJXAutoRefCount<cTestPatrolCar> CarWithPoliceman()
    {
        cJXAutoRefCount<cTestPatrolCar> car(new cTestPatrolCar(nullptr));
        car->HandleDispatched({30.0f, 2.0f, 40.0f}, nullptr);
        // Written straight into the field, so none of the steps that SetDispatchState takes are
        // run; the policeman is then created by hand.
        car->mDispatchState = 5;
        car->CreateRiotPolice();
        car->GetRiotPolice()->SetCompetence(VQMPercentage(kSavedCompetence));
        mShutDown.emplace_back(car.operator->());
        return car;
    }
    // The cars and their policemen hold each other until the cars shut
    // down.
    void TearDown() override
    {
        for (auto& car : mShutDown)
            car->Shutdown();
        mShutDown.clear();
        AutomatonRecordTest::TearDown();
    }

    cJoinedDirector mJoined{VQMAutomataGetCOMDirector()};
    std::vector<cJXAutoRefCount<cVQMPatrolCar>> mShutDown;
};

TEST_F(PoliceRecordTest, ACarReadsBackHoldingItsPolicemanWhoReadsBackWithHisCar)
{
    cJXAutoRefCount<cTestPatrolCar> saved = CarWithPoliceman();
    SaveRecord("police.dat", kAutomatonKey, *saved);

    cJXAutoRefCount<cTestPatrolCar> read(new cTestPatrolCar(nullptr));
    // Listed before the load, so that the car is shut down even if a failed assertion ends the
    // test early.
    mShutDown.emplace_back(read.operator->());
    ASSERT_TRUE(LoadRecord("police.dat", kAutomatonKey, cVQMCOMSerializer::kCurrentSaveVersion, *read));
    EXPECT_EQ(read->GetDispatchState(), 5);
    cVQMRiotPolice* policeman = read->GetRiotPolice();
    ASSERT_NE(policeman, nullptr);
    EXPECT_FLOAT_EQ(policeman->GetCompetence().GetFraction(), kSavedCompetence);
    EXPECT_EQ(policeman->GetCompetenceLevel(), 1);
    cVQMPatrolCar* car = policeman->GetPatrolCar();
    ASSERT_NE(car, nullptr);
    // This car comes from the policeman's own reference, and the test does not assume that it is
    // `read`. It holds him too, so it has to be shut down as well.
    mShutDown.emplace_back(car);
    EXPECT_EQ(car->GetDispatchState(), 5);
    EXPECT_EQ(car->GetRiotPolice(), policeman);
}

TEST_F(PoliceRecordTest, RecordsAreVersionTwoAroundTheirBasesAndOthersAreRefused)
{
    cJXAutoRefCount<cTestPatrolCar> car = CarWithPoliceman();
    bool written = false;
    const std::string carBytes = Write(*car, written);
    ASSERT_TRUE(written);
    // The first two bytes are the class's own version, the next two that of its base.
    EXPECT_EQ(carBytes.substr(0, 4), Uint16Bytes(2) + Uint16Bytes(2)) << "car and emergency versions";
    const std::string policeBytes = Write(*car->GetRiotPolice(), written);
    ASSERT_TRUE(written);
    EXPECT_EQ(policeBytes.substr(0, 4), Uint16Bytes(2) + Uint16Bytes(5))
        << "policeman and pedestrian versions";

    struct Case
    {
        const char* name;
        std::string record;
    };
    // The version cases swap the first two bytes and keep the rest. The cuts take 1 byte and 8
    // bytes off the end, so the reader runs out of data in a late field.
    const Case policeCases[] = {
        {"version 1", Uint16Bytes(1) + policeBytes.substr(2)},
        {"version 3", Uint16Bytes(3) + policeBytes.substr(2)},
        {"cut in the saved flag", policeBytes.substr(0, policeBytes.size() - 1)},
        {"cut in the car reference", policeBytes.substr(0, policeBytes.size() - 8)},
    };
    for (const Case& c : policeCases)
    {
        cJXAutoRefCount<cVQMRiotPolice> read(new cVQMRiotPolice);
        // A value other than the saved 0.55, to show that a refused record leaves the competence
        // untouched.
        read->SetCompetence(VQMPercentage(0.25f));
        EXPECT_FALSE(Read(c.record, *read)) << c.name;
        EXPECT_FLOAT_EQ(read->GetCompetence().GetFraction(), 0.25f) << c.name;
    }
    // Without its first two bytes the record opens with the emergency version, which is also 2.
    // The version check alone would let it through, so it must fail on what follows.
    const Case carCases[] = {
        {"version 1", Uint16Bytes(1) + carBytes.substr(2)},
        {"version 3", Uint16Bytes(3) + carBytes.substr(2)},
        {"the emergency record alone", carBytes.substr(2)},
    };
    for (const Case& c : carCases)
    {
        cJXAutoRefCount<cTestPatrolCar> read(new cTestPatrolCar(nullptr));
        EXPECT_FALSE(Read(c.record, *read)) << c.name;
        EXPECT_EQ(read->GetRiotPolice(), nullptr) << c.name;
    }
}

TEST_F(PoliceRecordTest, APolicemanSavedWithoutHisCarReadsBackWithNone)
{
    cJXAutoRefCount<cVQMRiotPolice> alone(new cVQMRiotPolice);
    alone->SetCompetence(VQMPercentage(kSavedCompetence));
    bool written = false;
    const std::string bytes = Write(*alone, written);
    ASSERT_TRUE(written);
    cJXAutoRefCount<cVQMRiotPolice> read(new cVQMRiotPolice);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetPatrolCar(), nullptr);
    EXPECT_FLOAT_EQ(read->GetCompetence().GetFraction(), kSavedCompetence);
    // Writing him again must give the same bytes, which also covers fields that have no check of
    // their own here.
    EXPECT_EQ(Write(*read, written), bytes);
}

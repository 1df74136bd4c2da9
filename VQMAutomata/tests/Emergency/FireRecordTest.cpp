/*
 * Checks what a fire truck and its crew write into a save and what they take back from it. Single
 * records are written to and read from a byte string, and spoilt copies of a good string must be
 * refused; the last test sends a truck with its crew through a save file. There objects are made
 * again by class ID, so RegisterFireClasses must have run before the load.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Emergency/FireWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The truck and crew classes as the save's objects are made again.
void RegisterFireClasses()
{
    class cFireClassesDirector : public cJXCOMDllDirector
    {
    public:
        cFireClassesDirector()
        {
            AddCls(cVQMFireTruck::kCLSID,
                   []() -> cIHBUnknown*
                   { return static_cast<cIVQMAutomaton*>(new cTestFireTruck(nullptr)); });
            AddCls(cVQMZellFireCrew::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cTestFireCrew(nullptr)); });
        }
        uint32 GetDirectorID() const override { return 0x7E57F1E0; }
    };
    // A static local runs its initialiser once, so repeated calls add one director. It is not
    // deleted, as the COM director goes on using it.
    static cFireClassesDirector* director = []
    {
        auto* made = new cFireClassesDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}
} // namespace

class FireRecordTest : public AutomatonRecordTest
{
};

TEST_F(FireRecordTest, ATruckRecordWrapsTheEmergencyRecordAndRefusesOtherVersions)
{
    cJXAutoRefCount<cTestFireTruck> truck(new cTestFireTruck(nullptr));
    truck->SetCallNumber(77);
    bool written = false;
    const std::string bytes = Write(*truck, written);
    ASSERT_TRUE(written);
    // The truck's own version comes first and the version of the emergency record inside it
    // second, two bytes each.
    EXPECT_EQ(bytes.substr(0, 4), Uint16Bytes(2) + Uint16Bytes(2));

    cJXAutoRefCount<cTestFireTruck> read(new cTestFireTruck(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetCallNumber(), 77);
    EXPECT_EQ(read->GetFireCrew(), nullptr);
    // An older version, a newer one and a record cut short by two bytes, each spoilt in one way
    // with the rest left as written.
    for (const std::string& spoilt : {Uint16Bytes(1) + bytes.substr(2), Uint16Bytes(3) + bytes.substr(2),
                                      bytes.substr(0, bytes.size() - 2)})
    {
        cJXAutoRefCount<cTestFireTruck> refused(new cTestFireTruck(nullptr));
        EXPECT_FALSE(Read(spoilt, *refused));
    }
}

TEST_F(FireRecordTest, ACrewRecordKeepsItsWorkAndRefusesOtherVersions)
{
    cJXAutoRefCount<cTestFireCrew> crew(new cTestFireCrew(nullptr));
    crew->SetCompetence(VQMPercentage(0.55f));
    bool written = false;
    const std::string bytes = Write(*crew, written);
    ASSERT_TRUE(written);
    EXPECT_EQ(bytes.substr(0, 4), Uint16Bytes(2) + Uint16Bytes(cVQMPedestrian::kPedestrianRecordVersion));

    cJXAutoRefCount<cTestFireCrew> read(new cTestFireCrew(nullptr));
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_FLOAT_EQ(read->GetCompetence(), 0.55f);
    EXPECT_EQ(read->GetCompetenceLevel(), 1);
    bool rewritten = false;
    // Writing the read crew again and comparing the bytes also covers written fields that have no
    // check of their own here.
    EXPECT_EQ(Write(*read, rewritten), bytes);

    for (const std::string& spoilt : {Uint16Bytes(1) + bytes.substr(2), bytes.substr(0, bytes.size() - 1)})
    {
        cJXAutoRefCount<cTestFireCrew> refused(new cTestFireCrew(nullptr));
        // Differs from the 0.55 in the record, so a load that set the competence before reaching
        // the missing end would show.
        refused->SetCompetence(VQMPercentage(0.9f));
        EXPECT_FALSE(Read(spoilt, *refused));
        EXPECT_FLOAT_EQ(refused->GetCompetence(), 0.9f) << "a refused record changes nothing";
    }
}

TEST_F(FireRecordTest, ASavedTruckReadsBackHoldingItsCrewAndTheCrewItsTruck)
{
    RegisterFireClasses();
    cJXAutoRefCount<cTestFireTruck> truck(new cTestFireTruck(nullptr));
    truck->SetCallNumber(77);
    truck->mDispatchState = 5;
    truck->CreateFireCrew();
    ASSERT_NE(truck->Crew(), nullptr);
    SaveRecord("fire.dat", kAutomatonKey, *truck);
    truck->Shutdown();

    cJXAutoRefCount<cTestFireTruck> read(new cTestFireTruck(nullptr));
    ASSERT_TRUE(LoadRecord("fire.dat", kAutomatonKey, cVQMCOMSerializer::kCurrentSaveVersion, *read));
    cVQMZellFireCrew* crew = read->GetFireCrew();
    ASSERT_NE(crew, nullptr);
    EXPECT_FLOAT_EQ(crew->GetCompetence(), 1.0f) << "no fire station sent the truck";
    cJXAutoRefCount<cVQMFireTruck> owner = crew->GetFireTruck();
    ASSERT_NE(owner, nullptr);
    // The crew's truck is recognised by its call number and not taken to be the same object as
    // read, which is why both are shut down below.
    EXPECT_EQ(owner->GetCallNumber(), 77);
    EXPECT_EQ(owner->GetFireCrew(), crew);
    // Truck and crew hold each other until the truck lets its crew go.
    read->Shutdown();
    owner->Shutdown();
}

/*
 * Checks residents, which are advisors with a life of their own: their interfaces, tuning, texts,
 * registry entries, models and saved record. Tests start the system from a script, make a resident
 * with Make and set its record fields directly. Texts come from a fake resource manager whose
 * entries spell their own instance number, so an expected string names the resource that was
 * picked. Save tests write to a package file and load into a second resident; the record holds the
 * resident's fields first and the advisor's part last, and a refusal in either must leave both
 * untouched.
 */
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMAdvisors/Residents/cIVQMMyZellClass.h"
#include "VQMAdvisors/Residents/cVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/Residents/tMyZellTuning.h"
#include "VQMAdvisors/tests/RecordBytes.h"
#include "VQMAdvisors/tests/ResidentWorld.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kResidentRecordKey{cVQMMyZell::kCLSID, 0, 1};

// The owner of the residents, for the registry's "myzells" node.
using cTestAgentSimulator = cVQMMyZellAgentSimulator;

class cResidentCity : public cAdvisorCity
{
public:
    // The pointer is borrowed and stays null until a test sets it; the test clears it before its
    // simulator goes.
    cIVQMMyZellAgentSimulator* GetMyZellAgentSimulator() const override { return mpAgents; }

    cIVQMMyZellAgentSimulator* mpAgents = nullptr;
};

// A resident record of version 11 as older saves hold it: a resident at
// home with no buildings, five numbers where the model keys are now, and
// nothing of the dispatch or pylon.
class cVersion11Record : public cIHBSerializable
{
public:
    explicit cVersion11Record(cVQMAdvisor& advisor) : mAdvisor(advisor) {}

    bool QueryInterface(uint32, void**) override { return false; }
    // The counts are fixed because the record is used as a temporary and must never delete itself.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    uint32 GetHBCLSID() const override { return cVQMMyZell::kCLSID; }
    bool Read(cIHBIStream&) override { return false; }
    // The order and width of these writes are the old format itself. Changing the current writer
    // must not change them, or the test would stop covering old saves.
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint16(11);
        stream.SetUint8(cIVQMMyZell::kAtHome);
        stream.SetUint8(3); // slot
        VQMWriteHBSerializable(stream, nullptr);
        stream.SetUint32(10);
        stream.SetUint32(11);
        VQMWriteHBSerializable(stream, nullptr);
        // The last of the four numbers is the job cell's Z, which the test expects back as 13.
        for (int32 value : {0, 0, 12, 13})
            stream.SetSint32(value);
        stream.SetUint32(4); // unemployed days
        for (uint32 word : {1u, 2u, 3u})
            stream.SetUint32(word);
        stream.SetUint8(2);  // wealth
        stream.SetUint16(4); // generation
        stream.SetUint8(7);  // sign
        stream.SetUint8(0);  // a woman
        stream.SetHBStr(cJXString("Bio"));
        stream.SetUint8(30); // age
        stream.SetUint8(5);  // birth month
        stream.SetUint32(0); // bitmap ID
        stream.SetHBStr(cJXString("ann.png"));
        stream.SetUint32(60);   // last commute
        stream.SetUint8(0);     // retired
        stream.SetUint32(0);    // last local disaster
        WriteFloats(stream, 3); // home position
        // Each of the two quotients takes one byte and seven floats, 29 bytes in all.
        for (int quotient = 0; quotient < 2; ++quotient)
        {
            stream.SetUint8(2);     // history position
            WriteFloats(stream, 7); // delta and history
        }
        // These 20 bytes stand where newer records have the model keys. A reader that does not
        // step over them exactly would start the advisor's part in the wrong place.
        for (int i = 0; i < 5; ++i)
            stream.SetSint32(-1);
        // The qualified call writes the advisor's part alone; a virtual call would write a
        // resident record of the current version inside this one.
        return mAdvisor.cVQMAdvisor::Write(stream);
    }

private:
    static void WriteFloats(cIHBOStream& stream, int count)
    {
        for (int i = 0; i < count; ++i)
            stream.SetFloat32(1.0f);
    }

    cVQMAdvisor& mAdvisor;
};
} // namespace

class ResidentTest : public ResidentWorld
{
protected:
    // The city is set after the base's own setup, so it is this one, with its agent simulator,
    // that the tests see.
    void SetUp() override
    {
        ResidentWorld::SetUp();
        WL::spCity = &mResidentCity;
        WL::spRM = mTexts;
    }
    void TearDown() override
    {
        WL::spRM = nullptr;
        ResidentWorld::TearDown();
        // Only some tests save, and removing a file that does not exist is no error.
        std::filesystem::remove(Package());
    }
    std::string Package() const
    {
        return (std::filesystem::temp_directory_path() /
                ("qm-residents-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    }
    // A resident at home with every saved field set; no dispatch is saved,
    // so that the save holds only the resident's own fields.
    cTestResident* MakeAtHome()
    {
        cTestResident* resident = Make();
        tMyZellRecord& fields = resident->Fields();
        // A resident out of the city saves nothing of its own beyond the version and state, so
        // without this state none of the fields below would reach the record.
        fields.state = cIVQMMyZell::kAtHome;
        // Slot 4, wealth 3 and sign 11 are the highest values a load accepts; one more of each is
        // refused in the test of records out of range.
        fields.slot = 4;
        fields.homeCellX = 21;
        fields.homeCellZ = 22;
        fields.jobCellX = -3;
        fields.vehicleKey = {1, 2, 3};
        fields.wealth = 3;
        fields.generation = 11;
        fields.sign = 11;
        fields.male = false;
        fields.bio.FromChar("Likes parks");
        fields.age = 44;
        fields.bitmapFile.FromChar("ann.png");
        fields.retired = true;
        fields.homePosition[1] = 2.5f;
        fields.eqHistory[5] = 99.0f;
        fields.hqHistoryPosition = 5;
        fields.carModelKey = {4, 5, 6};
        fields.pedestrianButtonBitmap = 77;
        fields.carButtonBitmap = 78;
        fields.pylonLocked = true;
        fields.lastPlayerTripDay = 1234;
        fields.dispatch = nullptr;
        return resident;
    }
    void Save(const cIHBSerializable& record) { SaveRecordPackage(record, kResidentRecordKey, Package()); }
    bool LoadInto(cIHBSerializable& record)
    {
        return LoadRecordPackage(record, kResidentRecordKey, Package());
    }

    // A text resource of the game whose text is its instance in hexadecimal.
    void Text(uint32 group, uint32 instance)
    {
        // Eight digits and the closing zero fit the buffer. Leading zeros are kept, so 0x0A5FE2DF
        // reads 0A5FE2DF.
        char text[16];
        std::snprintf(text, sizeof text, "%08X", unsigned(instance));
        mTexts->mTexts[{kVQMTextResourceType, group, instance}] = text;
    }

    cResidentCity mResidentCity;
    cJXAutoRefCount<cRecordingResourceManager> mTexts{new cRecordingResourceManager};
};

TEST_F(ResidentTest, TheAdvisorSystemMakesTheResidentWhichAnswersBothOfItsInterfaces)
{
    StartSystem();
    cIVQMAdvisor* advisor = mSystem->GetAdvisor(kResidentID);
    ASSERT_NE(advisor, nullptr);
    cJXAutoRefCount<cIVQMMyZell> resident;
    ASSERT_TRUE(advisor->QueryInterface(cIVQMMyZell::kIID, resident.AsPPVoidParam()));
    cJXAutoRefCount<cIVQMMyZellClass> self;
    ASSERT_TRUE(advisor->QueryInterface(cIVQMMyZellClass::kIID, self.AsPPVoidParam()));
    EXPECT_EQ(self->AsMyZell(), resident.operator->());
    // Going down to the class from one interface and up to the other must give the pointer that
    // QueryInterface gave, so that both name the same object.
    EXPECT_EQ(static_cast<cIVQMMyZell*>(static_cast<cVQMMyZell*>(self.operator->())), resident.operator->());
    EXPECT_EQ(resident->AsAdvisor(), advisor);
    EXPECT_FALSE(resident->IsActive());
    EXPECT_STREQ(advisor->GetPersonalName().ToChar(), "Ann");
    EXPECT_NE(dynamic_cast<cVQMMyZellAdvice*>(advisor->GetAdviceByGUID(0x5101)), nullptr);
}

TEST_F(ResidentTest, ANewResidentKeepsItsDefaultsAndTheTuningReplacesOnlyTheKeysItHas)
{
    cJXAutoRefCount<cTestResident> fresh(new cTestResident);
    // The size is 7 in a bare object and becomes 10 once a resident is made by a started system,
    // even when the script has no tuning of its own.
    EXPECT_EQ(fresh->GetLocalAreaSize(), 7) << "until tuned";
    EXPECT_EQ(fresh->GetLastTripUpdateDay(), -1);
    EXPECT_EQ(fresh->GetGeneration(), 1);
    EXPECT_NE(fresh->GetDispatch(), nullptr);

    StartSystem();
    const tMyZellTuning defaults;
    const tMyZellTuning untuned = Make()->GetTuning();
    EXPECT_EQ(std::vector<int32>(
                  {untuned.balloonFadeDuration, untuned.balloonShownDuration, untuned.balloonHiddenDuration,
                   untuned.tripMinTimeAtLocation, untuned.tripMinTimeAtSwitch, untuned.tripMinTimeIdling,
                   untuned.tripDestinationProximityMin, untuned.tripMinLocalAreaSize,
                   untuned.tripDestinationApproachDistance, untuned.tripDefaultCarModelInstanceID}),
              std::vector<int32>({300, 1500, 300, 1, 1, 1, 10, 10, 10, 0}));
    EXPECT_EQ(mResidents.back()->GetLocalAreaSize(), 10);

    // Three cases in one table: 4.9 is cut to 4, 900 replaces the default of 1500, and a text
    // where a number belongs leaves the default 0. The fade duration is left out and must keep its
    // default.
    Script("tuning_constants = { MYZELL_TRIP_LOCAL_AREA_SIZE = 4.9, MYZELL_BALLOON_SHOWN_DURATION = 900,"
           " MYZELL_TRIP_DEFAULT_CAR_MODEL = 'x' }");
    cTestResident* tuned = Make();
    EXPECT_EQ(tuned->GetLocalAreaSize(), 4) << "truncated";
    EXPECT_EQ(tuned->GetTuning().balloonShownDuration, 900);
    EXPECT_EQ(tuned->GetTuning().balloonFadeDuration, defaults.balloonFadeDuration);
    EXPECT_EQ(tuned->GetTuning().tripDefaultCarModelInstanceID, 0) << "a text is no number";
}

TEST_F(ResidentTest, LaterGenerationsAddTheirNumberToTheName)
{
    StartSystem();
    cTestResident* resident = Make();
    struct tCase
    {
        uint16 generation;
        const char* name;
    };
    // Without generation texts the number is written out.
    for (const tCase& test : {tCase{1, "Ann"}, tCase{2, "Ann 2"}, tCase{10, "Ann 10"}, tCase{11, "Ann 11"},
                              tCase{300, "Ann 300"}})
    {
        resident->Fields().generation = test.generation;
        EXPECT_STREQ(resident->GetPersonalName().ToChar(), test.name) << test.generation;
    }
}

TEST_F(ResidentTest, AGenerationWithATextOfItsOwnIsCalledByIt)
{
    Text(cVQMMyZell::kTextGroup, cVQMMyZell::kGenerationTextBase + 3);
    // This text exists so that generation 11 could find it; the name must still be written with
    // the number.
    Text(cVQMMyZell::kTextGroup, cVQMMyZell::kGenerationTextBase + 11);
    StartSystem();
    cTestResident* resident = Make();
    resident->Fields().generation = 3;
    // The text shows its own instance, which is the text base plus 3.
    EXPECT_STREQ(resident->GetPersonalName().ToChar(), "Ann 6A562491");
    resident->Fields().generation = 11;
    EXPECT_STREQ(resident->GetPersonalName().ToChar(), "Ann 11") << "past the tenth, whatever the texts hold";
}

TEST_F(ResidentTest, JobTitlesFollowTheWealthAndTheKindOfBuilding)
{
    // The range covers ten titles, from 5E to 67 in the last two digits, so a wrong choice gives
    // another title's number instead of an empty text.
    for (uint32 instance = 0x8A538A5E; instance <= 0x8A538A67; ++instance)
        Text(cVQMMyZell::kTextGroup, instance);
    StartSystem();
    cTestResident* resident = Make();
    struct tCase
    {
        int32 wealth;
        int32 kind;
        const char* title;
    };
    // Each wealth has its own set of titles. Within wealth 1, kinds 5, 6 and 2 have titles of
    // their own and kind 1 gets 61. Wealth 0 and 4 lie outside the three sets, so the title passed
    // in stays.
    const tCase cases[] = {{1, 5, "8A538A5F"}, {1, 6, "8A538A5E"}, {1, 2, "8A538A60"}, {1, 1, "8A538A61"},
                           {2, 8, "8A538A62"}, {2, 2, "8A538A63"}, {2, 9, "8A538A64"}, {3, 5, "8A538A65"},
                           {3, 2, "8A538A66"}, {3, 0, "8A538A67"}, {0, 5, "kept"},     {4, 5, "kept"}};
    cUncounted<cNullVQMBuildingOccupant> building;
    for (const tCase& test : cases)
    {
        resident->Fields().wealth = test.wealth;
        building.mProfile.mPurpose = test.kind;
        cJXString title("kept");
        resident->GetJobTitle(&building, title);
        EXPECT_STREQ(title.ToChar(), test.title) << "wealth " << test.wealth << ", kind " << test.kind;
    }
    cJXString title("kept");
    // Without a building the title is left alone too, so a caller has to put in its fallback
    // beforehand.
    resident->GetJobTitle(nullptr, title);
    EXPECT_STREQ(title.ToChar(), "kept");
}

TEST_F(ResidentTest, HealthTextsByQuotientAndJobNamesWithoutAJob)
{
    Text(cVQMMyZell::kQuotientTextGroup, 0x0A5FE2DF);
    Text(cVQMMyZell::kAdviceTextGroup, 0xAA317340);
    Text(cVQMMyZell::kQuotientTextGroup, 0x6A5FE294);
    Text(cVQMMyZell::kTextGroup, cVQMMyZell::kUnemployedText);
    Text(cVQMMyZell::kTextGroup, cVQMMyZell::kRetiredText);
    StartSystem();
    cTestResident* resident = Make();
    // A resident out of the city has no health text, so the state has to be set before the
    // quotients are tried.
    resident->Fields().state = cIVQMMyZell::kAtHome;
    struct tCase
    {
        float hq;
        const char* text;
    };
    // The limits belong to the upper text: 49.9 still gives the first, 50 the second, 99.9 still
    // the second and 100 the third.
    for (const tCase& test : {tCase{0, "0A5FE2DF"}, tCase{49.9f, "0A5FE2DF"}, tCase{50, "AA317340"},
                              tCase{99.9f, "AA317340"}, tCase{100, "6A5FE294"}})
    {
        resident->SetHQ(test.hq);
        cJXString text;
        EXPECT_TRUE(resident->GetHQAsText(text));
        EXPECT_STREQ(text.ToChar(), test.text) << test.hq;
    }
    EXPECT_STREQ(resident->GetJobName().ToChar(), "AA665D3E") << "no job";
    EXPECT_STREQ(resident->GetJobTitle().ToChar(), "AA665D3E");
    // With no job in either case, being retired decides between the two texts: AA665D3E before,
    // 0A665D4C after.
    resident->Fields().retired = true;
    EXPECT_STREQ(resident->GetJobName().ToChar(), "0A665D4C");
    EXPECT_STREQ(resident->GetHomeName().ToChar(), "") << "no home named yet";
}

TEST_F(ResidentTest, AResidentOutOfTheCityHasNoHealthTextNoLocationAndTriggersNothing)
{
    StartSystem();
    cTestResident* resident = Make();
    cJXString text("kept");
    // On failure the text must stay as it was, which is why it starts out as "kept".
    EXPECT_FALSE(resident->GetHQAsText(text));
    EXPECT_STREQ(text.ToChar(), "kept");
    float where[3] = {5, 5, 5};
    EXPECT_FALSE(resident->GetLocation(where)) << "the dispatch's cell is still -1";
    EXPECT_FALSE(resident->CommandWouldTrigger(0x5101));
    // Unlike the health text, this one is given for a resident out of the city as well, and it
    // replaces the text with 0.
    EXPECT_TRUE(resident->GetEQAsText(text));
    EXPECT_STREQ(text.ToChar(), "0");
}

TEST_F(ResidentTest, TheRegistryKeepsTheResidentsAgeAndANameThatReadsTrue)
{
    cFakeGameDataRegistry* registry = new cFakeGameDataRegistry;
    // This reference is the test's own and keeps the registry alive for the checks after Shutdown;
    // the Release at the end gives it back.
    registry->AddRef();
    ASSERT_TRUE(mFramework.Start(registry));
    cJXAutoRefCount<cTestAgentSimulator> agents(new cTestAgentSimulator);
    // The simulator has to be known to the city before a resident is made, because the resident's
    // node is hung below the simulator's.
    mResidentCity.mpAgents = agents;
    StartSystem();
    cTestResident* resident = Make();
    resident->Fields().age = 33;

    // Entries are found by address. An object with several interfaces has several addresses, so
    // the casts must lead to the very pointer that was registered.
    const auto agentsNode =
        registry->GetEntryID(static_cast<cIHBUnknown*>(static_cast<cIVQMMyZellAgentSimulator*>(agents)));
    ASSERT_NE(agentsNode, 0u);
    EXPECT_STREQ(registry->GetEntryName(agentsNode)->ToChar(), "myzells");
    const auto node = registry->GetEntryID(static_cast<cIHBUnknown*>(static_cast<cIVQMMyZell*>(resident)));
    ASSERT_NE(node, 0u);
    EXPECT_EQ(registry->GetParentNodeEntry(node), agentsNode);

    cJXVariant name;
    ASSERT_TRUE(registry->DoValueExchange(
        registry->GetEntryID(static_cast<void*>(&resident->GetPersonalName())), name, false));
    // The name's entry gives a boolean and not the text, and it reads true for a resident called
    // Ann.
    EXPECT_TRUE(name.GetValBool());
    cJXVariant age;
    ASSERT_TRUE(registry->DoValueExchange(registry->GetEntryID(&resident->Fields().age), age, false));
    EXPECT_EQ(age.GetValUint8(), 33);

    resident->Shutdown();
    EXPECT_EQ(registry->GetEntryID(static_cast<cIHBUnknown*>(static_cast<cIVQMMyZell*>(resident))), 0u);
    // The city holds a plain pointer, so it is cleared before the local simulator is released.
    mResidentCity.mpAgents = nullptr;
    registry->Release();
}

TEST_F(ResidentTest, AnAdvicesLinkRunsWithItsResidentsTable)
{
    StartSystem();
    cIVQMAdvice* advice = mSystem->GetAdvisor(kResidentID)->GetAdviceByGUID(0x5101);
    ASSERT_NE(advice, nullptr);
    advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, true);
    // The table does not exist outside a link. The link therefore stores its type in a global,
    // which can still be read when the link is done.
    EXPECT_EQ(Eval("myzell"), "nil");
    EXPECT_TRUE(advice->DoLink(cJXString("seen = type(myzell)")));
    EXPECT_EQ(Eval("seen"), "table");
}

TEST_F(ResidentTest, TheCarAndPedestrianComeFromTheirExemplarsOrTheDefaultOnes)
{
    StartSystem();
    cTestResident* resident = Make();
    cJXAutoRefCount<cKZResExemplar> car(new cKZResExemplar);
    cKZPropertyHelp::SetPropertyValue(car->AsIKZPropertyHolder(), cVQMMyZell::kModelKeyProperty,
                                      std::vector<uint32>{1, 2, 3});
    cKZPropertyHelp::SetPropertyValue(car->AsIKZPropertyHolder(), cVQMMyZell::kButtonBitmapProperty,
                                      uint32(44));
    EXPECT_TRUE(resident->SetCar(car));
    EXPECT_EQ(resident->GetCarModelKey(), cHBPersistResourceKey(1, 2, 3));
    EXPECT_EQ(resident->GetModelButtonBitmapID(false), 44);
    // A reference, not a copy: the check of the walking model further down has to see what
    // SetPedestrian changed.
    const auto& models = resident->GetDispatch()->GetModels();
    ASSERT_TRUE(models.contains(cVQMMyZell::kModelCar));
    EXPECT_EQ(models.at(cVQMMyZell::kModelCar).key, cHBPersistResourceKey(1, 2, 3));

    // Without the default exemplars and a pedestrian manager the models
    // are none, and the default car was asked for.
    EXPECT_TRUE(resident->SetCar(nullptr));
    EXPECT_EQ(resident->GetCarModelKey(), cHBPersistResourceKey());
    EXPECT_EQ(resident->GetModelButtonBitmapID(false), 0);
    EXPECT_TRUE(resident->SetPedestrian(nullptr));
    EXPECT_EQ(resident->GetPedestrianModelKey(), cHBPersistResourceKey());
    EXPECT_EQ(models.at(cVQMMyZell::kModelWalking).key, cHBPersistResourceKey());
    const auto& asked = mTexts->mAsked;
    EXPECT_NE(std::find(asked.begin(), asked.end(), cVQMMyZell::kDefaultCarExemplarKey), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), cVQMMyZell::kDefaultPedExemplarKey), asked.end());
}

TEST_F(ResidentTest, OnlyAPlainNameCanNameAPortraitFile)
{
    struct tCase
    {
        const char* name;
        bool plain;
    };
    // A name is refused when it is empty, consists only of one or two dots, or holds a slash or
    // backslash. Dots at the start alone do no harm, so "...png" passes.
    for (const tCase& test : {tCase{"ann.png", true}, tCase{"", false}, tCase{".", false}, tCase{"..", false},
                              tCase{"../ann.png", false}, tCase{"/etc/passwd", false},
                              tCase{"a\\b.png", false}, tCase{"...png", true}})
        EXPECT_EQ(cVQMMyZell::IsPlainFileName(cJXString(test.name)), test.plain) << test.name;
}

TEST_F(ResidentTest, AResidentOutOfTheCityWritesTwoBytesBeforeTheAdvisorRecord)
{
    StartSystem();
    cTestResident* resident = Make();
    cJXMemOStream advisorOnly;
    ASSERT_TRUE(resident->cVQMAdvisor::Write(advisorOnly));
    // Three bytes stand before the advisor's part: version 17 in two bytes, low byte first, and
    // state 0 in one.
    std::vector<uint8> expected = {17, 0, 0};
    expected.insert(expected.end(), advisorOnly.GetBytes().begin(), advisorOnly.GetBytes().end());
    EXPECT_EQ(Bytes(*resident), expected);
}

TEST_F(ResidentTest, TheRecordComesBackWhole)
{
    StartSystem();
    cTestResident* saved = MakeAtHome();
    Save(*saved);
    cJXAutoRefCount<cTestResident> loaded(new cTestResident);
    ASSERT_TRUE(LoadInto(*loaded));
    const tMyZellRecord& a = saved->Fields();
    const tMyZellRecord& b = loaded->Fields();
    EXPECT_EQ(b.state, a.state);
    EXPECT_EQ(b.slot, a.slot);
    EXPECT_EQ(b.homeCellZ, a.homeCellZ);
    EXPECT_EQ(b.jobCellX, a.jobCellX);
    EXPECT_EQ(b.vehicleKey, a.vehicleKey);
    EXPECT_EQ(b.wealth, a.wealth);
    EXPECT_EQ(b.generation, a.generation);
    EXPECT_EQ(b.sign, a.sign);
    EXPECT_EQ(b.male, a.male);
    EXPECT_STREQ(b.bio.ToChar(), "Likes parks");
    EXPECT_EQ(b.age, a.age);
    EXPECT_STREQ(b.bitmapFile.ToChar(), "ann.png");
    EXPECT_EQ(b.retired, a.retired);
    EXPECT_EQ(b.homePosition[1], 2.5f);
    EXPECT_EQ(b.eqHistory[5], 99.0f);
    EXPECT_EQ(b.hqHistoryPosition, 5);
    EXPECT_EQ(b.carModelKey, a.carModelKey);
    EXPECT_EQ(b.pedestrianButtonBitmap, 77);
    EXPECT_EQ(b.carButtonBitmap, 78);
    EXPECT_TRUE(b.pylonLocked);
    EXPECT_EQ(b.lastPlayerTripDay, 1234);
    // The qualified call reads the name as the advisor's part holds it. The resident's own version
    // would add the generation and give "Ann 11".
    EXPECT_STREQ(loaded->cVQMAdvisor::GetPersonalName().ToChar(), "Ann");
    loaded->Shutdown();
}

TEST_F(ResidentTest, RecordsOutOfRangeOrNewerAreRefusedAndLeaveTheResidentAsItWas)
{
    StartSystem();
    struct tCase
    {
        const char* what;
        void (*spoil)(tMyZellRecord&);
    };
    // Each case takes a record that would load and moves one field just past its range, so the
    // refusal can have no other cause.
    const tCase cases[] = {
        {"state 7", [](tMyZellRecord& r) { r.state = 7; }},
        {"slot 5", [](tMyZellRecord& r) { r.slot = 5; }},
        {"wealth 4", [](tMyZellRecord& r) { r.wealth = 4; }},
        {"sign 12", [](tMyZellRecord& r) { r.sign = 12; }},
    };
    for (const tCase& test : cases)
    {
        cTestResident* saved = MakeAtHome();
        test.spoil(saved->Fields());
        Save(*saved);
        cJXAutoRefCount<cTestResident> loaded(new cTestResident);
        // The saved age is 44, so a 9 after the load shows that nothing was copied before the
        // refusal.
        loaded->Fields().age = 9;
        EXPECT_FALSE(LoadInto(*loaded)) << test.what;
        EXPECT_EQ(loaded->Fields().state, 0) << test.what;
        EXPECT_EQ(loaded->Fields().age, 9) << test.what;
        EXPECT_STRNE(loaded->cVQMAdvisor::GetPersonalName().ToChar(), "Ann")
            << test.what << ": the advisor part";
    }
    // The advisor's part refused: the resident's own fields stay too.
    cTestResident* spoiledAdvisor = MakeAtHome();
    // The advisor's part comes last, so the resident's fields have already been read when it is
    // refused. They may only be taken over once the whole record has been accepted.
    spoiledAdvisor->SetMonthCounter(-1);
    Save(*spoiledAdvisor);
    cJXAutoRefCount<cTestResident> halfRead(new cTestResident);
    halfRead->Fields().age = 9;
    EXPECT_FALSE(LoadInto(*halfRead));
    EXPECT_EQ(halfRead->Fields().age, 9) << "the advisor's part refused";
    std::vector<uint8> newer = Bytes(*Make());
    // One above the version 17 that is written now. Only the low byte changes, and the rest stays
    // a valid record.
    newer[0] = 18;
    cJXAutoRefCount<cTestResident> loaded(new cTestResident);
    EXPECT_FALSE(Load(*loaded, newer)) << "version 18";
}

TEST_F(ResidentTest, APortraitNameThatLeavesTheResidentFolderIsDropped)
{
    StartSystem();
    cTestResident* saved = MakeAtHome();
    // A bad portrait name is no reason to refuse a record: the name alone is emptied, while the
    // age of 44 and the other fields are kept.
    saved->Fields().bitmapFile.FromChar("../../secret.png");
    Save(*saved);
    cJXAutoRefCount<cTestResident> loaded(new cTestResident);
    ASSERT_TRUE(LoadInto(*loaded));
    EXPECT_STREQ(loaded->Fields().bitmapFile.ToChar(), "");
    EXPECT_EQ(loaded->Fields().age, 44) << "the rest of the record stands";
}

TEST_F(ResidentTest, AVersion11RecordSkipsItsOldModelsAndInitMakesANewDispatch)
{
    StartSystem();
    cTestResident* older = Make();
    // The current resident only lends its advisor's part; everything before that comes from the
    // old layout. It is saved under the same key, so LoadInto finds it like any other record.
    Save(cVersion11Record(*older));
    cJXAutoRefCount<cTestResident> loaded(new cTestResident);
    ASSERT_TRUE(LoadInto(*loaded));
    const tMyZellRecord& fields = loaded->Fields();
    EXPECT_EQ(fields.state, cIVQMMyZell::kAtHome);
    EXPECT_EQ(fields.slot, 3);
    EXPECT_EQ(fields.jobCellZ, 13);
    EXPECT_EQ(fields.generation, 4);
    EXPECT_FALSE(fields.male);
    EXPECT_STREQ(fields.bitmapFile.ToChar(), "ann.png");
    EXPECT_EQ(fields.carModelKey, cHBPersistResourceKey()) << "the five numbers are not a model";
    // The old record has no dispatch, and the load leaves the pointer null. Code that uses a
    // loaded resident has to wait for Init, which makes one.
    EXPECT_EQ(loaded->GetDispatch(), nullptr) << "no dispatch before Init";
    ASSERT_TRUE(loaded->Init(1));
    ASSERT_NE(loaded->GetDispatch(), nullptr);
    EXPECT_FALSE(loaded->GetDispatch()->GetCurrentDefaultDestination().HasOccupant())
        << "home is no building";
    loaded->Shutdown();
}

TEST_F(ResidentTest, APylonBeingDraggedIsNotSaved)
{
    StartSystem();
    cTestResident* saved = MakeAtHome();
    cJXAutoRefCount<cVQMPylonOccupant> pylon(new cVQMPylonOccupant);
    // The drag state is what keeps the pylon out of the record; the load succeeds and simply finds
    // none.
    pylon->SetDragState(true);
    saved->Fields().pylon = pylon;
    Save(*saved);
    cJXAutoRefCount<cTestResident> loaded(new cTestResident);
    ASSERT_TRUE(LoadInto(*loaded));
    EXPECT_EQ(loaded->Fields().pylon, nullptr);
    // The fixture keeps the resident after this test body ends, so it is left without the pylon.
    saved->Fields().pylon = nullptr;
}

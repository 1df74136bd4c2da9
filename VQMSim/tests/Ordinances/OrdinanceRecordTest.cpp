/*
 * Saves ordinances and their simulator, reads them back and compares what survives with what went
 * in. A test either stores a live object through SaveRecord or passes ReadWritten a callback that
 * streams raw fields, which lets it set the version and counts freely. Both ways end in a reader
 * that fills a fresh object, whose getters are then checked. The fixture lends the global resource
 * manager one shared fake exemplar, so a test decides through mResources whether the reader can
 * find exemplar values beside the saved ones. The classes have to be registered before a record
 * holding objects is loaded.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/HandWrittenRecord.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Budget/BudgetFixture.h"

#include <functional>

namespace
{
constexpr Key kOrdinanceRecordKey{0x7E0D2001, 0, 0};
constexpr uint32 kOrdinanceSaveVersion = 66;
constexpr uint32 kExemplarGroup = 0x7E0D2002;

// Called from SetUp for each test, yet the director is built and added once per process, because
// both statics below are initialised on the first call and skipped afterwards.
void RegisterOrdinanceClasses()
{
    class cOrdinanceDirector : public cJXCOMDllDirector
    {
    public:
        cOrdinanceDirector()
        {
            // The cast goes through cIVQMOrdinance, so the cIHBUnknown handed out is the one
            // belonging to that interface of the object.
            AddCls(cVQMOrdinanceSimple::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMOrdinance*>(new cVQMOrdinanceSimple); });
        }
        uint32 GetDirectorID() const override { return 0x7E0D20; }
    };
    static cOrdinanceDirector sDirector;
    // The comma expression runs AddDirector inside the initialiser of a static, which is what
    // limits it to one call; the value kept is simply true.
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
    (void)sAdded;
}

// An ordinance record of the version with no misc properties of its own,
// naming the exemplar of the key.
void WriteOrdinanceRecord(cIHBOStream& out, uint16 version, uint32 id, const cHBPersistResourceKey& key = {})
{
    // Fields follow one another with no tags, so the order and width of each call here is the
    // format. Changing one shifts everything behind it for the reader.
    out.SetUint16(version);
    out.SetUint8(1);
    out.SetUint32(id);
    out.SetHBStr(cJXString("Tire Recycling"));
    out.SetHBStr(cJXString("Saves tires"));
    out.SetUint32(1990);
    // This is the chance the tests read back: a version 1 record yields 50 / 100 = 0.5, while a
    // version 4 record yields 50.0 unchanged.
    out.SetFloat32(50.0f);
    out.SetSint64(-100);
    out.SetSint64(-20);
    out.SetSint64(300);
    out.SetFloat32(0.25f);
    out.SetUint32(7);
    out.SetUint8(1);
    out.SetUint8(1);
    out.SetUint8(1);
    // Comes back as the monthly adjusted income. It differs from the 300 above, so a reader that
    // mixed up the two amounts would be noticed.
    out.SetSint64(280);
    // Records before this version lack the byte altogether, so the fields after it start one byte
    // earlier in them.
    if (version >= cVQMOrdinanceSimple::kFirstIncomeFlagVersion)
        out.SetUint8(0);
    out.SetUint16(2);
    out.SetUint16(2);
    out.SetUint32(0);
    // The key is stored as group, type, instance, whereas a Key in braces is written type, group,
    // instance.
    out.SetUint32(key.group);
    out.SetUint32(key.type);
    out.SetUint32(key.instance);
}
} // namespace

// Ordinances and the simulator saved with the class serializer and read
// back, and records written by hand.
class OrdinanceRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last. The clock is put into the city
        // before OnCityCreate announces it, so the city is already complete at that point.
        SaveTest::SetUp();
        RegisterOrdinanceClasses();
        mResources.AddRef();
        WL::spRM = &mResources;
        mCity.mpSimulator = &mClock;
        WL::OnCityCreate(&mCity);
    }
    void TearDown() override
    {
        WL::OnCityDestroy(&mCity);
        WL::spRM = nullptr;
        SaveTest::TearDown();
    }

    // There is one exemplar for the whole fixture. A call rekeys it and sets its ID but leaves
    // other properties alone, so values set earlier in a test are still there when Ordinance calls
    // this again. A call with a second ID would leave both map entries pointing at the same
    // object.
    cFakeExemplar& Exemplar(uint32 id)
    {
        cFakeExemplar& exemplar = mExemplar;
        exemplar.mKey = {cIKZResExemplar::kType, kExemplarGroup, id};
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cVQMOrdinanceSimple::kPropID, id);
        mResources.mObjects[exemplar.mKey] = &exemplar;
        return exemplar;
    }
    // The key has to be set before Init, which takes the ordinance's values from the exemplar that
    // key names.
    cJXAutoRefCount<cVQMOrdinanceSimple> Ordinance(uint32 id)
    {
        cJXAutoRefCount<cVQMOrdinanceSimple> ordinance(new cVQMOrdinanceSimple);
        ordinance->SetKey(Exemplar(id).mKey);
        ordinance->Init();
        return ordinance;
    }
    // What Read answers for the record under the key of a save that keeps
    // no objects.
    bool ReadPlain(const std::string& name, cIHBSerializable& record)
    {
        return ReadPlainRecord(name, kOrdinanceRecordKey, record);
    }
    bool ReadWritten(cIHBSerializable& record, const std::function<void(cIHBOStream&)>& write)
    {
        // The counter gives each call its own file, hand0.vqm, then hand1.vqm, so tests that call
        // this in a loop don't read an earlier round's record.
        const std::string name = "hand" + std::to_string(mHandWritten++) + ".vqm";
        cHandWrittenRecord written(write);
        SaveRecord(name, kOrdinanceRecordKey, written);
        return ReadPlain(name, record);
    }

    cRecordingResourceManager mResources;
    cFakeExemplar mExemplar;
    cBudgetClock mClock;
    cBudgetCity mCity;
    int mHandWritten = 0;
};

TEST_F(OrdinanceRecord, AnOrdinanceRoundTripsKeepingSavedValuesWithoutItsExemplar)
{
    cKZPropertyHelp::SetPropertyValue(&Exemplar(0x51).mProperties, cVQMOrdinanceSimple::kPropEnactmentIncome,
                                      int64(-750));
    cKZPropertyHelp::SetPropertyValue(&mExemplar.mProperties, cVQMOrdinanceSimple::kPropName,
                                      cJXString("Smoke Detectors"));
    cJXAutoRefCount<cVQMOrdinanceSimple> ordinance = Ordinance(0x51);
    ordinance->ForceAvailable(true);
    ordinance->ForceOn(true);
    ordinance->ForceMonthlyAdjustedIncome(-42);
    SaveRecord("ordinance.vqm", kOrdinanceRecordKey, *ordinance);

    // With the exemplar gone from the resource manager, the name and the -750 can come from
    // nowhere but the record.
    mResources.mObjects.clear();
    cJXAutoRefCount<cVQMOrdinanceSimple> loaded(new cVQMOrdinanceSimple);
    ASSERT_TRUE(ReadPlain("ordinance.vqm", *loaded));
    EXPECT_EQ(loaded->GetID(), 0x51u);
    EXPECT_STREQ(loaded->GetName().ToChar(), "Smoke Detectors");
    EXPECT_EQ(loaded->GetEnactmentIncome(), -750);
    EXPECT_TRUE(loaded->IsOn());
    EXPECT_EQ(loaded->GetMonthlyAdjustedIncome(), -42);
}

TEST_F(OrdinanceRecord, OldRecordsMarkOnlyTheLegacyIncomeOrdinanceUnlessTheExemplarSays)
{
    struct Case
    {
        uint16 version;
        uint32 id;
        bool exemplarSaysIncome;
        bool income;
        float chance;
    };
    const uint32 legacy = cVQMOrdinanceSimple::kLegacyIncomeOrdinanceID;
    // Version 1 has no income flag, so the ID decides: the legacy one counts as income, 0x51 does
    // not. In version 4 the stored byte of 0 wins even for the legacy ID.
    for (const Case& c : {Case{1, legacy, false, true, 0.5f}, Case{1, 0x51, false, false, 0.5f},
                          Case{4, legacy, false, false, 50.0f}})
    {
        SCOPED_TRACE(c.id);
        cJXAutoRefCount<cVQMOrdinanceSimple> loaded(new cVQMOrdinanceSimple);
        // No key is passed, and no exemplar has been put into mResources in this test, so the
        // record alone supplies the values.
        ASSERT_TRUE(
            ReadWritten(*loaded, [&](cIHBOStream& out) { WriteOrdinanceRecord(out, c.version, c.id); }));
        EXPECT_EQ(loaded->IsIncomeOrdinance(), c.income);
        EXPECT_EQ(loaded->GetChanceAvailability().GetFraction(), c.chance);
        EXPECT_EQ(loaded->GetMonthlyAdjustedIncome(), 280);
    }
}

TEST_F(OrdinanceRecord, AnExemplarCarryingTheIncomeFlagOverridesAnOldRecord)
{
    cKZPropertyHelp::SetPropertyValue(&Exemplar(0x51).mProperties,
                                      cVQMOrdinanceSimple::kPropIsIncomeOrdinance, true);
    cKZPropertyHelp::SetPropertyValue(&mExemplar.mProperties, cVQMOrdinanceSimple::kPropEnactmentIncome,
                                      int64(-5));
    cJXAutoRefCount<cVQMOrdinanceSimple> loaded(new cVQMOrdinanceSimple);
    ASSERT_TRUE(
        ReadWritten(*loaded, [&](cIHBOStream& out) { WriteOrdinanceRecord(out, 1, 0x51, mExemplar.mKey); }));
    EXPECT_TRUE(loaded->IsIncomeOrdinance());
    // The exemplar's values win over the saved ones where it has them.
    EXPECT_EQ(loaded->GetEnactmentIncome(), -5);
    // The exemplar carries no retracment income, so the saved -20 stays, while the saved enactment
    // income of -100 gave way to -5.
    EXPECT_EQ(loaded->GetRetracmentIncome(), -20);
}

TEST_F(OrdinanceRecord, RecordsOfLaterVersionsAreRefused)
{
    cJXAutoRefCount<cVQMOrdinanceSimple> ordinance(new cVQMOrdinanceSimple);
    EXPECT_FALSE(ReadWritten(*ordinance, [](cIHBOStream& out) { WriteOrdinanceRecord(out, 5, 0x51); }));
    // An ID still at 0 shows that the refused record left nothing in the object, although its ID
    // field was there to be read.
    EXPECT_EQ(ordinance->GetID(), 0u);

    // These stand on either side of the 4 written by the count test below. The rest of the record
    // is complete and lists no ordinances, which leaves the version as the reason for refusal.
    for (uint16 version : {3, 5})
    {
        cJXAutoRefCount<cVQMOrdinanceSimulator> simulator(new cVQMOrdinanceSimulator);
        EXPECT_FALSE(ReadWritten(*simulator,
                                 [&](cIHBOStream& out)
                                 {
                                     out.SetUint16(version);
                                     out.SetSint64(1);
                                     out.SetSint64(2);
                                     out.SetUint32(0);
                                     out.SetSint64(3);
                                 }))
            << version;
        EXPECT_EQ(simulator->GetOrdinanceMonthlyExpense(), 0);
    }
}

TEST_F(OrdinanceRecord, ASimulatorCountPastItsBytesIsRefused)
{
    cJXAutoRefCount<cVQMOrdinanceSimulator> simulator(new cVQMOrdinanceSimulator);
    EXPECT_FALSE(ReadWritten(*simulator,
                             [](cIHBOStream& out)
                             {
                                 out.SetUint16(4);
                                 out.SetSint64(1);
                                 out.SetSint64(2);
                                 // Claims 1,073,741,824 ordinances with no bytes behind the count.
                                 // The reader has to turn this down instead of trusting the
                                 // number, and must not keep the two amounts it has already
                                 // passed.
                                 out.SetUint32(0x40000000);
                             }));
    EXPECT_EQ(simulator->GetOrdinanceMonthlyIncome(), 0);
}

TEST_F(OrdinanceRecord, TheSimulatorRoundTripsItsOrdinancesKeyedByID)
{
    cJXAutoRefCount<cVQMOrdinanceSimulator> simulator(new cVQMOrdinanceSimulator);
    cJXAutoRefCount<cVQMOrdinanceSimple> ordinance = Ordinance(0x51);
    cKZPropertyHelp::SetPropertyValue(&mExemplar.mProperties, cVQMOrdinanceSimple::kPropEnactmentIncome,
                                      int64(-300));
    // Ordinance ran Init before the -300 was set, so the exemplar has to be read again for the
    // amount to reach the ordinance.
    ordinance->FromData(mExemplar.mKey);
    simulator->AddOrdinance(ordinance);
    simulator->SetOrdinanceOn(0x51, true);
    SaveRecord("simulator.vqm", kOrdinanceRecordKey, *simulator);

    cJXAutoRefCount<cVQMOrdinanceSimulator> loaded(new cVQMOrdinanceSimulator);
    // The simulator's record refers to its ordinances as objects of the save, so it goes through
    // LoadRecord rather than ReadPlain, which serves saves without objects.
    ASSERT_TRUE(LoadRecord("simulator.vqm", kOrdinanceRecordKey, kOrdinanceSaveVersion, *loaded));
    // Keyed at Init, once every object of the save is read.
    ASSERT_TRUE(loaded->Init());
    // Keyed by the ordinance's ID, not by its class.
    EXPECT_TRUE(loaded->IsOrdinanceOn(0x51));
    EXPECT_EQ(loaded->GetOrdinanceByID(cVQMOrdinanceSimple::kCLSID), nullptr);
    loaded->DoMonthlySimulation();
    // No month passed between enacting and saving, so the one-off 300 was still waiting. It has to
    // survive the save and be booked in the first month after loading.
    EXPECT_EQ(loaded->GetOrdinanceMonthlyExpense(), 300);
}

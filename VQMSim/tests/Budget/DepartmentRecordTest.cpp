/*
 * Checks how departments and line items are saved and read, in two ways. SaveRoot and LoadRoot
 * pass whole object graphs through a segment's class objects, which needs the classes registered
 * beforehand so that loading can create them. ReadWritten instead feeds a hand-written stream to
 * one object's Read, so a test can choose the version, the counts and where the record ends. The
 * tests cover a full round trip, an older record's funding scale, refused records that leave the
 * object as it was, and a line that keeps its owner.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMSim/tests/Budget/DepartmentFixture.h"

#include <functional>

namespace
{
constexpr uint32 kSavedHolderClass = 0x7E5A0D01;
constexpr uint32 kRecordSaveVersion = 66;
constexpr Key kHandWrittenKey{0x7E5A0D02, 0, 0};

// A property holder that is saved with the city, as an occupant is.
class cSavedHolder : public cKZPropertyHolder, public cIHBSerializable
{
public:
    // The serializable side is answered here because the property holder base is only asked about
    // the other interfaces. The caller receives a counted reference, as with any successful
    // QueryInterface.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBSerializable::kIID)
            return cKZPropertyHolder::QueryInterface(iid, out);
        *out = static_cast<cIHBSerializable*>(this);
        AddRef();
        return true;
    }
    // Both bases are counted through the property holder's one count, so a reference taken through
    // either interface keeps the whole object alive.
    uint32 AddRef() override { return cKZPropertyHolder::AddRef(); }
    uint32 Release() override { return cKZPropertyHolder::Release(); }
    // Only the tag goes into the record, and Read takes back the same four bytes. The holder's
    // properties are not saved.
    bool Write(cIHBOStream& stream) const override { return stream.SetUint32(mnTag); }
    bool Read(cIHBIStream& stream) override { return stream.GetUint32(mnTag); }
    // Must be the ID that the director registers for this class, since that is how the object is
    // created again on loading.
    uint32 GetHBCLSID() const override { return kSavedHolderClass; }

    uint32 mnTag = 0;
};

void RegisterDepartmentClasses()
{
    class cDepartmentDirector : public cJXCOMDllDirector
    {
    public:
        cDepartmentDirector()
        {
            // Each factory casts to one named interface first, which fixes the base through which
            // the new object becomes a cIHBUnknown.
            AddCls(cVQMDepartmentBudget::kCLSID,
                   []() -> cIHBUnknown*
                   { return static_cast<cIVQMDepartmentBudget*>(new cVQMDepartmentBudget); });
            AddCls(cVQMLineItem::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMLineItem*>(new cVQMLineItem); });
            AddCls(kSavedHolderClass,
                   []() -> cIHBUnknown* { return static_cast<cIKZPropertyHolder*>(new cSavedHolder); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD2; }
    };
    // SetUp calls this function for each test, but function statics are initialized once, so the
    // director is added a single time and lives until the program ends.
    static cDepartmentDirector sDirector;
    static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
    (void)sAdded;
}

using SavedDepartmentObject = cJXAutoRefCount<cIHBSerializable>;

// Departments saved through the class serializer and read back, and records
// written field by field.
class DepartmentRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        RegisterDepartmentClasses();
        WL::spBudgetSim = &mBudget;
    }
    void TearDown() override
    {
        WL::spBudgetSim = nullptr;
        SaveTest::TearDown();
    }

    bool SaveRoot(const std::string& name, cIHBSerializable* root)
    {
        Segment segment = Open(name, false, true);
        OStream out;
        if (!mOpened || !segment->OpenOStream(kRootKey, Slot(out), true))
            return false;
        // The root stream is closed before SaveClassObjects runs. The outcomes are kept rather
        // than returned early, and Close stands first in the final condition, so a failed write
        // still closes the segment.
        out->WriteHBSerializable(root);
        const bool written = segment->CloseOStream(out) && !out->GetError();
        const bool saved = segment->SaveClassObjects();
        return segment->Close() && written && saved;
    }

    SavedDepartmentObject LoadRoot(const std::string& name)
    {
        SavedDepartmentObject root;
        Segment segment = Open(name, true, false);
        IStream in;
        // The class objects are loaded before the root stream is read, so that the root's
        // reference can be resolved to one of them. If a step fails, the stream is not read and
        // the caller gets a null root.
        if (mOpened && segment->LoadClassObjects(kRecordSaveVersion) &&
            segment->OpenIStream(kRootKey, Slot(in)))
        {
            cJXAutoRefCount<cIHBVariant> saveVersion(new cJXVariant(kRecordSaveVersion));
            // The save version travels as the stream's user data and is set before the first read
            // from it.
            in->SetUserData(saveVersion);
            // The reference is written straight into the smart pointer, which then owns it.
            in->ReadHBSerializable(reinterpret_cast<cIHBSerializable**>(root.AsPPVoidParam()), false);
            segment->CloseIStream(in);
        }
        segment->Close();
        return root;
    }

    // What Read answers for a record written by hand.
    bool ReadWritten(cIHBSerializable& object, const std::function<void(cIHBOStream&)>& write)
    {
        // Each call takes a new file name, hand0.vqm, then hand1.vqm and so on, so several records
        // in one test never share a file.
        const std::string name = "hand" + std::to_string(mHandWritten++) + ".vqm";
        {
            // The inner scope lets go of the writing segment before the same file is opened for
            // reading.
            Segment segment = Open(name, false, true);
            OStream out;
            if (!mOpened || !segment->OpenOStream(kHandWrittenKey, Slot(out), true))
                return false;
            write(*out);
            segment->CloseOStream(out);
            segment->Close();
        }
        Segment segment = Open(name, true, false);
        IStream in;
        if (!mOpened || !segment->OpenIStream(kHandWrittenKey, Slot(in)))
            return false;
        // Read gets the bare stream, with no class objects loaded and no save version set as user
        // data. Its answer is kept until the stream and segment are closed.
        const bool read = object.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    cItemKeepingBudget mBudget;
    int mHandWritten = 0;
};

// A department record up to its line count.
void WriteDepartmentHead(cIHBOStream& out, uint16 version, float funding, float maximum)
{
    // The order and widths must match what the department's Read expects. The two funding values
    // are written as given, so the caller picks the scale that suits the version: 75.0 for version
    // 9, but 0.5 for version 10.
    out.SetUint16(version);
    out.SetUint8(1);
    out.SetUint32(0x28F55A9F);
    out.SetHBStr(cJXString("Fire"));
    out.SetUint32(0x4A357B40);
    out.SetFloat32(funding);
    out.SetFloat32(maximum);
    out.SetSint64(900);
    out.SetUint8(0);
}

TEST_F(DepartmentRecord, ADepartmentWithItsLinesAndObjectsRoundTrips)
{
    cJXAutoRefCount<cVQMDepartmentBudget> department(new cVQMDepartmentBudget);
    department->Init();
    department->SetDepartmentID(0xA2963983);
    department->SetBudgetGroup(0x4A357B40);
    department->SetMaxAllowedFundingPercentage(VQMPercentage(1.2f));
    department->SetFundingPercentage(VQMPercentage(0.6f), 0);
    department->SetTotalSpending(12345);
    department->SetDepartmentName(0x6A3FF01C, 0xA2963983);
    cIVQMLineItem* stations = department->CreateLineItem(7, false);
    stations->SetFullExpenses(1000);
    stations->SetIncome(20);
    stations->SetSecondaryInfoField(-3);
    stations->SetDisplayFlag(8, true);
    cIVQMLineItem* local = department->CreateLineItem(9, true);
    local->SetType(cIVQMLineItem::kLineItemTypeKeepsExpenses);
    cJXAutoRefCount<cSavedHolder> holder(new cSavedHolder);
    holder->mnTag = 0xBEEF;
    mBudget.AddItem(holder, 0xA2963983, 9, 4, 250);
    department->AddLocallyFundedObject(holder, 4);
    department->SetFixedFunding(true);
    ASSERT_TRUE(SaveRoot("department.vqm", static_cast<cIHBSerializable*>(department.operator->())));
    department->Shutdown();

    SavedDepartmentObject root = LoadRoot("department.vqm");
    ASSERT_TRUE(root);
    cJXAutoRefCount<cIVQMDepartmentBudget> loaded;
    // LoadRoot hands back the serializable side, so the department interface has to be asked for.
    ASSERT_TRUE(root->QueryInterface(cIVQMDepartmentBudget::kIID, loaded.AsPPVoidParam()));
    EXPECT_EQ(loaded->GetDepartmentID(), 0xA2963983u);
    EXPECT_EQ(loaded->GetBudgetGroup(), 0x4A357B40u);
    EXPECT_EQ(loaded->GetFundingPercentage().GetFraction(), 0.6f);
    EXPECT_EQ(loaded->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
    EXPECT_EQ(loaded->GetTotalSpending(), 12345);
    EXPECT_TRUE(loaded->GetIsFixedFunding());
    // The budget's item is filed under the original holder, which is still alive at another
    // address. The 250 in this sum therefore comes from the saved record, not from asking about
    // the loaded holder.
    EXPECT_EQ(loaded->GetIdealMonthlyFunding(), 1250);
    EXPECT_EQ(loaded->GetTotalExpenses(), 750);

    cIVQMLineItem* line = loaded->GetLineItem(7);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetIncome(), 20);
    EXPECT_EQ(line->GetSecondaryInfoField(), -3);
    // The 8 set above joins the 5 the line had without the test setting it: 8 + 5 = 13.
    EXPECT_EQ(line->GetDisplayFlags(), 13u);
    EXPECT_FALSE(line->IsLocalFundingItem());
    ASSERT_NE(loaded->GetLineItem(9), nullptr);
    EXPECT_TRUE(loaded->GetLineItem(9)->IsLocalFundingItem());
    EXPECT_EQ(loaded->GetLineItem(9)->GetType(), cIVQMLineItem::kLineItemTypeKeepsExpenses);

    std::list<cJXAutoRefCount<cIKZPropertyHolder>> holders;
    loaded->GetLocallyFundedItemsByPurpose(4, holders);
    ASSERT_EQ(holders.size(), 1u);
    cJXAutoRefCount<cIHBSerializable> savedHolder;
    ASSERT_TRUE(holders.front()->QueryInterface(cIHBSerializable::kIID, savedHolder.AsPPVoidParam()));
    // A new holder starts with tag 0, so 0xBEEF shows that the holder's own record was read. The
    // downcast relies on the registered factory having made a cSavedHolder.
    EXPECT_EQ(static_cast<cSavedHolder*>(static_cast<cIHBSerializable*>(savedHolder))->mnTag, 0xBEEFu);

    // This tick comes before the log is attached, so messages left over from loading are not
    // counted. The one message expected below then belongs to the income change from 20 to 30.
    mServer->OnTick(0);
    cMessageLog log;
    mServer->AddNotification(&log, cVQMDepartmentBudget::kMsgAmountsChanged);
    line->SetIncome(30);
    mServer->OnTick(0);
    EXPECT_EQ(log.mMessages.size(), 1u) << "the loaded line speaks for the loaded department";
    // The log is a local object, so it has to be taken off the server before the test ends.
    mServer->RemoveNotification(&log, cVQMDepartmentBudget::kMsgAmountsChanged);

    const Key departments = cVQMCOMSerializer::ClassKey(cVQMDepartmentBudget::kCLSID);
    const Key lines = cVQMCOMSerializer::ClassKey(cVQMLineItem::kCLSID);
    // Puts the income back to its saved value, as otherwise the line records compared below would
    // differ.
    line->SetIncome(20);
    ASSERT_TRUE(SaveRoot("again.vqm", root));
    EXPECT_EQ(Records("again.vqm").at(departments), Records("department.vqm").at(departments));
    EXPECT_EQ(Records("again.vqm").at(lines), Records("department.vqm").at(lines));
}

TEST_F(DepartmentRecord, AnOlderRecordKeepsItsFundingInPercent)
{
    cJXAutoRefCount<cVQMDepartmentBudget> department(new cVQMDepartmentBudget);
    ASSERT_TRUE(ReadWritten(*department,
                            [](cIHBOStream& out)
                            {
                                // Version 9 holds percentages, so 75.0 reads as 0.75 and 100.0 as
                                // 1.0. The four zero counts after the head complete the record.
                                WriteDepartmentHead(out, 9, 75.0f, 100.0f);
                                out.SetUint32(0);
                                out.SetUint32(0);
                                out.SetUint32(0);
                                out.SetUint32(0);
                            }));
    EXPECT_EQ(department->GetFundingPercentage().GetFraction(), 0.75f);
    EXPECT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.0f);
    EXPECT_EQ(department->GetDepartmentID(), 0x28F55A9Fu);
    EXPECT_EQ(department->GetTotalSpending(), 900);
    cJXString name;
    department->GetDepartmentName(name);
    EXPECT_STREQ(name.ToChar(), "Fire") << "the saved name stands when it has no resource";
}

TEST_F(DepartmentRecord, ANewerOrOverlongRecordIsRefusedAndChangesNothing)
{
    // In turn: a version above 10, a line count of 0xFFFFFFFF with no lines behind it, a second
    // count of 1000 followed by just eight bytes, and a record that ends after two of its counts.
    const std::function<void(cIHBOStream&)> refused[] = {
        [](cIHBOStream& out) { WriteDepartmentHead(out, 11, 0.5f, 1.0f); },
        [](cIHBOStream& out)
        {
            WriteDepartmentHead(out, 10, 0.5f, 1.0f);
            out.SetUint32(0xFFFFFFFF);
        },
        [](cIHBOStream& out)
        {
            WriteDepartmentHead(out, 10, 0.5f, 1.0f);
            out.SetUint32(0);
            out.SetUint32(1000);
            out.SetUint64(0);
        },
        [](cIHBOStream& out)
        {
            WriteDepartmentHead(out, 10, 0.5f, 1.0f);
            out.SetUint32(0);
            out.SetUint32(0);
        },
    };
    for (size_t i = 0; i < std::size(refused); ++i)
    {
        cJXAutoRefCount<cVQMDepartmentBudget> department(new cVQMDepartmentBudget);
        department->SetDepartmentID(5);
        department->CreateLineItem(1, false);
        EXPECT_FALSE(ReadWritten(*department, refused[i])) << i;
        EXPECT_EQ(department->GetDepartmentID(), 5u) << i;
        EXPECT_EQ(department->GetFundingPercentage().GetFraction(), 1.0f) << i;
        EXPECT_NE(department->GetLineItem(1), nullptr) << i;
    }
}

// A line item record naming no department.
void WriteLineItemRecord(cIHBOStream& out, uint16 version)
{
    out.SetUint16(version);
    out.SetHBStr(cJXString("Stations"));
    // Four different amounts, so that a mixed-up order can show; the ownership test below finds
    // the 2 as its department's ideal funding.
    for (int64 value : {1, 2, 3, 4})
        out.SetSint64(value);
    // The line's ID, which the tests read back through GetID.
    out.SetUint32(77);
    out.SetUint32(5);
    out.SetUint8(1);
    out.SetUint16(1);
    out.SetUint64(0); // no department
    out.SetUint32(0);
    out.SetUint32(0);
}

TEST_F(DepartmentRecord, OnlyTheCurrentLineItemRecordIsRead)
{
    // Takes one version on either side of 4, so both older and newer records must be refused. A
    // refused line keeps the ID 0 it was made with.
    for (uint16 version : {3, 4, 5})
    {
        cJXAutoRefCount<cVQMLineItem> line(new cVQMLineItem);
        const bool read =
            ReadWritten(*line, [version](cIHBOStream& out) { WriteLineItemRecord(out, version); });
        EXPECT_EQ(read, version == 4) << version;
        EXPECT_EQ(line->GetID(), version == 4 ? 77u : 0u) << version;
    }
}

TEST_F(DepartmentRecord, ALineReadWhileADepartmentOwnsItStaysWithThatDepartment)
{
    cJXAutoRefCount<cVQMDepartmentBudget> department(new cVQMDepartmentBudget);
    // The line is created under 77, the ID the record also carries, so reading does not change the
    // ID by which the department knows it.
    cIVQMLineItem* line = department->CreateLineItem(77, false);
    ASSERT_TRUE(ReadWritten(*static_cast<cVQMLineItem*>(line),
                            [](cIHBOStream& out) { WriteLineItemRecord(out, 4); }));
    // The record names no department, yet the line must keep its owner. The ideal funding of 2
    // then shows that the department counts the amounts just read.
    EXPECT_EQ(static_cast<cVQMLineItem*>(line)->GetDepartment(), department.operator->());
    EXPECT_EQ(department->GetIdealMonthlyFunding(), 2);
}
} // namespace

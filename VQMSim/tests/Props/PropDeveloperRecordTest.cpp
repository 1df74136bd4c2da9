/*
 * Saves prop records into packages on disk and loads them into new developers, to check which
 * record versions are accepted and when the signs-and-labels switch is restored. The fixture adds
 * a temporary folder to the inherited city set-up. One test lets the developer write its own
 * record, the other uses a hand-written record so that it can choose the version number.
 */
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/tests/Props/PropWorld.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace PropWorld;

namespace
{
const cHBPersistResourceKey kPropRecordKey{cVQMPropDeveloper::kCLSID, 0, 1};

// A record of an older or newer version, with a running scan and no
// requesters, components or props.
class cHandWrittenPropRecord : public cUncounted<cIHBSerializable>
{
public:
    explicit cHandWrittenPropRecord(uint16 version) : mVersion(version) {}
    // The values are read back by position, so their order and widths must match what
    // cVQMPropDeveloper reads.
    bool Write(cIHBOStream& stream) const override
    {
        stream.SetUint16(mVersion);
        stream.SetSint8(cVQMPropDeveloper::kScanRunning);
        stream << ScanningIterator(cJXRect{0, 0, 3, 3});
        stream.SetUint8(1);
        stream.SetUint32(0);
        for (int i = 0; i < 3; ++i)
            VQMWriteHBSerializable(stream, nullptr);
        for (int i = 0; i < 4; ++i)
            stream.SetUint32(0);
        stream << true;
        for (int i = 0; i < 5; ++i)
            stream.SetUint32(0);
        // Version 5 adds this tail, and its first value is the switch: a version 4 record loads
        // without it and leaves the switch as it was.
        if (mVersion >= 5)
        {
            stream << true;
            stream.SetUint32(0);
        }
        return !stream.GetError();
    }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return 0; }
    uint16 mVersion;
};
} // namespace

class PropDeveloperRecordTest : public PropDeveloperTest
{
protected:
    void SetUp() override
    {
        PropDeveloperTest::SetUp();
        // The process ID and test name keep the folders of tests running in parallel apart.
        mFolder = std::filesystem::temp_directory_path() /
                  ("qm-props-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        PropDeveloperTest::TearDown();
    }
    std::string Package(const char* name) const { return (mFolder / name).string(); }

    std::filesystem::path mFolder;
};

TEST_F(PropDeveloperRecordTest, TheSignsAndLabelsSwitchComesBackFromARecordThatKeepsIt)
{
    mpDeveloper->ShowSignsAndLabels(false);
    SaveRecordPackage(*mpDeveloper, kPropRecordKey, Package("props.sc4"));

    cJXAutoRefCount<cVQMPropDeveloper> loaded(new cVQMPropDeveloper());
    ASSERT_TRUE(LoadRecordPackage(*loaded, kPropRecordKey, Package("props.sc4"), false));
    EXPECT_FALSE(loaded->AreSignsAndLabelsVisible());
}

TEST_F(PropDeveloperRecordTest, AnOlderRecordKeepsTheSwitchAndANewerOneIsRefused)
{
    mpDeveloper->ShowSignsAndLabels(false);
    // Versions 3 and 4 differ here in nothing but the number written, so 3 is refused by its
    // number alone.
    const std::pair<uint16, bool> versions[] = {{3, false}, {4, true}, {5, true}, {6, false}};
    for (const auto& [version, read] : versions)
    {
        SCOPED_TRACE(version);
        const std::string path = Package(("v" + std::to_string(version) + ".sc4").c_str());
        SaveRecordPackage(cHandWrittenPropRecord(version), kPropRecordKey, path);
        cJXAutoRefCount<cVQMPropDeveloper> loaded(new cVQMPropDeveloper());
        // Starts at off because the version 5 record holds on; a switch found on afterwards was
        // set by the record.
        loaded->ShowSignsAndLabels(false);
        EXPECT_EQ(LoadRecordPackage(*loaded, kPropRecordKey, path, false), read);
        // Only a record that keeps the switch changes it.
        EXPECT_EQ(loaded->AreSignsAndLabelsVisible(), version == 5);
        // The written scan rectangle ends at 3, so a 0 shows that a refused record left the
        // iterator at its initial value.
        EXPECT_EQ(loaded->GetTractIterator().mRect.right, read ? 3 : 0);
    }
}

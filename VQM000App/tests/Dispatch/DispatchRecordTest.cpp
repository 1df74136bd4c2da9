/*
 * Saves a dispatch manager to a record, in some tests changes the record's bytes, then loads it
 * into a fresh manager and checks what came through. The fixture's single police source serves the
 * saving and the loading managers alike, so both see the same stations. Loading brings the state
 * back as it was written, tool pylons included; Init then clears the tool and its pylons, so a
 * test about a started city calls Init after Load. Managers that were initialised are shut down
 * before their reference goes.
 */
#include "VQM000App/tests/Dispatch/DispatchWorld.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
const Key kDispatchKey{cVQMDispatchManager::kCLSID, 0, 1};
constexpr uint32 kDispatchSaveVersion = 66;
// The record's version, then the number of dispatches.
constexpr size_t kCountOffset = 2;

using HeldManager = cJXAutoRefCount<cVQMDispatchManager>;

// A station that is not saved with the city.
class cUnsavedStation : public cTestOccupant
{
public:
    using cTestOccupant::cTestOccupant;
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Refusing this one interface is what makes the station unsaved: a save that asks for it
        // gets false, while other requests are answered as usual.
        return iid != cIHBSerializable::kIID && cTestOccupant::QueryInterface(iid, out);
    }
};
} // namespace

// Dispatch manager records in a game save, with the stations and pylons
// they refer to; units on the road are not saved objects of their own here.
class DispatchRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        cTestOccupant::RegisterClass();
        SaveTest::SetUp();
        JXGetCOMDllDirector()->AddDirector(&mDispatchClasses);
    }
    void TearDown() override
    {
        // The director is a member of the fixture, so it has to leave the global list before the
        // fixture is destroyed.
        JXGetCOMDllDirector()->RemoveDirector(&mDispatchClasses);
        SaveTest::TearDown();
    }

    HeldManager NewManager()
    {
        HeldManager manager(new cVQMDispatchManager());
        manager->RegisterDispatchSource(&mPolice);
        return manager;
    }
    // A manager whose police tool is out with two units at home, a third
    // on the road and its first pylon carried, saved as city.vqm.
    void SaveWithToolActive()
    {
        mPolice.AddStation(0.0f, 0.0f, 48.0f, 48.0f, 3, 1);
        HeldManager manager = NewManager();
        manager->Init();
        // A failed ASSERT in a helper leaves just the helper. The test that called it goes on, so
        // later failures there may follow from this one.
        ASSERT_TRUE(manager->BeginDispatchTool(kPolice));
        ASSERT_EQ(manager->Dispatch(kPolice, 100.0f, 200.0f), 1u);
        manager->SetActivePylon(manager->GetAvailablePylons().front());
        SaveRecord("city.vqm", kDispatchKey, *manager);
        manager->Shutdown();
    }
    bool Load(const std::string& name, cVQMDispatchManager& manager)
    {
        return LoadRecord(name, kDispatchKey, kDispatchSaveVersion, manager);
    }
    // A manager with a dispatch of its own, to show what a refused record
    // leaves.
    HeldManager ManagerWithADispatch()
    {
        // Stations added earlier must not take the call. With their flags at 0 the dispatch goes
        // to the new station and carries its number, 40.
        for (cFakeDispatchSource::Station& station : mPolice.mStations)
            station.flags = 0;
        mPolice.AddStation(500.0f, 500.0f, 516.0f, 516.0f, 1, 40);
        HeldManager manager = NewManager();
        EXPECT_EQ(manager->Dispatch(kPolice, 1.0f, 1.0f), 1u);
        return manager;
    }
    static void ExpectOnlyItsOwnDispatch(cVQMDispatchManager& manager)
    {
        cIVQMDispatchManager::DispatchInfo info;
        ASSERT_EQ(manager.GetDispatchCount(kPolice), 1u);
        // The saved record and this manager both number their dispatch 1, so the ID cannot tell
        // them apart. The call number can: 1 comes from the record, 40 from the manager's own
        // station.
        ASSERT_TRUE(manager.GetDispatchInfo(1, info));
        EXPECT_EQ(info.callNumber, 40u);
    }

    cDispatchClassDirector mDispatchClasses;
    cFakeDispatchAutomata mAutomata;
    cDispatchAutomataInCity mInCity{&mAutomata};
    cFakeDispatchSource mPolice{kPolice};
};

TEST_F(DispatchRecord, ACitySavedWithTheToolOutLoadsWithoutToolOrPylonsButWithItsDispatches)
{
    SaveWithToolActive();
    HeldManager loaded = NewManager();
    ASSERT_TRUE(Load("city.vqm", *loaded));
    EXPECT_EQ(loaded->GetAvailablePylons().size(), 2u) << "as saved, until the city starts it";
    loaded->Init();

    EXPECT_EQ(loaded->GetToolDispatchType(), cIVQMDispatchManager::kNoDispatchTool);
    EXPECT_TRUE(loaded->GetAvailablePylons().empty());
    EXPECT_EQ(loaded->GetActivePylon(), nullptr);
    cIVQMDispatchManager::DispatchInfo info;
    ASSERT_TRUE(loaded->GetDispatchInfo(1, info));
    EXPECT_EQ(info.callNumber, 1u);
    EXPECT_EQ(info.x, 100.0f);
    EXPECT_EQ(info.z, 200.0f);
    ASSERT_NE(info.station, nullptr);
    float min[3], max[3];
    info.station->GetBoundingBox(min, max);
    EXPECT_EQ(max[0], 48.0f);
    ASSERT_NE(info.pylon, nullptr);
    EXPECT_EQ(info.pylon->GetCallNumber(), 1);

    // Saved again after the repair, the record keeps to the same bytes.
    SaveRecord("again.vqm", kDispatchKey, *loaded);
    HeldManager reloaded = NewManager();
    ASSERT_TRUE(Load("again.vqm", *reloaded));
    reloaded->Init();
    // The first record still holds the tool and two pylons, so it is no use for comparison. The
    // second and third were both written after a load and an Init.
    SaveRecord("third.vqm", kDispatchKey, *reloaded);
    EXPECT_EQ(Records("third.vqm")[kDispatchKey], Records("again.vqm")[kDispatchKey]);

    // Dispatch IDs go on from the saved last one.
    mPolice.mStations.front().flags = 7;
    // The reloaded manager holds dispatch 1 alone. A counter that started afresh would hand out 1
    // again; 2 shows that the last ID came through both rounds of saving.
    EXPECT_EQ(reloaded->Dispatch(kPolice, 5.0f, 5.0f), 2u);
    loaded->Shutdown();
    reloaded->Shutdown();
}

// A dispatch numbered 0 would read as one that failed: after the largest
// ID the numbers start again at 1.
TEST_F(DispatchRecord, TheDispatchAfterTheLargestIDIsNumberedOne)
{
    mPolice.AddStation(0.0f, 0.0f, 48.0f, 48.0f, 3, 1);
    {
        HeldManager manager = NewManager();
        manager->Init();
        ASSERT_EQ(manager->Dispatch(kPolice, 100.0f, 200.0f), 1u);
        // Revoking empties the list, so the last ID stands right behind the four-byte count, at
        // offset 2 + 4 = 6. Filling its four bytes with FF makes it 4294967295, and adding one to
        // that would wrap to 0.
        ASSERT_TRUE(manager->RevokeDispatchByID(1));
        SaveRecord("city.vqm", kDispatchKey, *manager);
        manager->Shutdown();
    }
    // No dispatch is left: the last ID follows their count.
    ASSERT_TRUE(Patch("city.vqm", kDispatchKey,
                      [](std::string& bytes) { bytes.replace(kCountOffset + 4, 4, 4, '\xFF'); }));
    HeldManager loaded = NewManager();
    ASSERT_TRUE(ReadPlainRecord("city.vqm", kDispatchKey, *loaded)) << "a record that names no object";
    loaded->Init();
    EXPECT_EQ(loaded->Dispatch(kPolice, 100.0f, 200.0f), 1u);
    EXPECT_EQ(loaded->Dispatch(kPolice, 120.0f, 200.0f), 2u);
    loaded->Shutdown();
}

TEST_F(DispatchRecord, ARefusedRecordLeavesTheManagerAsItWas)
{
    SaveWithToolActive();
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> change;
    };
    // The first two cases change the version's first byte. The third sets the third byte of the
    // count, which in little-endian order adds 65536 dispatches to a record that has bytes for
    // one.
    const Case cases[] = {
        {"version 1", [](std::string& bytes) { bytes[0] = 1; }},
        {"version 3", [](std::string& bytes) { bytes[0] = 3; }},
        {"more dispatches than bytes", [](std::string& bytes) { bytes[kCountOffset + 2] = 1; }},
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 2); }},
    };
    // Patch overwrites the record, so the cases start from this copy; otherwise the damage of one
    // would carry over into the next.
    const std::string saved = Records("city.vqm")[kDispatchKey];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Patch("city.vqm", kDispatchKey,
                          [&](std::string& bytes)
                          {
                              bytes = saved;
                              c.change(bytes);
                          }));
        HeldManager manager = ManagerWithADispatch();
        EXPECT_FALSE(Load("city.vqm", *manager));
        ExpectOnlyItsOwnDispatch(*manager);
        // The refused record had the police tool out with its pylons, so a load that stopped
        // halfway could show up here.
        EXPECT_EQ(manager->GetToolDispatchType(), cIVQMDispatchManager::kNoDispatchTool);
        EXPECT_TRUE(manager->GetAvailablePylons().empty());
        mPolice.mStations.pop_back();
    }
}

TEST_F(DispatchRecord, ADispatchWhoseStationWasNotSavedIsDropped)
{
    mPolice.AddStation(0.0f, 0.0f, 16.0f, 16.0f, 1, 1);
    mPolice.mStations.front().occupant = new cUnsavedStation(0.0f, 0.0f, 16.0f, 16.0f);
    mPolice.AddStation(32.0f, 0.0f, 48.0f, 16.0f, 1, 2);
    {
        HeldManager manager = NewManager();
        ASSERT_EQ(manager->Dispatch(kPolice, 100.0f, 100.0f), 1u);
        ASSERT_EQ(manager->Dispatch(kPolice, 100.0f, 100.0f), 2u);
        SaveRecord("city.vqm", kDispatchKey, *manager);
    }
    HeldManager loaded = NewManager();
    ASSERT_TRUE(Load("city.vqm", *loaded));
    cIVQMDispatchManager::DispatchInfo info;
    // Init is not called here, so the dispatch is dropped by the load itself. The one that stays
    // keeps its ID 2 and is not renumbered to fill the gap.
    EXPECT_FALSE(loaded->GetDispatchInfo(1, info));
    ASSERT_TRUE(loaded->GetDispatchInfo(2, info));
    EXPECT_EQ(info.callNumber, 2u);
    EXPECT_EQ(loaded->GetDispatchCount(kPolice), 1u);
}

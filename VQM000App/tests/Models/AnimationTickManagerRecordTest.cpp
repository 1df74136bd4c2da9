/*
 * Saves a tick manager holding four recorders, loads the record into a fresh manager and ticks
 * that manager to see what came back. Each recorder called adds its number to mCalls, so the order
 * of the numbers shows both the band and the place within it. The recorders reach the log through
 * the static cTickRecorder::spCallLog, which the fixture points at mCalls for the length of one
 * test. A director that makes recorders by class ID joins the framework's tree before each test
 * and leaves after it.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/tests/Models/TickRecorder.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <string>
#include <vector>

namespace
{
const Key kManagerKey{cVQMAnimationTickManager::kCLSID, 0, 1};
constexpr uint32 kSaveVersion = 66;
// After the version, the count of band 0.
constexpr size_t kFirstCountAt = 2;

using TickManagerRef = cJXAutoRefCount<cVQMAnimationTickManager>;

class cTickRecorderDirector : public cJXCOMDllDirector
{
public:
    cTickRecorderDirector()
    {
        // The step through cIHBSerializable fixes which base's cIHBUnknown is handed out.
        AddCls(cTickRecorder::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIHBSerializable*>(new cTickRecorder); });
    }
    uint32 GetDirectorID() const override { return 0x7E5AD71; }
};

// Kept for the process, as the director tree does not own it; joined to
// the tree only for these tests.
cTickRecorderDirector* TickRecorderDirector()
{
    static cTickRecorderDirector* director = new cTickRecorderDirector;
    return director;
}

class AnimationTickManagerRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        JXGetCOMDllDirector()->AddDirector(TickRecorderDirector());
        SaveTest::SetUp();
        cTickRecorder::spCallLog = &mCalls;
    }

    void TearDown() override
    {
        cTickRecorder::spCallLog = nullptr;
        SaveTest::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(TickRecorderDirector());
    }

    static TickManagerRef NewManager()
    {
        TickManagerRef manager(new cVQMAnimationTickManager);
        manager->Init();
        return manager;
    }

    // Recorders 1, 2 and 3 in band 0 and recorder 4 in band 2, saved.
    void SaveManager()
    {
        TickManagerRef manager = NewManager();
        const struct
        {
            uint32 name, priority;
        } targets[] = {{1, 255}, {2, 200}, {3, 192}, {4, 100}};
        // The local reference ends with each pass, so the manager's own reference must keep the
        // recorder alive until the save.
        for (const auto& target : targets)
        {
            cJXAutoRefCount<cTickRecorder> recorder(new cTickRecorder(target.name));
            manager->AddTickableObject(recorder, target.priority);
        }
        SaveRecord("city.vqm", kManagerKey, *manager);
        manager->Shutdown();
    }

    bool Load(cVQMAnimationTickManager& manager)
    {
        return LoadRecord("city.vqm", kManagerKey, kSaveVersion, manager);
    }

    std::vector<uint32> mCalls;
};

TEST_F(AnimationTickManagerRecord, PutsEveryTargetBackInItsBand)
{
    SaveManager();
    TickManagerRef loaded = NewManager();
    ASSERT_TRUE(Load(*loaded));
    // Tick 1 is due for bands 0 and 2, tick 2 for bands 0 and 1.
    loaded->DoAnimationTick();
    // Band 0 comes first, in the order its targets were added, then band 2.
    EXPECT_EQ(mCalls, (std::vector<uint32>{1, 2, 3, 4}));
    mCalls.clear();
    loaded->DoAnimationTick();
    EXPECT_EQ(mCalls, (std::vector<uint32>{1, 2, 3}));
    loaded->Shutdown();
}

// A count beyond the record fails before any target of it is read; a cut
// at the end keeps the bands read before it.
TEST_F(AnimationTickManagerRecord, RefusesOtherVersionsShortRecordsAndCountsBeyondTheRecord)
{
    SaveManager();
    const std::string saved = Records("city.vqm")[kManagerKey];
    // The version fills bytes 0 and 1 and band 0's count bytes 2 to 5, so a cut at 2 + 6 = 8
    // leaves the whole count and two bytes of what follows it.
    const struct
    {
        const char* what;
        std::string bytes;
        // Recorders that still tick after the failed load. The last case loses only half of band
        // 3's count, by which time bands 0 to 2 are in place.
        std::vector<uint32> calledOnFirstTick;
    } broken[] = {
        {"version 2", Words({2}).substr(0, 2) + saved.substr(2), {}},
        {"cut inside band 0", saved.substr(0, kFirstCountAt + 6), {}},
        {"count beyond the record",
         saved.substr(0, kFirstCountAt) + Words({0x40000000}) + saved.substr(kFirstCountAt + 4),
         {}},
        {"cut inside the last count", saved.substr(0, saved.size() - 2), {1, 2, 3, 4}},
    };
    for (const auto& record : broken)
    {
        ASSERT_TRUE(Patch("city.vqm", kManagerKey, [&](std::string& bytes) { bytes = record.bytes; }));
        TickManagerRef loaded = NewManager();
        EXPECT_FALSE(Load(*loaded)) << record.what;
        // The log is shared by all cases, so it must be empty before the tick that is compared.
        mCalls.clear();
        loaded->DoAnimationTick();
        EXPECT_EQ(mCalls, record.calledOnFirstTick) << record.what;
        loaded->Shutdown();
    }
}
} // namespace

/*
 * Checks that a feature manager asked before a resource manager exists still picks up features
 * once one is running. The test fills a memory segment with ini texts, registers a record class
 * with the COM director, asks the manager too early, then starts the resource manager and asks
 * again. The segment counts opens and closes, so the test also sees that records are given back
 * after reading.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cVQMFeatureManager.h"
#include "HBFrame/Halberd/cVQMFeatureResourceSettings.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class cRecordAsFileDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E57D3; }
};

cIHBUnknown* MakeRecordAsFile()
{
    return static_cast<cIHBDBSerialRecordAsIHBFile*>(new cHBDBSerialRecordAsIHBFile());
}

// Counts the records it hands out and takes back.
class cCountingSegment : public cMemorySegment
{
public:
    void PutSet(uint32 set, const std::string& iniText)
    {
        // Sets are numbered from 1, so set 1 lands on kFirstResourceInstance and set 3 two above
        // it. The text is stored raw, without the length prefix PutText writes.
        Put({cIVQMFeatureSettings::kResourceType, cIVQMFeatureSettings::kResourceGroup,
             cIVQMFeatureSettings::kFirstResourceInstance + set - 1},
            std::vector<uint8>(iniText.begin(), iniText.end()));
    }

    int mOpened = 0;
    int mClosed = 0;

protected:
    bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override
    {
        const bool opened = cMemorySegment::DoOpenRecord(key, record, mode);
        mOpened += opened;
        return opened;
    }
    bool DoCloseRecord(cIHBPersistDBRecord* record) override
    {
        ++mClosed;
        return cMemorySegment::DoCloseRecord(record);
    }
};
} // namespace

TEST(FeatureResourceSettings, FeaturesAreReadFromTheResourceManagerOnceItIsThere)
{
    TestFramework framework;
    cIHBCOM* registry = framework->GetCOMObject();
    registry->RealInit();
    static cRecordAsFileDirector module;
    module.AddCls(cVQMFeatureResourceSettings::kRecordAsFileClass, &MakeRecordAsFile);
    JXGetCOMDllDirector()->AddDirector(&module);

    cVQMFeatureManager::SetSettings(nullptr);
    auto* manager = new cVQMFeatureManager;
    manager->AddRef();
    manager->Init();
    // This early "off" must not stick, because the same feature is expected on below.
    EXPECT_FALSE(manager->IsFeatureEnabled(0x10));

    cJXAutoRefCount<cCountingSegment> segment(new cCountingSegment);
    segment->PutSet(1, "[Features]\n0x10 = on\n5 = on\n");
    segment->PutSet(3, "[Features]\n5 = off\n");
    cJXAutoRefCount<cHBPersistResourceManager> resources(new cHBPersistResourceManager);
    resources->RegisterDBSegment(*segment);
    ASSERT_TRUE(framework.Start(resources));

    EXPECT_TRUE(manager->IsFeatureEnabled(0x10));
    // Set 3 overrides the "on" of set 1. No record exists for set 2, so it counts as not installed
    // although the current pack is 3.
    EXPECT_FALSE(manager->IsFeatureEnabled(5));
    EXPECT_EQ(manager->GetCurrentExpansionPack(), 3u);
    EXPECT_FALSE(manager->IsExpansionPackInstalled(2));
    // Four queries above cost one open per stored record, so the settings are read once and kept.
    EXPECT_EQ(segment->mOpened, 2);
    EXPECT_EQ(segment->mClosed, 2);

    manager->Release();
    cVQMFeatureManager::StaticShutdown();
    registry->RealShutdown();
}

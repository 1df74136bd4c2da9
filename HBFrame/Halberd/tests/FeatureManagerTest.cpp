#include "HBFrame/Halberd/cVQMFeatureManager.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Content sets by number (1 to 32), each with its "Features" entries.
class cFakeSettings : public cIVQMFeatureSettings
{
public:
    bool ReadFeatureEntries(uint32 instance, Entries& entries) override
    {
        auto found = mSets.find(int32(instance - kFirstResourceInstance) + 1);
        if (found == mSets.end())
            return false;
        for (const auto& [key, value] : found->second)
            entries.emplace_back(cJXString(key), cJXString(value));
        return true;
    }
    void RegisterShutdownCallback(bool (*callback)(void*), void*) override { mpCallback = callback; }

    std::map<int32, std::vector<std::pair<const char*, const char*>>> mSets;
    bool (*mpCallback)(void*) = nullptr;
};

struct FeatureManager : ::testing::Test
{
    FeatureManager() { cVQMFeatureManager::SetSettings(&settings); }
    ~FeatureManager() override
    {
        cVQMFeatureManager::StaticShutdown();
        cVQMFeatureManager::SetSettings(nullptr);
    }
    cIVQMFeatureManager* Start()
    {
        auto* manager = new cVQMFeatureManager;
        manager->AddRef();
        manager->Init();
        return manager;
    }

    cFakeSettings settings;
};
} // namespace

TEST_F(FeatureManager, NoSettingsMeansNothingPresent)
{
    cIVQMFeatureManager* manager = Start();
    for (int32 set = 0; set <= 32; ++set)
        EXPECT_FALSE(manager->IsExpansionPackInstalled(set)) << set;
    EXPECT_EQ(manager->GetCurrentExpansionPack(), 0u);
    EXPECT_FALSE(manager->IsFeatureEnabled(0));
    manager->Release();
}

TEST_F(FeatureManager, ContentSetsAndFeaturesResolveInSetOrder)
{
    settings.mSets[1] = {{"0x10", "on"}, {"5", "offline"}, {"7", ""}, {"a", "yes"}, {"name", "on"}};
    settings.mSets[3] = {{"16", "OFF"}, {"7", "Off"}};
    settings.mSets[32] = {};
    cIVQMFeatureManager* manager = Start();

    const struct
    {
        uint32 feature;
        bool on;
    } features[] = {{0x10, false}, {5, true}, {7, false}, {0xA, true}, {0, true}, {6, false}};
    for (const auto& f : features)
        EXPECT_EQ(manager->IsFeatureEnabled(f.feature), f.on) << f.feature;

    const struct
    {
        int32 set;
        bool present;
    } sets[] = {{1, true}, {2, false}, {3, true}, {32, true}, {0, true}, {33, true}, {31, false}};
    for (const auto& s : sets)
        EXPECT_EQ(manager->IsExpansionPackInstalled(s.set), s.present) << s.set;
    EXPECT_EQ(manager->GetCurrentExpansionPack(), 32u);
    manager->Release();
}

TEST_F(FeatureManager, StateIsSharedAndOutlivesTheObject)
{
    settings.mSets[1] = {{"5", "on"}};
    settings.mSets[3] = {};
    cIVQMFeatureManager* first = Start();
    EXPECT_EQ(first->GetCurrentExpansionPack(), 3u);
    EXPECT_EQ(first->Release(), 0u);

    // A second manager does not read the settings again.
    settings.mSets.clear();
    cIVQMFeatureManager* second = Start();
    EXPECT_TRUE(second->IsFeatureEnabled(5));
    ASSERT_NE(settings.mpCallback, nullptr);
    EXPECT_TRUE(settings.mpCallback(nullptr));
    EXPECT_FALSE(second->IsFeatureEnabled(5));
    EXPECT_EQ(second->GetCurrentExpansionPack(), 0u);
    second->Release();
}

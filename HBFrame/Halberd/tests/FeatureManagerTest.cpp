/*
 * Feeds ini texts to the feature manager through fake settings and checks which content sets and
 * features it reports. Each set is a temporary file that the manager asks for by resource
 * instance; later sets override earlier ones. What was read is static state shared by all
 * managers, so the fixture has to shut it down after each test. Reading happens once the settings
 * are reachable, which may be as late as the first query.
 */
#include "HBFrame/Halberd/cVQMFeatureManager.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdlib.h>
#include <string>

namespace
{
// Content sets by number (1 to 32), each an ini text in a file of its own.
class cFakeSettings : public cIVQMFeatureSettings
{
public:
    cFakeSettings()
    {
        // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/qm-features-XXXXXX";
        mFolder = mkdtemp(pattern);
    }
    ~cFakeSettings() { std::filesystem::remove_all(mFolder); }

    void AddSet(int32 set, const std::string& iniText)
    {
        const std::string path = mFolder + "/" + std::to_string(set) + ".ini";
        std::ofstream(path, std::ios::binary) << iniText;
        mSets[set] = path;
    }
    // Instances count up from kFirstResourceInstance, which belongs to set 1. The file is handed
    // out with a reference already added for the caller.
    bool GetResourceAsFile(uint32 type, uint32 group, uint32 instance, cIHBFile** file) override
    {
        EXPECT_EQ(type, 0u);
        EXPECT_EQ(group, 0x8A5971C5u);
        auto found = mSets.find(int32(instance - kFirstResourceInstance) + 1);
        if (found == mSets.end())
            return false;
        *file = new cJXFile(found->second.c_str());
        (*file)->AddRef();
        return true;
    }
    void RegisterShutdownCallback(bool (*callback)(void*), void*) override { mpCallback = callback; }
    bool IsReachable() override { return mbReachable; }

    bool mbReachable = true;
    std::string mFolder;
    std::map<int32, std::string> mSets;
    bool (*mpCallback)(void*) = nullptr;
};

struct FeatureManager : ::testing::Test
{
    FeatureManager() { cVQMFeatureManager::SetSettings(&settings); }
    // The static state is shut down first, while the settings object it was read from still
    // exists; the member itself is destroyed after this body.
    ~FeatureManager() override
    {
        cVQMFeatureManager::StaticShutdown();
        cVQMFeatureManager::SetSettings(nullptr);
    }
    // Returns the manager with one reference, which the test gives back with Release.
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
    // Set 3 is read after set 1 and wins: its key 16 is the same feature as 0x10 and turns it off.
    // Only the whole word "off", in either case, disables a feature, so "offline", "1" and an
    // empty value all leave it on. The key "a" is read as 10 and "name" as 0, while feature 9
    // stays off because it stands outside the features section.
    settings.AddSet(1, "[Other]\n9 = on\n[Features]\n0x10 = on\n5 = offline\n7 = 1\na = yes\nname = on\n");
    settings.AddSet(3, "[features]\n16 = OFF\n7 = Off\n11 =\n");
    // A set with an empty file still counts as present.
    settings.AddSet(32, "");
    cIVQMFeatureManager* manager = Start();

    const struct
    {
        uint32 feature;
        bool on;
    } features[] = {{0x10, false}, {5, true},  {7, false}, {0xA, true},
                    {0, true},     {6, false}, {9, false}, {11, true}};
    for (const auto& f : features)
        EXPECT_EQ(manager->IsFeatureEnabled(f.feature), f.on) << f.feature;

    // Besides the sets added, the out-of-range numbers 0 and 33 answer as present here, whereas 0
    // is absent when there are no sets at all.
    const struct
    {
        int32 set;
        bool present;
    } sets[] = {{1, true}, {2, false}, {3, true}, {32, true}, {0, true}, {33, true}, {31, false}};
    for (const auto& s : sets)
        EXPECT_EQ(manager->IsExpansionPackInstalled(s.set), s.present) << s.set;
    // The current pack is the highest set present.
    EXPECT_EQ(manager->GetCurrentExpansionPack(), 32u);
    manager->Release();
}

TEST_F(FeatureManager, StateIsSharedAndOutlivesTheObject)
{
    settings.AddSet(1, "[Features]\n5 = on\n");
    settings.AddSet(3, "[Features]\n");
    cIVQMFeatureManager* first = Start();
    EXPECT_EQ(first->GetCurrentExpansionPack(), 3u);
    // A result of 0 means the first manager is gone, so what the second one knows can come from
    // the shared state alone.
    EXPECT_EQ(first->Release(), 0u);

    // A second manager does not read the settings again.
    settings.mSets.clear();
    cIVQMFeatureManager* second = Start();
    EXPECT_TRUE(second->IsFeatureEnabled(5));
    ASSERT_NE(settings.mpCallback, nullptr);
    // Calling the registered callback by hand drops the shared state. The settings are empty by
    // now, so reading them again could not bring feature 5 back.
    EXPECT_TRUE(settings.mpCallback(nullptr));
    EXPECT_FALSE(second->IsFeatureEnabled(5));
    EXPECT_EQ(second->GetCurrentExpansionPack(), 0u);
    second->Release();
}

TEST_F(FeatureManager, SettingsOutOfReachAreReadOnceTheyAreReachable)
{
    settings.AddSet(2, "[Features]\n8 = on\n");
    settings.mbReachable = false;
    cIVQMFeatureManager* manager = Start();
    // While the settings are out of reach, initialization fails and registers no shutdown
    // callback, which leaves the next query free to try again.
    EXPECT_FALSE(cVQMFeatureManager::StaticInit());
    EXPECT_EQ(settings.mpCallback, nullptr);
    EXPECT_FALSE(manager->IsFeatureEnabled(8));

    settings.mbReachable = true;
    // This query does the reading that Start could not.
    EXPECT_TRUE(manager->IsFeatureEnabled(8));
    EXPECT_EQ(manager->GetCurrentExpansionPack(), 2u);
    EXPECT_NE(settings.mpCallback, nullptr);
    manager->Release();

    // Without settings of its own, and no framework to find resources in,
    // a manager reads nothing and keeps asking.
    cVQMFeatureManager::StaticShutdown();
    cVQMFeatureManager::SetSettings(nullptr);
    cIVQMFeatureManager* alone = Start();
    EXPECT_FALSE(cVQMFeatureManager::StaticInit());
    EXPECT_FALSE(alone->IsFeatureEnabled(8));
    alone->Release();
}

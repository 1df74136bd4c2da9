#include "HBFrame/Halberd/cHBRegistry.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cHBFileSystem.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBPersistDBRecord.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"
#include "VQM000App/App/cVQMCOMDirector.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/App/JoinedGameDirectors.h"
#include "VQMLib/Utility/VQMAppLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
const cHBPersistResourceKey kKey(0x11, 0x22, 0x33);

class ResourcesTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        ASSERT_TRUE(mFramework->GetCOMObject()->RealInit());
        mGameDirectors.emplace();
        cVQMApp::sbUsingPackedExemplars = true;
        cVQMApp::sbUsingPackedTextures = true;
        mManager = new cHBPersistResourceManager;
        Start(mManager);
        auto* fileSystem = new cHBFileSystem;
        Start(fileSystem);
        fileSystem->SetDataDirectory(JXPath("data/"));
        mRegistry = new cHBRegistry;
        Start(mRegistry);
        mApp->SetPluginDirectory(Path("data/Plugins/"));
        mApp->SetSkuDirectory(Path("data/Sku_Data/"));
        mApp->SetCDDataDirectory(Path("cd/"));
    }
    void TearDown() override
    {
        for (auto service = mStarted.rbegin(); service != mStarted.rend(); ++service)
            (*service)->Shutdown();
        mStarted.clear();
        mManager = nullptr;
        mRegistry = nullptr;
        mGameDirectors.reset();
        mFramework->GetCOMObject()->RealShutdown();
        AppSettingsTest::TearDown();
    }

    void Start(cIHBSystemService* service)
    {
        AddService(service);
        service->Init();
        mStarted.emplace_back(service);
    }

    // A package holding kKey, whose bytes name the package.
    void WritePackage(const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        cHBDBSegmentPackedFile package;
        package.Init();
        package.SetPath(JXPath(name));
        ASSERT_TRUE(package.Open(true, true)) << name;
        ASSERT_TRUE(package.WriteRecord(kKey, const_cast<char*>(name.data()), uint32(name.size())));
        package.Close();
        package.Shutdown();
    }
    void WriteText(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        WriteBytes(name, text);
    }

    // The segments' paths, searched first first, relative to the test folder.
    std::vector<std::string> SearchOrder()
    {
        std::vector<std::string> paths;
        for (uint32 i = 0; i < mManager->GetSegmentCount(); ++i)
        {
            cJXString path;
            mManager->GetSegmentByIndex(i)->GetPath(path);
            paths.push_back(std::string(path.ToChar()).substr(Folder().size()));
        }
        return paths;
    }
    bool InRegistry(const char* category, const char* key)
    {
        cJXString value;
        return mRegistry->Lookup(category, cJXString(key), value);
    }

    cJXAutoRefCount<cHBPersistResourceManager> mManager;
    cJXAutoRefCount<cHBRegistry> mRegistry;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mStarted;
    std::optional<cJoinedGameDirectors> mGameDirectors;
};

TEST_F(ResourcesTest, LaterPlacesAreSearchedFirstAndPackagesOfAFolderInNameOrder)
{
    // Written against name order, so the order cannot come from creation.
    for (const char* name :
         {"data/b.dat", "data/a.DAT", "data/sub/deep.dat", "data/English/lang.dat", "data/Sku_Data/sku.dat",
          "data/Plugins/z.pkg", "data/Plugins/m/y.DAT", "data/Plugins/m/x.bin", "user/Plugins/u.dat"})
        WritePackage(name);
    WriteText("data/broken.dat", "not a package");
    WriteText("data/Plugins/m/readme.txt", "notes");

    EXPECT_TRUE(mApp->SetupResources());

    const std::vector<std::string> expected = {
        "user/Plugins/",  "data/Plugins/",         "data/Plugins/m/x.bin", "data/Plugins/z.pkg",
        "data/Sku_Data/", "data/English/lang.dat", "data/b.dat",           "data/a.DAT"};
    EXPECT_EQ(SearchOrder(), expected);
    cIHBPersistDBSegment* answering = nullptr;
    ASSERT_TRUE(mManager->FindDBSegment(kKey, &answering));
    cJXString path;
    answering->GetPath(path);
    answering->Release();
    EXPECT_EQ(std::string(path.ToChar()), Path("user/Plugins/"));

    // y.DAT answers through its folder's segment.
    cIHBPersistDBSegment* plugins = mManager->GetSegmentByIndex(1);
    EXPECT_TRUE(plugins->TestForRecord(kKey));
    VQMAppLogFlushAbsent();
    const std::string log = LogText();
    EXPECT_NE(log.find(Path("data/broken.dat")), std::string::npos) << log;
    EXPECT_NE(log.find(Path("data/Plugins/m/readme.txt")), std::string::npos) << log;

    // Every factory is bound, the packed effects' too.
    for (uint32 type : {0xCA63E2A3u, 0x2026960Bu, 0x856DDBACu, 0xA2E3D533u, 0x686AA4B0u, 0xEA5118B0u})
    {
        cIHBPersistResourceFactory* factory = nullptr;
        EXPECT_TRUE(mManager->FindObjectFactory(type, &factory)) << std::hex << type;
        if (factory)
            factory->Release();
    }
}

TEST_F(ResourcesTest, MoreThanTwoSegmentsAreNeededAndMissingPluginFoldersAreMade)
{
    const struct
    {
        std::vector<const char*> packages;
        bool enough;
    } cases[] = {
        {{}, false},
        {{"data/a.dat", "data/b.dat"}, false},
        {{"data/a.dat", "data/b.dat", "data/c.dat"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.packages.size());
        TearDown();
        SetUp();
        for (const char* name : c.packages)
            WritePackage(name);
        EXPECT_EQ(mApp->SetupResources(), c.enough);
        EXPECT_TRUE(std::filesystem::is_directory(Path("data/Plugins")));
        EXPECT_TRUE(std::filesystem::is_directory(Path("user/Plugins")));
    }
}

TEST_F(ResourcesTest, DeveloperSegmentsComeFromResourcesIniOnlyWithDebugFunctionality)
{
    const struct
    {
        bool debug;
        const char* switches;
        bool textures;
        std::vector<std::string> developerSegments;
    } cases[] = {
        {false, "-packedtextures:off", false, {}},
        {true, "", false, {"cd/Loose/Textures/"}},
        {true, "-packedtextures:off", true, {"data/English/dev.pkg", "cd/Loose/Textures/"}},
        {true, "-packedtextures:ON", false, {"cd/Loose/Textures/"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.switches) + (c.debug ? " debug" : ""));
        TearDown();
        SetUp();
        WriteText("data/Sys/Resources.ini", "[DBSegments]\n"
                                            "END_GROUP=NON_PACKED_TEXTURES\n"
                                            "A1=A079CE1B;%DataDirectory%Loose\\Textures\\\n"
                                            "BEGIN_GROUP=NON_PACKED_TEXTURES\n"
                                            "A2=086D4A89;%DataDirectory%%Language%\\dev.pkg\n"
                                            "END_GROUP=NON_PACKED_TEXTURES\n"
                                            "A3=086D4A89;%DataDirectory%missing.pkg\n"
                                            "[DBSegmentDirectoryFiles]\n"
                                            "Extensions=2026960B:txt\n"
                                            "A1=2026960B:txt\n");
        std::filesystem::create_directories(Path("cd/Loose/Textures"));
        WriteText("cd/Loose/Textures/00001234.txt", "as shipped");
        WritePackage("data/English/dev.pkg");
        CommandLine(c.switches);
        mApp->SetDebugFunctionalityEnabled(c.debug);
        mApp->SetupResources();
        EXPECT_EQ(InRegistry("CN_PDBS", "A1"), c.debug);
        EXPECT_EQ(InRegistry("CN_PDBS", "A2"), c.textures);
        EXPECT_EQ(InRegistry("CN_PDBS", "A3"), c.debug) << "an entry after the stray END_GROUP is kept";
        EXPECT_EQ(InRegistry("CN_DBSDF", "Extensions"), c.debug);
        std::vector<std::string> order = SearchOrder();
        // Only the developer segments: the plug-in folders hold no packages.
        EXPECT_EQ(order, c.developerSegments);
        // The game's editors save into a folder of loose files.
        cIHBPersistDBSegment* folder = nullptr;
        if (c.debug)
        {
            ASSERT_TRUE(mManager->FindDBSegment(0xA1u, &folder));
            cIHBPersistDBRecord* record = nullptr;
            EXPECT_TRUE(
                folder->OpenRecord({0x2026960B, 0xA1, 0x1234}, &record, cHBPersistDBRecord::kAccessWrite))
                << "the folder's files cannot be written";
            if (record)
                folder->AbortRecord(&record);
            folder->Release();
        }
    }
}
} // namespace

/*
 * Loads drivers from small settings files and checks which classes are created, kept and made
 * current, then which screen modes and pixel formats the graphic system derives from a driver's
 * modes. The registry returned by FakeDriverClasses ties this together: a test sets modes or an
 * info text there per class ID, and reads back how many drivers were created. Load goes through
 * the settings file, while UseModes skips it and puts a fake driver in place directly.
 */
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"
#include "HBFrame/Graphic/cHBGPixelFormatDesc.h"

namespace
{
// Each entry holds a DLL name and a class ID in hexadecimal. Direct3D is listed first although its
// ID is the larger, so the order of the file and the order of the IDs can be told apart.
const char kBothDrivers[] = "[Graphics Drivers]\na=KorGLDx7.dll, BADB6906\nb=Fake.dll, 7E570D01\n";

class DriverLoading : public GraphicsTest
{
protected:
    // Some tests have already shut the system down by this point, so Shutdown has to bear a second
    // call.
    ~DriverLoading() override { mGraphicSystem->Shutdown(); }

    // Loads the drivers the way Init does; the current driver's class ID,
    // 0 when none could be selected. An empty text names no file at all.
    uint32 Load(const std::string& settings)
    {
        const std::string path = settings.empty() ? mFolder.Path() + "/missing.ini" : WriteSettings(settings);
        mGraphicSystem->SetDriverSettingsIniFilePath(cJXString(path.c_str()));
        if (!mGraphicSystem->LoadAllDrivers())
            return 0;
        return mGraphicSystem->GetGDriver()->GetHBCLSID();
    }

    // Offers the modes to the current driver, a new fake one when there is none.
    void UseModes(std::vector<sGDMode> modes)
    {
        // The modes belong to the class and not to one driver, so the driver made by the first
        // call offers those of later calls too. They are in place before a driver is created.
        FakeDriverClasses()[kFakeDriverID].modes = std::move(modes);
        if (!mGraphicSystem->GetGDriver())
        {
            cJXAutoRefCount<cIHBGDriver> driver(new cFakeGDriver(kFakeDriverID));
            mGraphicSystem->SetGDriver(driver);
        }
    }

    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};
};

TEST_F(DriverLoading, WithoutADriverListOnlyTheBuiltInDirect3DDriverLoads)
{
    EXPECT_EQ(Load(""), kDirect3D);
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 1u);
    // A file without the driver section counts as no list at all, just like a missing file.
    EXPECT_EQ(Load("[Other]\nx=1\n"), kDirect3D);
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 1u);
}

TEST_F(DriverLoading, AListOfUnknownClassesMakesInitFailThoughTheBuiltInDriverExists)
{
    mGraphicSystem->SetDriverSettingsIniFilePath(
        cJXString(WriteSettings("[Graphics Drivers]\na=x.dll, 12345678\nb=y.dll, 7ACA35C6\n").c_str()));
    // Once a list exists it replaces the built-in choice, even if nothing in it can be loaded; the
    // count of 0 below shows that Direct3D was not even tried.
    EXPECT_FALSE(mFramework.Start(mGraphicSystem));
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 0u);
    EXPECT_EQ(FakeDriverClasses()[kDirect3D].created, 0);
}

TEST_F(DriverLoading, TheFirstEntryForAClassIDWins)
{
    EXPECT_EQ(Load("[Graphics Drivers]\na=first.dll, 7E570D01\nb=second.dll, 7E570D01\n"
                   "[Current Graphics Driver]\nDriver=7E570D01\n"),
              kFakeDriverID);
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 1u);
    // The second entry is turned down before a driver is made for it, not created and then thrown
    // away.
    EXPECT_EQ(FakeDriverClasses()[kFakeDriverID].created, 1);
}

TEST_F(DriverLoading, ADriverWhoseInitFailsIsDropped)
{
    EXPECT_EQ(Load("[Graphics Drivers]\na=bad.dll, 7E570D02\nb=KorGLDx7.dll, BADB6906\n"), kDirect3D);
    // The driver was created and then dropped, and loading went on with the next entry.
    EXPECT_EQ(FakeDriverClasses()[kFailingDriverID].created, 1);
    EXPECT_EQ(mGraphicSystem->GetGDriverByID(kFailingDriverID), nullptr);
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 1u);
}

TEST_F(DriverLoading, EntryValuesThatNameNoLoadableClassLoadNothing)
{
    struct Case
    {
        const char* value;
        uint32 loaded;
    };
    // The ID is the field after the first comma, or the whole value if there is no comma, and
    // later fields are ignored. Blanks before it, a 0x prefix and text following a blank are
    // accepted; a sign or too many digits are not. In "a, b, BADB6906" the ID is therefore b, a
    // valid number that names no class.
    const Case cases[] = {
        {"KorGLDx7.dll,  BADB6906", kDirect3D},
        {"BADB6906", kDirect3D},
        {"x.dll,0xbadb6906", kDirect3D},
        {"x.dll,\tBADB6906 and more", kDirect3D},
        {"x.dll, BADB6906, 7E570D01", kDirect3D},
        {"", 0},
        {"x.dll", 0},
        {"x.dll,", 0},
        {"x.dll, zz", 0},
        {"x.dll, 0x", 0},
        {"x.dll, -BADB6906", 0},
        {"x.dll, 1BADB69060", 0},
        {", , BADB6906", 0},
        {"a, b, BADB6906", 0},
        {"x.dll, 7E570D02", 0},
    };
    for (const Case& c : cases)
    {
        std::map<uint32, cIHBGDriver*> drivers;
        cHBGraphicSystem::CallbackDriverLoad(cJXString("key"), cJXString(c.value), &drivers);
        EXPECT_EQ(drivers.size(), c.loaded ? 1u : 0u) << '"' << c.value << '"';
        for (const auto& [classID, driver] : drivers)
        {
            EXPECT_EQ(classID, c.loaded);
            // The map holds plain pointers, so whoever passes it in has to shut down and release
            // the drivers.
            driver->Shutdown();
            driver->Release();
        }
    }
    // Without a map there is no result to compare; the call just has to return.
    cHBGraphicSystem::CallbackDriverLoad(cJXString("key"), cJXString("BADB6906"), nullptr);
}

TEST_F(DriverLoading, SelectsTheDefaultClassThenTheNamedOneThenDirect3D)
{
    struct Case
    {
        uint32 defaultClass;
        const char* current;
        uint32 selected;
    };
    // A default class goes before the file. If it did not load, or if the file's ID cannot be
    // read, Direct3D is taken.
    const Case cases[] = {
        {kFakeDriverID, "", kFakeDriverID},
        {0x12345678, "", kDirect3D},
        {0, "[Current Graphics Driver]\nDriver=7E570D01\n", kFakeDriverID},
        {0, "[Current Graphics Driver]\nDriver=zz\n", kDirect3D},
        {0, "", kDirect3D},
        // A named class that did not load falls back to the software driver,
        // which does not exist here.
        {0, "[Current Graphics Driver]\nDriver=12345678\n", 0},
    };
    for (const Case& c : cases)
    {
        // A new system for each case, so that neither the default class nor the drivers of the
        // last one carry over. It is shut down within the loop because the destructor reaches just
        // the one held at the end.
        mGraphicSystem = new cHBGraphicSystem;
        mGraphicSystem->SetDefaultDriverClassID(c.defaultClass);
        EXPECT_EQ(Load(std::string(kBothDrivers) + c.current), c.selected) << c.current;
        mGraphicSystem->Shutdown();
    }
}

TEST_F(DriverLoading, DowngradesTo32BitsThenToSmallerStandardSizes)
{
    struct Case
    {
        std::vector<sGDMode> modes;
        bool found;
        cHBDisplayMetrics result;
    };
    // The request is 1920 x 1080 at 16 bits. The same size at 32 bits is tried first, then smaller
    // sizes from the largest down, so 1600 x 1200 wins over 1280 x 1024. The last case finds
    // nothing: 16-bit modes do not count, nor does the 32-bit one flagged true.
    const Case cases[] = {
        {{FakeMode(1920, 1080, 32)}, true, {1920, 1080, 32}},
        {{FakeMode(1600, 1200, 32), FakeMode(1280, 1024, 32)}, true, {1600, 1200, 32}},
        {{FakeMode(1280, 1024, 32), FakeMode(1024, 768, 32)}, true, {1280, 1024, 32}},
        {{FakeMode(320, 240, 32)}, true, {320, 240, 32}},
        {{FakeMode(1920, 1080, 16), FakeMode(1600, 1200, 16), FakeMode(1920, 1080, 32, true)}, false, {}},
    };
    for (const Case& c : cases)
    {
        UseModes(c.modes);
        cHBDisplayMetrics metrics{1920, 1080, 16};
        EXPECT_EQ(mGraphicSystem->DowngradeToAvailableScreenSetting(metrics, 0), c.found);
        // When nothing is found, the metrics must be left as they were passed in.
        const cHBDisplayMetrics expected = c.found ? c.result : cHBDisplayMetrics{1920, 1080, 16};
        EXPECT_EQ((std::vector<uint32>{metrics.width, metrics.height, metrics.bitDepth}),
                  (std::vector<uint32>{expected.width, expected.height, expected.bitDepth}));
    }

    UseModes({FakeMode(320, 240, 32)});
    cHBDisplayMetrics tiny{320, 240, 32};
    // The mode itself is available, as the last line confirms, but at 32 bits the search goes on
    // to smaller sizes and there is none. An ID that belongs to no driver fails as well.
    EXPECT_FALSE(mGraphicSystem->DowngradeToAvailableScreenSetting(tiny, 0));
    EXPECT_FALSE(mGraphicSystem->DowngradeToAvailableScreenSetting(tiny, 0x12345678));
    EXPECT_TRUE(mGraphicSystem->IsScreenSettingAvailable(tiny, 0));
}

TEST_F(DriverLoading, ThePixelFormatComesFromTheBestDepthAtTheDesiredSize)
{
    struct Case
    {
        uint32 desired;
        std::vector<sGDMode> modes;
        bool found;
        uint32 flags;
        uint32 redMask;
    };
    // The desired depth does not settle the choice: asked for 16 with 24 and 32 on offer, 32 is
    // taken. The low six bits of the expected flags show the chosen depth, as in 0x158 for 24 and
    // 0x150 for 16. Modes of another size, of 8 bits or flagged true are passed over.
    const Case cases[] = {
        {32,
         {FakeMode(800, 600, 16), FakeMode(800, 600, 24), FakeMode(800, 600, 24, false, 0xFF)},
         true,
         0x158,
         0xFF0000},
        {16, {FakeMode(800, 600, 24), FakeMode(800, 600, 32, false, 0xFF000000)}, true, 0x1E0, 0xFF0000},
        {24, {FakeMode(640, 480, 24), FakeMode(800, 600, 16)}, true, 0x150, 0xF800},
        {16, {FakeMode(800, 600, 16, true), FakeMode(800, 600, 32)}, true, 0x160, 0xFF0000},
        {32, {FakeMode(800, 600, 8)}, false, 0, 0},
        {32, {FakeMode(1024, 768, 32)}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        UseModes(c.modes);
        ASSERT_EQ(mGraphicSystem->DeterminePixelFormat({800, 600, c.desired}, 0), c.found) << c.desired;
        // A failed search has no format to compare.
        if (!c.found)
            continue;
        cHBGPixelFormatDesc format;
        mGraphicSystem->GetScreenPixelFormat(format);
        EXPECT_EQ(format.flags, c.flags) << c.desired;
        EXPECT_EQ(format.redMask, c.redMask) << c.desired;
    }
}

TEST_F(DriverLoading, DescriptionsAreTheSecondAndThirdLines)
{
    struct Case
    {
        const char* info;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        {"only one line", "", ""},
        {"", "", ""},
        {"first\nname", "name", ""},
        {"first\nname\n", "name", ""},
        {"first\nname\ndescription\nmore", "name", "description"},
    };
    ASSERT_EQ(Load(kBothDrivers), kDirect3D);
    for (const Case& c : cases)
    {
        FakeDriverClasses()[kDirect3D].info = c.info;
        FakeDriverClasses()[kFakeDriverID].info = c.info;
        // The old text shows that a missing line empties the string instead of leaving it
        // untouched.
        cJXString name("stale"), description("stale");
        ASSERT_TRUE(mGraphicSystem->GetVideoDriverInfo(name, description, 1));
        EXPECT_STREQ(name.ToChar(), c.name);
        EXPECT_STREQ(description.ToChar(), c.description);
        ASSERT_TRUE(mGraphicSystem->GetVideoDriverInfoCurrent(name, description));
        EXPECT_STREQ(name.ToChar(), c.name);
    }
    cJXString name, description;
    // Two drivers are loaded, so index 2 is the first past the end.
    EXPECT_FALSE(mGraphicSystem->GetVideoDriverInfo(name, description, 2));
    // Drivers are listed in class-ID order.
    EXPECT_EQ(mGraphicSystem->GetGDriverByIndex(0)->GetHBCLSID(), kFakeDriverID);
    EXPECT_EQ(mGraphicSystem->GetGDriverByIndex(1)->GetHBCLSID(), kDirect3D);
    mGraphicSystem->SetGDriver(nullptr);
    EXPECT_FALSE(mGraphicSystem->GetVideoDriverInfoCurrent(name, description));
}

TEST_F(DriverLoading, ADriverWithoutModesIsInitialisedWhenItBecomesCurrentAndAllAreShutAtTheEnd)
{
    ASSERT_EQ(Load(kBothDrivers), kDirect3D);
    auto* direct3D = static_cast<cFakeGDriver*>(mGraphicSystem->GetGDriver());
    EXPECT_EQ(direct3D->mInits, 1);
    // Cleared after loading, so the driver has had its first Init but offers no modes when it
    // becomes current. That brings on the second Init.
    FakeDriverClasses()[kFakeDriverID].modes.clear();
    auto* fake = static_cast<cFakeGDriver*>(mGraphicSystem->GetGDriverByID(kFakeDriverID));
    mGraphicSystem->SetGDriver(fake);
    EXPECT_EQ(fake->mInits, 2);
    // Shutdown gives up the system's references; this extra one keeps the driver alive so its
    // counter can be read afterwards, and is returned at the end.
    direct3D->AddRef();
    mGraphicSystem->Shutdown();
    EXPECT_EQ(direct3D->mShutdowns, 1);
    EXPECT_EQ(mGraphicSystem->GetGDriverCount(), 0u);
    EXPECT_EQ(mGraphicSystem->GetGDriver(), nullptr);
    direct3D->Release();
}
} // namespace

/*
 * Checks how cursor files are decoded into images, and how a cursor is shown either by the
 * platform or by the graphics system. The fixture starts a framework with a graphics system that
 * records its cursor calls, and writes generated cursor files into a temporary folder. Tests that
 * need a platform install a shell of callbacks, which record into one file-wide structure that is
 * reset before each test. The shell has to be installed before a cursor is loaded, since loading
 * is when the image is handed to the platform. The last test uses the same shell for keyboard
 * state.
 */
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/System/CursorFileBuilder.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/System/cJXCursor.h"
#include "HBFrame/Jaxell/System/cJXCursorManager.h"
#include "HBFrame/Jaxell/System/cJXKeyboard.h"
#include "HBFrame/Jaxell/System/cJXSystemCursorW95.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{
// What the platform was asked to do.
struct sShellCalls
{
    std::string addedName;
    std::vector<uint32> addedPixels;
    int addedHotX = -1;
    int addedHotY = -1;
    std::string shownName;
    int systemCode = -1;
    int shows = 0;
    int hides = 0;
};
// The shell's lambdas capture nothing, so what they see has to go into an object of file scope.
// SetUp resets it; the -1 values then mean "not called yet", as 0 is a valid hot spot and a valid
// system code.
sShellCalls sCalls;

sJXInputShell RecordingShell()
{
    sJXInputShell shell;
    shell.addNamedCursor = [](const char* name, const uint32* pixels, int hotX, int hotY)
    {
        sCalls.addedName = name;
        // Copies the 32 by 32 pixels, so the tests can look at them after the call has returned.
        sCalls.addedPixels.assign(pixels, pixels + 32 * 32);
        sCalls.addedHotX = hotX;
        sCalls.addedHotY = hotY;
        return true;
    };
    shell.setNamedCursor = [](const char* name) { sCalls.shownName = name; };
    shell.setSystemCursor = [](int code) { sCalls.systemCode = code; };
    shell.showCursor = [] { ++sCalls.shows; };
    shell.hideCursor = [] { ++sCalls.hides; };
    // Key 65 answers with bit 15 set and the sign extended above it, the form of a key that is
    // down at this moment. Key 20 below answers with the low bit alone, the form of a toggle that
    // is on.
    shell.getAsyncKeyState = [](uint32 key) { return key == 65 ? int32(0xFFFF8000) : 0; };
    shell.getKeyState = [](uint32 key) { return key == 20 ? 1 : 0; };
    return shell;
}

class cCursorGraphicSystem : public cTestGraphicSystem
{
public:
    void SetCursorBuffer(cIHBBuffer* image, int hotX, int hotY) override
    {
        // Stores the bare pointer without taking a reference. Tests may compare it but not follow
        // it, which lets one of them plant a made-up address here.
        mpCursor = image;
        mHotX = hotX;
        mHotY = hotY;
        ++mCursorCalls;
    }

    cIHBBuffer* mpCursor = nullptr;
    int mHotX = -1;
    int mHotY = -1;
    int mCursorCalls = 0;
};

// A framework with a graphics system, a folder for cursor files, and the
// platform shell installed only when a test asks for it.
class CursorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sCalls = {};
        // This flag is a global of the program, so a value left by an earlier test would otherwise
        // leak into the next one.
        gMacHardwardCursorSet = false;
        mGraphicSystem = new cCursorGraphicSystem;
        ASSERT_TRUE(mFramework.Start(mGraphicSystem));
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qm-cursors-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
    }
    void TearDown() override
    {
        // An empty shell takes the recording callbacks away again, so the next test starts without
        // a platform.
        JXSetInputShell({});
        std::system(("rm -rf " + mFolder).c_str());
    }

    // The counter gives the files of one test different names. The stream is a temporary that is
    // destroyed at the end of its statement, so the file is flushed and closed before the path is
    // returned.
    cJXString WriteFile(const std::vector<uint8>& bytes)
    {
        const std::string path = mFolder + "/c" + std::to_string(mFiles++) + ".cur";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return cJXString(path.c_str());
    }

    // Draws a checkerboard of the values 0 and 1, which fit even a two-colour palette, and masks
    // out the top-left pixel alone. Pixel (0, 31) therefore has value 1 and (0, 0) is transparent.
    cJXString WriteCursor(const sCursorFileLayout& layout)
    {
        return WriteFile(BuildCursorFile(
            layout, [](uint32 x, uint32 y) { return (x + y) % 2; },
            [](uint32 x, uint32 y) { return x == 0 && y == 0; }));
    }

    // Members are destroyed in reverse order, so the reference to the graphics system is dropped
    // before the framework goes.
    TestFramework mFramework;
    cJXAutoRefCount<cCursorGraphicSystem> mGraphicSystem;
    std::string mFolder;
    int mFiles = 0;
};

// Packs a palette colour as an opaque 8888 pixel: red 1, green 2, blue 3 gives 0xFF010203.
uint32 Native8888(const sCursorColor& color)
{
    return 0xFF000000u | uint32(color.red) << 16 | uint32(color.green) << 8 | color.blue;
}
} // namespace

TEST_F(CursorFixture, DecodesEveryDepthBottomUpWithItsMask)
{
    struct sDepth
    {
        uint16 bitsPerPixel;
        uint8 colorCount;
    };
    // Four bits appear twice because a colour count of 0 is accepted as well as the exact 16.
    for (const sDepth depth : {sDepth{1, 2}, sDepth{4, 16}, sDepth{4, 0}, sDepth{8, 0}, sDepth{32, 0}})
    {
        SCOPED_TRACE(depth.bitsPerPixel);
        sCursorFileLayout layout;
        layout.bitsPerPixel = depth.bitsPerPixel;
        layout.colorCount = depth.colorCount;
        // Zero stands for "no palette" and selects the direct colour branch in the two lambdas and
        // the comparison below. The other depths give 2, 16 or 256 levels.
        const uint32 levels = depth.bitsPerPixel == 32 ? 0 : 1u << depth.bitsPerPixel;
        // At (5, 2) a 4-bit image holds 17 % 16 = 1, while a 32-bit image holds 0x80000205. The
        // 32-bit values differ at every position and carry an alpha of 0x80, so a swapped row, a
        // swapped column or a lost alpha shows.
        const auto value = [&](uint32 x, uint32 y)
        { return levels ? (x * 3 + y) % levels : 0x80000000u | (y << 8) | x; };
        // Two pixels at the right end of row 2. A mask read upside down would put them in row 29,
        // and one with its bits reversed would move them within their byte.
        const auto masked = [](uint32 x, uint32 y) { return y == 2 && x >= 30; };
        cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(WriteFile(BuildCursorFile(layout, value, masked))));
        cIHBBuffer* image = cursor->GetCursorBuffer();
        ASSERT_NE(image, nullptr);
        uint32 key = 0;
        ASSERT_TRUE(image->GetTransparentColor(key));
        EXPECT_EQ(key & 0xFFFFFF, 0xFF00FFu);
        for (uint32 y = 0; y < 32; ++y)
            for (uint32 x = 0; x < 32; ++x)
            {
                // A masked pixel must hold the complete key value, alpha included; the others hold
                // their palette colour or, without a palette, the stored value itself.
                const uint32 expected = masked(x, y) ? key
                                        : levels     ? Native8888(CursorPaletteColor(value(x, y)))
                                                     : value(x, y);
                ASSERT_EQ(image->GetPixel(x, y), expected) << x << ", " << y;
            }
    }
}

TEST_F(CursorFixture, HotSpotsComeFromCursorsOnlyAndStayInside)
{
    sCursorFileLayout layout;
    // 40 lies outside the 32-pixel image and is replaced by 0. The two coordinates are checked
    // separately, so the valid 5 is kept.
    layout.hotX = 40;
    layout.hotY = 5;
    cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(WriteCursor(layout)));
    int x = -1, y = -1;
    cursor->GetCursorHotSpot(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5);

    // Type 1 marks an icon, whose directory entry uses the hot spot fields for other data. The
    // file still loads, but 7 and 5 are ignored although both would be inside the image.
    layout.type = 1;
    layout.hotX = 7;
    cJXAutoRefCount<cJXCursor> icon(new cJXCursor(WriteCursor(layout)));
    ASSERT_TRUE(icon->IsLoaded());
    icon->GetCursorHotSpot(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Mask rows are stored bottom first, so ten rows cover 31 down to 32 - 10 = 22. Every mask bit
// asks for transparency, which means that row 21 and those above it can be opaque only because
// their rows are absent.
TEST_F(CursorFixture, MaskCutShortKeepsTheMissingRowsOpaque)
{
    sCursorFileLayout layout;
    layout.maskRows = 10; // rows 31 down to 22
    cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(WriteFile(BuildCursorFile(
        layout, [](uint32, uint32) { return 1; }, [](uint32, uint32) { return true; }))));
    cIHBBuffer* image = cursor->GetCursorBuffer();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsPixelTransparent(0, 31));
    EXPECT_TRUE(image->IsPixelTransparent(31, 22));
    EXPECT_FALSE(image->IsPixelTransparent(0, 21));
    EXPECT_FALSE(image->IsPixelTransparent(5, 0));
}

TEST_F(CursorFixture, RefusesFilesItCannotReadFaithfully)
{
    // Starts from the default layout and applies one change, so that a refusal can be traced to
    // that change. The 24-bit case also sets the colour count to 0, because a count of 16 would be
    // a second reason to refuse it.
    const auto layoutWith = [](auto change)
    {
        sCursorFileLayout layout;
        change(layout);
        return layout;
    };
    const std::vector<uint8> good = BuildCursorFile(
        {}, [](uint32, uint32) { return 0; }, [](uint32, uint32) { return false; });
    std::vector<std::vector<uint8>> bad = {
        BuildCursorFile(
            layoutWith([](auto& l) { l.width = l.height = 16; }), [](uint32, uint32) { return 0; },
            [](uint32, uint32) { return false; }),
        BuildCursorFile(
            layoutWith([](auto& l) { l.colorCount = 8; }), [](uint32, uint32) { return 0; },
            [](uint32, uint32) { return false; }),
        BuildCursorFile(
            layoutWith([](auto& l) { l.type = 3; }), [](uint32, uint32) { return 0; },
            [](uint32, uint32) { return false; }),
        BuildCursorFile(
            layoutWith([](auto& l) { l.bitsPerPixel = 24, l.colorCount = 0; }),
            [](uint32, uint32) { return 0; }, [](uint32, uint32) { return false; }),
        // Sixteen colours claimed for a two-colour image.
        BuildCursorFile(
            layoutWith([](auto& l) { l.bitsPerPixel = 1; }), [](uint32, uint32) { return 0; },
            [](uint32, uint32) { return false; }),
    };
    // Colour data cut short, an image beyond the end, a header cut short.
    bad.emplace_back(good.begin(), good.begin() + 22 + 40 + 64 + 100);
    bad.push_back(good);
    // Byte 18 is the low byte of the image offset: 6 bytes of file header, then 12 into the
    // directory entry. The offset of 22 becomes 240, which pushes the end of the image past the
    // end of the file.
    bad.back()[18] = 0xF0;
    bad.emplace_back(good.begin(), good.begin() + 10);
    for (size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The cursor is created empty and loaded by hand, because the constructor has no result to
        // return. The missing file further down goes through the constructor, where IsLoaded is
        // the way to notice the failure.
        cJXAutoRefCount<cJXCursor> cursor(new cJXCursor);
        EXPECT_FALSE(cursor->LoadCursorA(WriteFile(bad[i])));
        EXPECT_FALSE(cursor->IsLoaded());
    }
    cJXAutoRefCount<cJXCursor> missing(new cJXCursor(cJXString("/nonexistent/x.cur")));
    EXPECT_FALSE(missing->IsLoaded());
}

TEST_F(CursorFixture, FirstTwoLoadsOfAProcessAreNumberedFromOne)
{
    // The numbering runs for the whole process, so earlier tests would have used up the first
    // numbers. The threadsafe style starts the program afresh for the child instead of continuing
    // from a fork, and there the count begins at 1. Loading again into the same object takes a new
    // number, and the exit code carries the result back to the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const cJXString path = WriteCursor({});
    EXPECT_EXIT(
        {
            cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(path));
            const std::string first = cursor->PlatformName().ToChar();
            cursor->LoadCursorA(path);
            std::exit(first == "1-VQM" && std::string(cursor->PlatformName().ToChar()) == "2-VQM" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CursorFixture, NamedPlatformCursorGetsTheImageWithTransparencyAsZeroAlpha)
{
    // Must come before the cursor is constructed: the constructor loads the file, and the load
    // passes the image to addNamedCursor.
    JXSetInputShell(RecordingShell());
    sCursorFileLayout layout;
    layout.hotX = 3;
    layout.hotY = 4;
    cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(WriteCursor(layout)));
    ASSERT_TRUE(cursor->SystemHasCursorSupport());
    EXPECT_EQ(sCalls.addedName, cursor->PlatformName().ToChar());
    EXPECT_EQ(sCalls.addedHotX, 3);
    EXPECT_EQ(sCalls.addedHotY, 4);
    EXPECT_EQ(sCalls.addedPixels[0], 0x00FF00FFu) << "the masked top-left pixel";
    // Index 31 * 32 is the first pixel of the last row, which holds value 1 in the checkerboard.
    // Were the rows passed bottom-up, the masked pixel would be found here instead.
    EXPECT_EQ(sCalls.addedPixels[31 * 32], Native8888(CursorPaletteColor(1))) << "rows run top-down";

    // Gives the graphics system an image first. Its pointer starts out null, so without this the
    // null check at the end would prove nothing.
    mGraphicSystem->SetCursorBuffer(cursor->GetCursorBuffer(), 0, 0);
    cursor->SetCursor(true);
    EXPECT_EQ(sCalls.shownName, sCalls.addedName);
    EXPECT_TRUE(gMacHardwardCursorSet);
    EXPECT_EQ(mGraphicSystem->mpCursor, nullptr) << "the software cursor is cleared";
}

TEST_F(CursorFixture, WithoutAPlatformCursorTheGraphicsSystemDrawsTheImage)
{
    cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(WriteCursor({.hotX = 6, .hotY = 2})));
    EXPECT_FALSE(cursor->SystemHasCursorSupport());
    // Set to true beforehand so that the later false has to come from SetCursor. The call with
    // false makes no request to the graphics system; the call with true hands over image and hot
    // spot.
    gMacHardwardCursorSet = true;
    cursor->SetCursor(false);
    EXPECT_EQ(mGraphicSystem->mCursorCalls, 0);
    cursor->SetCursor(true);
    EXPECT_FALSE(gMacHardwardCursorSet);
    EXPECT_EQ(mGraphicSystem->mpCursor, cursor->GetCursorBuffer());
    EXPECT_EQ(mGraphicSystem->mHotX, 6);
    EXPECT_EQ(mGraphicSystem->mHotY, 2);
}

TEST_F(CursorFixture, SystemCursorsShowTheirCodeAndLoadNoFile)
{
    JXSetInputShell(RecordingShell());
    cJXAutoRefCount<cJXSystemCursorW95> beam(new cJXSystemCursorW95);
    EXPECT_FALSE(beam->IsLoaded());
    // The system cursor counts as loaded as soon as it has a handle, and a handle of 5 shows
    // system code 4. It refuses a cursor file that an ordinary cursor would load, and it has no
    // image.
    beam->SetCursorHandle(reinterpret_cast<void*>(5));
    EXPECT_TRUE(beam->IsLoaded());
    EXPECT_FALSE(beam->LoadCursorA(WriteCursor({})));
    EXPECT_EQ(beam->GetCursorBuffer(), nullptr);
    // A placeholder address that is not null. Nothing follows it; it just makes the clearing
    // visible.
    mGraphicSystem->mpCursor = reinterpret_cast<cIHBBuffer*>(1);
    beam->SetCursor(true);
    EXPECT_EQ(sCalls.systemCode, 4);
    EXPECT_TRUE(gMacHardwardCursorSet);
    EXPECT_EQ(mGraphicSystem->mpCursor, nullptr);
}

TEST_F(CursorFixture, ManagerStartsWithTheSystemCursorsAndLoadsFiles)
{
    JXSetInputShell(RecordingShell());
    cJXAutoRefCount<cJXCursorManager> manager(new cJXCursorManager);
    manager->Init();
    EXPECT_EQ(manager->GetCursor(), manager->GetCursor(1));
    // Pairs of cursor id and expected system code. Neighbouring entries have different codes, so
    // each step shows that SetCursor reached the platform and that the code was not left over from
    // the step before.
    const std::pair<uint32, int> systemCursors[] = {{1, 0}, {3, 4}, {15, 7}, {16, 0}, {17, 10}};
    for (const auto& [id, code] : systemCursors)
    {
        ASSERT_TRUE(manager->SetCursor(id));
        EXPECT_EQ(sCalls.systemCode, code) << id;
    }

    EXPECT_TRUE(manager->AddCursor(WriteCursor({}), 40));
    ASSERT_NE(manager->GetCursor(40), nullptr);
    EXPECT_TRUE(manager->GetCursor(40)->IsLoaded());
    // Adding succeeds even when the file cannot be read. The id is then taken by a cursor that is
    // not loaded, so a caller has to ask IsLoaded to learn about it.
    EXPECT_TRUE(manager->AddCursor(cJXString("/nonexistent.cur"), 41));
    ASSERT_NE(manager->GetCursor(41), nullptr);
    EXPECT_FALSE(manager->GetCursor(41)->IsLoaded());

    manager->HideCursor();
    manager->ShowCursor();
    EXPECT_EQ(sCalls.hides, 1);
    EXPECT_EQ(sCalls.shows, 1);
    manager->Shutdown();
}

TEST_F(CursorFixture, KeyboardReadsLiveAndToggleStatesFromThePlatform)
{
    // Without a shell the live query answers "up". Once the shell is installed the same object
    // sees key 65 go down, while IsKeyDown keeps answering from the state the keyboard has
    // recorded itself.
    cJXKeyboard keyboard;
    EXPECT_FALSE(keyboard.IsKeyDownNow(65)) << "no platform installed";
    JXSetInputShell(RecordingShell());
    EXPECT_TRUE(keyboard.IsKeyDownNow(65));
    EXPECT_FALSE(keyboard.IsKeyDown(65)) << "the recorded state is separate";
    EXPECT_FALSE(keyboard.IsKeyDownNow(66));
    EXPECT_TRUE(cJXKeyboard::IsToggleKeySetStatic(20));
    EXPECT_FALSE(keyboard.IsToggleKeySet(144));
}

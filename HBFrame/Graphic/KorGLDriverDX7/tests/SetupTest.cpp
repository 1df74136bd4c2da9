/*
 * Checks how the driver lists, enters and refuses video modes against a recorded device. Each test
 * changes the host's modes or the world's capabilities first and sets the mode afterwards, because
 * the driver takes in the device's abilities during set-up. Results are read from the mode info,
 * from the error code and from the log of device calls.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"
#include "HBFrame/Graphic/KorGLHelp/DeviceAntialiasing.h"

#include <algorithm>
#include <string>

namespace
{
using ModeSetup = DriverTest;

// Puts a mode into one comparable string, such as "window 1024x768 #4", where the last number is
// the index the mode itself reports.
std::string ModeText(const sGDMode& mode)
{
    return std::string(mode.fullScreen ? "full " : "window ") + std::to_string(mode.width) + "x" +
           std::to_string(mode.height) + " #" + std::to_string(mode.index);
}

TEST_F(ModeSetup, ModesListDisplayModesThenStandardWindowsBelowTheLargestWindowThenTheLargest)
{
    mHost.modes = {{800, 600, 32}, {1920, 1200, 32}};
    mHost.maxWindowWidth = 1600;
    mHost.maxWindowHeight = 1000;
    std::vector<std::string> listed;
    const uint32 count = mDriver->CountVideoModes();
    for (uint32 index = 0; index < count; ++index)
    {
        sGDMode mode;
        mDriver->GetVideoModeInfo(index, mode);
        listed.push_back(ModeText(mode));
        EXPECT_TRUE(mode.listed);
        EXPECT_EQ(mode.deviceNumber, -1);
    }
    // Each display mode takes two places, full screen and window. 1920x1200 does not fit the
    // 1600x1000 limit, so its window place repeats the full screen entry and still reports index
    // 2; the next entry is therefore #4. The standard windows that fit follow, and the limit
    // itself comes last.
    const std::vector<std::string> expected = {
        "full 800x600 #0",    "window 800x600 #1",   "full 1920x1200 #2",  "full 1920x1200 #2",
        "window 1024x768 #4", "window 1280x800 #5",  "window 1280x960 #6", "window 1344x756 #7",
        "window 1440x900 #8", "window 1600x1000 #9",
    };
    EXPECT_EQ(listed, expected);
}

TEST_F(ModeSetup, AModeIndexNotBelowTheCountRecordsError2AndKeepsTheCurrentMode)
{
    SetMode();
    sGDMode before;
    mDriver->GetVideoModeInfo(before);
    mDriver->SetVideoMode(int32(mDriver->CountVideoModes()), nullptr, false, false);
    // Reading the error also clears it, which is why the second read gives 0.
    EXPECT_EQ(mDriver->GetError(), 2u);
    EXPECT_EQ(mDriver->GetError(), 0u);
    sGDMode after;
    mDriver->GetVideoModeInfo(after);
    EXPECT_EQ(ModeText(after), ModeText(before));
    EXPECT_NE(after.index, -1);
    // The count is one past the last valid index, so asking for information about it fails in the
    // same way as setting it.
    mDriver->GetVideoModeInfo(mDriver->CountVideoModes(), after);
    EXPECT_EQ(mDriver->GetError(), 2u);
}

TEST_F(ModeSetup, TheDescriptionIsThePrefixAloneWhenTheDeviceIdentifierCannotBeRead)
{
    EXPECT_STREQ(mDriver->GetDriverInfo(), "Brindle 3D GDriver\nDirectX\n2.0\n"
                                           "Recorder\n"
                                           "1.2.3.4, GUID: ABCD-12-34-0102-030405060708\n"
                                           "Recording device\n"
                                           "Vendor: 10de, Device: 0042, Board: 0000, Chipset: 0000\n");
    // The failure is switched on before a second driver is initialised, as the first one has
    // already given its full description. The failed read shortens the text but leaves no error
    // behind.
    mWorld.identifierFails = true;
    cJXAutoRefCount<nKGLDX7::cGDriver> other(new nKGLDX7::cGDriver());
    other->Init();
    EXPECT_STREQ(other->GetDriverInfo(), "Brindle 3D GDriver\nDirectX\n2.0\n");
    EXPECT_EQ(other->GetError(), 0u);
    EXPECT_EQ(other->GetHBCLSID(), 0xBADB6906u);
}

TEST_F(ModeSetup, TheDriversClassIDNamesWhatItsCreatorMakesAndAntialiasingIsNeverOn)
{
    cJXAutoRefCount<cIHBUnknown> made(ZADID_CreatecKGLDriverDX7());
    // The creator returns the base interface; this downcast changes no reference count, so made
    // stays the only owner.
    auto* driver = static_cast<cIHBGDriver*>(static_cast<cIHBUnknown*>(made));
    EXPECT_EQ(driver->GetHBCLSID(), ZADID_cKGLDriverDX7CLSID());
    EXPECT_EQ(ZADID_cKGLDriverDX7CLSID(), cIHBGDriver::kHardwareDriverClassID);
    SetMode();
    EXPECT_FALSE(nJXKorGL::IsAntialiasingEnabledOnDevice(mDriver));
    // A null driver is a valid argument and counts as not antialiased.
    EXPECT_FALSE(nJXKorGL::IsAntialiasingEnabledOnDevice(nullptr));
}

TEST_F(ModeSetup, AModeSetUpReadsTheDeviceAndCountsAsHardware)
{
    // One DXT1 entry in the advertised formats is what the check for compressed textures below
    // relies on.
    mWorld.textureFormats = {{sizeof(DDPIXELFORMAT), DDPF_FOURCC, FOURCC_DXT1, 0, 0, 0, 0, 0}};
    SetMode();
    sGDMode mode;
    mDriver->GetVideoModeInfo(mode);
    EXPECT_TRUE(mode.reservedFlag4);
    EXPECT_TRUE(mode.hasStencil);
    EXPECT_TRUE(mode.hasVertexFog);
    EXPECT_TRUE(mode.hasMultiTexture);
    EXPECT_TRUE(mode.hasCompressedTextures);
    EXPECT_EQ(mode.redMask, 0xFF0000u);
    EXPECT_EQ(mDriver->GetError(), 0u);
    const cJXRect viewport = mDriver->GetViewport();
    EXPECT_EQ(viewport, (cJXRect{0, 0, 800, 600}));
}

TEST_F(ModeSetup, TheDefaultStateGoesToTheDeviceInOrder)
{
    SetMode();
    const std::vector<std::string> states = mWorld.Since(0, "SetRenderState");
    ASSERT_GE(states.size(), 26u);
    // Only the ends of the first 26 calls are pinned, at positions 0 and 25; further render states
    // may follow them.
    EXPECT_EQ(states[0], "SetRenderState 22 1");
    EXPECT_EQ(states[25], "SetRenderState 141 1");
    const std::vector<std::string> stages = mWorld.Since(0, "SetTextureStageState 1 ");
    EXPECT_EQ(stages.front(), "SetTextureStageState 1 1 1");
}

TEST_F(ModeSetup, ADeviceWithoutHardwareRasterisationFailsTheSetUp)
{
    // Has to be cleared before the mode is set, since set-up is where the missing capability is
    // noticed.
    mWorld.caps.dwDevCaps = 0;
    mDriver->SetVideoMode(1, nullptr, false, false);
    EXPECT_EQ(mDriver->GetError(), 6u);
    sGDMode mode;
    mDriver->GetVideoModeInfo(mode);
    EXPECT_EQ(mode.index, -1);
    // The display was already set up when the device was refused, so it must be released again,
    // and only once.
    EXPECT_EQ(mWorld.Since(0, "ReleaseDisplay").size(), 1u);
}

TEST_F(ModeSetup, OnlyTextureFormatsTheStoreCanFillAreAccepted)
{
    // The fields are size, flags, four-character code, bit count, then the red, green, blue and
    // alpha masks.
    const DDPIXELFORMAT palettised{sizeof(DDPIXELFORMAT), 0x20, 0, 8, 0, 0, 0, 0};
    const DDPIXELFORMAT argb4444{
        sizeof(DDPIXELFORMAT), DDPF_RGB | DDPF_ALPHAPIXELS, 0, 16, 0xF00, 0xF0, 0xF, 0xF000};
    struct Case
    {
        std::vector<DDPIXELFORMAT> formats;
        uint32 error;
    };
    // A palettised format alone leaves nothing to create the texture in, which gives error 3. With
    // a 4444 format behind it, creation succeeds even though RGBA8 was asked for, so an unusable
    // first entry does not end the search.
    const Case cases[] = {{{palettised}, 3}, {{palettised, argb4444}, 0}};
    for (const Case& test : cases)
    {
        mWorld.textureFormats = test.formats;
        SetMode();
        mDriver->CreateTexture(kGDInternalRGBA8, 4, 4, 1, kGDTextureHintNone);
        EXPECT_EQ(mDriver->GetError(), test.error);
        // Index -1 drops the mode, so the next round's SetMode reads the new format list.
        mDriver->SetVideoMode(-1, nullptr, false, false);
    }
}
} // namespace

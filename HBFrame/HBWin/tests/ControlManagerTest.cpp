/*
 * Checks how cHBWinCtrlMgr stores and returns default colours, fonts, texts, font style names and
 * system sounds, and what it falls back on when no graphic system or sound manager is registered.
 * Start puts the two fake services into the framework first and the manager last, or the manager
 * alone. The colour tests steer the pixel format through mb565, the sound tests look into the
 * recording fake, and the table test counts references to see who still holds an object.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/References.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A screen of packed 0xAARRGGBB pixels, always opaque, or of 565 pixels.
class cScreenFormatGraphics : public cTestGraphicSystem
{
public:
    uint32 ConvertRGBValueToNative(uint8 red, uint8 green, uint8 blue) override
    {
        // 565 packing keeps the top 5, 6 and 5 bits: (255, 128, 8) gives 31 << 11 | 32 << 5 | 1,
        // which is 0xFC01.
        if (mb565)
            return (uint32(red >> 3) << 11) | (uint32(green >> 2) << 5) | uint32(blue >> 3);
        return 0xFF000000u | (uint32(red) << 16) | (uint32(green) << 8) | blue;
    }
    bool ConvertNativeValueToRGB(uint32 color, uint8& red, uint8& green, uint8& blue) override
    {
        // Reads the 32-bit layout whatever mb565 says and drops the top byte, so 0x12345678
        // becomes (0x34, 0x56, 0x78). Native colours are therefore set before a test switches to
        // 565.
        red = static_cast<uint8>(color >> 16);
        green = static_cast<uint8>(color >> 8);
        blue = static_cast<uint8>(color);
        return true;
    }

    bool mb565 = false;
};

class cRecordingSndMgr : public cNeutralSndMgr
{
public:
    void SetSystemSndVol(int volume) override { mVolume = volume; }
    int GetSystemSndVol() override { return mVolume; }
    // An index that was never set is inserted by the lookup and reads as 0.
    uint32 SystemSndID(int index) override { return mSounds[index]; }
    void SetSystemSndID(int index, uint32 soundID) override { mSounds[index] = soundID; }

    int mVolume = 0;
    std::map<int, uint32> mSounds;
};

constexpr int kFontID = 0x68963C4C;

class ControlManager : public testing::Test
{
protected:
    // Registers the services the manager looks for, then the manager.
    void Start(bool withServices)
    {
        if (withServices)
        {
            ASSERT_TRUE(mFramework.Start(mGraphics));
            ASSERT_TRUE(mFramework.Start(mSounds));
        }
        ASSERT_TRUE(mFramework.Start(mManager));
    }

    // Declared first and so destroyed last, after the fixture has let go of its own references to
    // the services.
    TestFramework mFramework;
    cJXAutoRefCount<cScreenFormatGraphics> mGraphics{new cScreenFormatGraphics};
    cJXAutoRefCount<cRecordingSndMgr> mSounds{new cRecordingSndMgr};
    cJXAutoRefCount<cHBWinCtrlMgr> mManager{new cHBWinCtrlMgr};
};
} // namespace

TEST_F(ControlManager, InitStoresTheBasicColoursAndLeavesTheRestUnset)
{
    Start(true);
    const struct
    {
        // Several IDs exceed the range of int, so they are held unsigned and cast at each call.
        uint32 id;
        uint32 rgb;
    } cases[] = {
        {0x68963F7D, 0x000000}, {0x28963FC5, 0x800000}, {0xA8963F82, 0x008000}, {0x48963F84, 0x808040},
        {0x68963F8A, 0x000080}, {0xA8963F8C, 0x800080}, {0x68963F8F, 0x008080}, {0x08963F91, 0x808080},
        {0x28963F93, 0xC0C0C0}, {0xE8963F95, 0xFF0000}, {0x28963F98, 0x00FF00}, {0xE8963F9A, 0xFFFF00},
        {0xC8963FA2, 0x0000FF}, {0x08963FA5, 0x00FFFF}, {0x28963FA8, 0xFFFFFF}, {0x88963FAB, 0x404040},
        {0xA8963FAD, 0x404040}, {0x08963FAF, 0xC0C0C0}, {0xA8963FB2, 0xFFFFFF}, {0x88963FB4, 0xC0C0C0},
        {0x08963FB9, 0xA0A0A0}, {0x28963FBC, 0xFFFFFF}};
    for (const auto& entry : cases)
    {
        // Starting at 1 exposes outputs that are left unwritten, which zeros would hide for the
        // black entry.
        uint8 red = 1, green = 1, blue = 1;
        mManager->DefaultColor(static_cast<int>(entry.id), red, green, blue);
        EXPECT_EQ((uint32(red) << 16) | (uint32(green) << 8) | blue, entry.rgb) << std::hex << entry.id;
        EXPECT_EQ(mManager->DefaultColor(static_cast<int>(entry.id)), 0xFF000000u | entry.rgb);
    }

    uint8 red = 1, green = 1, blue = 1;
    mManager->DefaultColor(static_cast<int>(0x08963FB7), red, green, blue);
    EXPECT_EQ(red | green | blue, 0) << "normal text is never stored";
    // An unset colour reads as plain 0, without the opaque top byte, so it differs from stored
    // black, which reads as 0xFF000000.
    EXPECT_EQ(mManager->DefaultColor(static_cast<int>(0x08963F6C)), 0u);
    EXPECT_EQ(mManager->GetDoubleClickTimeMilliseconds(), 750u);
}

TEST_F(ControlManager, NativeColoursAreKeptAsRgbAndConvertedOnEveryRead)
{
    Start(true);
    mManager->SetDefaultColor(7, 0x12345678u);
    EXPECT_EQ(mManager->DefaultColor(7), 0xFF345678u) << "the native value comes back rounded through RGB";

    mGraphics->mb565 = true;
    mManager->SetDefaultColor(8, 255, 128, 8);
    EXPECT_EQ(mManager->DefaultColor(8), 0xFC01u);
    // Colour 7 was stored before the switch: (0x34, 0x56, 0x78) packs to 6 << 11 | 21 << 5 | 15,
    // which is 0x32AF.
    EXPECT_EQ(mManager->DefaultColor(7), 0x32AFu) << "the screen's format is applied at read time";
}

TEST_F(ControlManager, WithoutAGraphicSystemColoursReadAsZeroAndNativeOnesStoreBlack)
{
    Start(false);
    EXPECT_EQ(mManager->DefaultColor(static_cast<int>(0x28963FA8)), 0u);
    mManager->SetDefaultColor(static_cast<int>(0x28963FA8), 0x00FFFFFFu);
    // The check goes through the RGB read, since the native read gives 0 here even for a colour
    // that is not black.
    uint8 red = 1, green = 1, blue = 1;
    mManager->DefaultColor(static_cast<int>(0x28963FA8), red, green, blue);
    EXPECT_EQ(red | green | blue, 0);
}

TEST_F(ControlManager, ObjectTablesHoldOneReferencePerEntry)
{
    Start(true);
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    mManager->SetSystemFont(kFontID, font);
    mManager->SetSystemFont(kFontID, font);
    EXPECT_EQ(References(font.operator->()), 2u) << "setting the same font twice keeps one reference";
    EXPECT_EQ(mManager->SystemFont(kFontID), font);

    mManager->SetSystemFont(kFontID, nullptr);
    EXPECT_EQ(mManager->SystemFont(kFontID), nullptr);
    EXPECT_EQ(References(font.operator->()), 1u) << "a null font removes and releases the entry";

    // The table's reference may be the only one left when the stored object
    // is set again.
    cJXAutoRefCount<cJXString> text(new cJXString("…"));
    mManager->SetDefaultText(1, text);
    cJXString* stored = text;
    text = nullptr;
    // Only the table still holds the string here, so a setter that released the old entry before
    // referencing the new one would destroy it midway.
    mManager->SetDefaultText(1, mManager->DefaultText(1));
    ASSERT_EQ(mManager->DefaultText(1), stored);
    EXPECT_STREQ(mManager->DefaultText(1)->ToChar(), "…");

    cJXAutoRefCount<cHBBuffer> bitmap(new cHBBuffer);
    mManager->SetSystemBMP(2, bitmap);
    // Shutdown empties the tables: the bitmap is back to the local reference, and the text lookup
    // finds nothing.
    mManager->Shutdown();
    EXPECT_EQ(References(bitmap.operator->()), 1u);
    EXPECT_EQ(mManager->DefaultText(1), nullptr);
}

TEST_F(ControlManager, FontStyleNamesMatchCaseSensitively)
{
    Start(true);
    cJXAutoRefCount<cJXString> title(new cJXString("Title"));
    mManager->SetFontMapping(kFontID, title);
    cJXString same("Title");
    cJXString other("title");
    EXPECT_EQ(mManager->GetFontMappingID(&same), kFontID);
    // 0 means no match, for a name that differs only in case as well as for a null string.
    EXPECT_EQ(mManager->GetFontMappingID(&other), 0);
    EXPECT_EQ(mManager->GetFontMappingID(nullptr), 0);
    EXPECT_EQ(mManager->GetFontMapping(kFontID), title);
}

TEST_F(ControlManager, SystemSoundsGoToTheSoundManagerWhenThereIsOne)
{
    Start(true);
    mManager->SetSystemSndVol(80);
    mManager->SetSystemSndID(2, 0x1234);
    EXPECT_EQ(mSounds->mVolume, 80);
    EXPECT_EQ(mManager->GetSystemSndVol(), 80);
    EXPECT_EQ(mManager->SystemSndID(2), 0x1234u);
}

TEST_F(ControlManager, WithoutASoundManagerSystemSoundsAreIgnored)
{
    Start(false);
    mManager->SetSystemSndVol(80);
    mManager->SetSystemSndID(2, 0x1234);
    // mSounds exists but was not registered, so the manager has nowhere to pass the values and
    // reads fall back to 0.
    EXPECT_EQ(mManager->GetSystemSndVol(), 0);
    EXPECT_EQ(mManager->SystemSndID(2), 0u);
}

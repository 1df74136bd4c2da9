#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/tests/TestWindows.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr uint32 kSave = 0x4A2B0001;
constexpr uint32 kOpenOnRelease = 0x4A2B0002;
constexpr uint32 kShiftAlone = 0x4A2B0003;

cJXAutoRefCount<cIHBWinKeyAccelerator> MakeTable()
{
    return cJXAutoRefCount<cIHBWinKeyAccelerator>(new cJXWinKeyAccelerator);
}

// Keeps every message of the types it is subscribed to. It lives on the
// stack, declared before what may hold it.
class cHeard : public cIHBMessageTarget
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool DoMessage(cHBMessage& message) override
    {
        mMessages.push_back(message);
        return true;
    }

    uint32 mRefCount = 0;
    std::vector<cHBMessage> mMessages;
};

TEST(KeyAcceleratorTable, TheFirstBindingOfAKeyStays)
{
    auto table = MakeTable();
    EXPECT_TRUE(table->RegisterAccelerator(0x53, cHBMessage{kSave, 1, 2, 3}));
    EXPECT_TRUE(table->RegisterAccelerator(0x53, kOpenOnRelease));
    cHBMessage bound;
    ASSERT_TRUE(table->TestForAccelerator(0x53, 0, true, bound));
    EXPECT_EQ(bound, (cHBMessage{kSave, 1, 2, 3}));

    EXPECT_FALSE(table->UnregisterAccelerator(0x54));
    EXPECT_TRUE(table->UnregisterAccelerator(0x53));
    EXPECT_FALSE(table->UnregisterAccelerator(0x53));
    EXPECT_FALSE(table->TestForAccelerator(0x53, 0, true, bound));
}

TEST(KeyAcceleratorTable, LookupsMatchExactlyButForHeldMouseButtons)
{
    auto table = MakeTable();
    table->RegisterAccelerator(cIHBWinKeyAccelerator::kControl | 0x53, kSave);
    table->RegisterAccelerator(cIHBWinKeyAccelerator::kKeyUp | 0x41, kOpenOnRelease);
    for (uint32 modifierKey : {0x10, 0x11, 0x12})
        table->RegisterAccelerator(modifierKey, kShiftAlone);

    struct Case
    {
        uint32 key;
        uint32 modifiers;
        bool down;
        uint32 command; // 0: no hit
    };
    const Case cases[] = {
        {0x53, cHBMessage::kControl, true, kSave},
        {0x53, cHBMessage::kControl | cHBMessage::kLeftButton, true, kSave},
        {0x53, cHBMessage::kControl | cHBMessage::kMouseButtons, true, kSave},
        {0x53, cHBMessage::kControl | cHBMessage::kShift, true, 0},
        {0x53, cHBMessage::kControl | 0x08, true, 0},
        {0x53, 0, true, 0},
        {0x53, cHBMessage::kControl, false, 0},
        {0x53, 0xFFFFFFFF, true, 0},
        {0x41, 0, false, kOpenOnRelease},
        {0x41, 0, true, 0},
        {0x10, 0, true, 0},
        {0x11, 0, true, 0},
        {0x12, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        uint32 command = 77;
        EXPECT_EQ(table->TestForAccelerator(c.key, c.modifiers, c.down, command), c.command != 0)
            << std::hex << c.key << " " << c.modifiers << " " << c.down;
        EXPECT_EQ(command, c.command != 0 ? c.command : 77) << "untouched on a miss";

        cHBMessage keyMessage{c.down ? cHBMessage::KeyDown : cHBMessage::KeyUp, c.key, c.modifiers, 1};
        command = 77;
        EXPECT_EQ(table->TestForAccelerator(keyMessage, command), c.command != 0);
    }
    uint32 command = 0;
    EXPECT_FALSE(
        table->TestForAccelerator(cHBMessage{cHBMessage::Character, 0x53, cHBMessage::kControl}, command));
}

TEST(KeyAcceleratorTable, KeysOfACommandComeLowestFirst)
{
    auto table = MakeTable();
    for (uint32 key : {0x10000031u, 0x30u, 0x20032u})
        table->RegisterAccelerator(key, kSave);
    table->RegisterAccelerator(0x29, kOpenOnRelease);

    uint32 keys[3] = {};
    uint32 count = 2;
    EXPECT_EQ(table->GetKeysForAccelerator(kSave, keys, count), 3u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(keys[0], 0x30u);
    EXPECT_EQ(keys[1], 0x20032u);
    EXPECT_EQ(keys[2], 0u);

    count = 0;
    EXPECT_EQ(table->GetKeysForAccelerator(kSave, keys, count), 3u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(table->GetKeysForAccelerator(0x12345, keys, count = 3), 0u);
}

TEST(KeyAcceleratorTable, PresenceMasksOnlyTheBoundKeys)
{
    auto table = MakeTable();
    table->RegisterAccelerator(0x10050041, kSave);
    struct Case
    {
        uint32 key;
        bool matchModifiers;
        bool matchKeyUp;
        bool present;
    };
    const Case cases[] = {
        {0x41, false, false, true},      {0x41, true, false, false},     {0x41, false, true, false},
        {0x10000041, false, true, true}, {0x10050041, true, true, true}, {0x10050041, false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table->IsAcceleratorPresent(c.key, c.matchModifiers, c.matchKeyUp), c.present)
            << std::hex << c.key << c.matchModifiers << c.matchKeyUp;
}

TEST(KeyAcceleratorTable, AHitIsSentThroughMessageServerOneEvenWithoutInit)
{
    cHeard heard;
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> server(new cHBMessageServer);
    ASSERT_TRUE(framework.Start(server));
    server->AddNotification(&heard, kSave);

    auto table = MakeTable();
    table->RegisterAccelerator(cIHBWinKeyAccelerator::kControl | 0x53, cHBMessage{kSave, 4, 5, 6});
    EXPECT_FALSE(table->ProcessAccelerator(cHBMessage{cHBMessage::KeyDown, 0x53}));
    EXPECT_TRUE(table->ProcessAccelerator(cHBMessage{cHBMessage::KeyDown, 0x53, cHBMessage::kControl}));
    ASSERT_EQ(heard.mMessages.size(), 1u);
    EXPECT_EQ(heard.mMessages[0], (cHBMessage{kSave, 4, 5, 6}));

    // Shutting down lets the server go and keeps the bindings.
    EXPECT_TRUE(table->Shutdown());
    uint32 command = 0;
    EXPECT_TRUE(table->TestForAccelerator(0x53, cHBMessage::kControl, true, command));
    server->RemoveNotification(&heard, kSave);
}

TEST(KeyAcceleratorTable, AHitWithNoServerToSendItIsNotHandled)
{
    auto table = MakeTable();
    table->RegisterAccelerator(0x53, kSave);
    EXPECT_TRUE(table->Init());
    EXPECT_FALSE(table->ProcessAccelerator(cHBMessage{cHBMessage::KeyDown, 0x53}));

    TestFramework framework;
    auto uninitialised = MakeTable();
    uninitialised->RegisterAccelerator(0x53, kSave);
    EXPECT_FALSE(uninitialised->ProcessAccelerator(cHBMessage{cHBMessage::KeyDown, 0x53}))
        << "a framework without message server 1";
}

TEST_F(WindowTree, AWindowHandsKeysToItsTable)
{
    cHeard heard;
    TestFramework framework;
    cJXAutoRefCount<cHBMessageServer> server(new cHBMessageServer);
    ASSERT_TRUE(framework.Start(server));
    server->AddNotification(&heard, kSave);

    cHBMessage key{cHBMessage::KeyDown, 0x53};
    EXPECT_FALSE(root->AccelerateKeyboardMsg(key)) << "no table";
    auto table = MakeTable();
    table->RegisterAccelerator(0x53, kSave);
    EXPECT_TRUE(root->SetKeyboardAccelerator(table));
    EXPECT_EQ(root->GetKeyboardAccelerator(), table);
    EXPECT_TRUE(root->AccelerateKeyboardMsg(key));
    EXPECT_EQ(heard.mMessages.size(), 1u);

    root->Init();
    root->Shutdown();
    EXPECT_EQ(root->GetKeyboardAccelerator(), nullptr);
    server->RemoveNotification(&heard, kSave);
}
} // namespace

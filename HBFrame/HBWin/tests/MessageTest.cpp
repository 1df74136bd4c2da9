/*
 * Checks how window messages pack positions, modifiers, keys and commands into 64-bit fields, and
 * how the readers cut them out again with the right width and sign.
 */
#include "HBFrame/Halberd/cHBMessage.h"

#include <gtest/gtest.h>

namespace
{
TEST(WindowMessage, ReadersTakeTheFieldsApartSigned)
{
    struct Case
    {
        cHBMessage message;
        int32 x;
        int32 y;
        uint32 modifiers;
    };
    // Mouse positions are the low 16 bits, signed: 0xFFFF reads as -1 and 0x12340005 as 5.
    // Modifiers are the upper half of the third field's low 32 bits, so 0x00120000 gives 0x12.
    const Case mouse[] = {
        {{cHBMessage::MouseDownL, 0xFFFF, 0x7FFF, 0x00010000}, -1, 32767, cHBMessage::kShift},
        {{cHBMessage::MouseMove, 0xFFFFFFFFFFFF8000, 0x12340005, 0x00120000}, -32768, 5, 0x12},
    };
    for (const Case& c : mouse)
    {
        EXPECT_EQ(c.message.MouseX(), c.x);
        EXPECT_EQ(c.message.MouseY(), c.y);
        EXPECT_EQ(c.message.Modifiers(), c.modifiers);
    }

    // Wheel positions use 32 bits, so 70000 survives here.
    const cHBMessage wheel{cHBMessage::MouseWheel, 0xFFFFFFFE, 70000, 0x0001FF88};
    EXPECT_EQ(wheel.WheelX(), -2);
    EXPECT_EQ(wheel.WheelY(), 70000);
    EXPECT_EQ(wheel.Modifiers(), 1u);
    EXPECT_EQ(wheel.WheelDelta(), -120);

    // The character is the low byte, so 0x141 gives 0x41; flags, key codes and command IDs drop
    // everything above 32 bits.
    const cHBMessage character{cHBMessage::Character, 0x141, 0x100000002, 3};
    EXPECT_EQ(character.CharacterCode(), 0x41);
    EXPECT_EQ(character.KeyFlags(), 2u);
    EXPECT_EQ((cHBMessage{cHBMessage::KeyDown, 0x100000053}.KeyCode()), 0x53u);
    EXPECT_EQ((cHBMessage{cHBMessage::Command, 0x1287259F6}.CommandID()), cHBMessage::kStandardNotification);
}

TEST(WindowMessage, MousePositionsAreStoredSignExtendedAndRewrittenInPlace)
{
    // 40000 does not fit a signed 16-bit reader, but it is stored whole.
    cHBMessage message = cHBMessage::Mouse(cHBMessage::MouseUpR, -3, 40000, cHBMessage::kAlt | 0x20);
    EXPECT_EQ(message.mData1, 0xFFFFFFFFFFFFFFFDu);
    EXPECT_EQ(message.mData3, 0x00240000u);
    EXPECT_EQ(message.MouseX(), -3);
    EXPECT_EQ(message.WheelY(), 40000) << "a full 32-bit reader sees the coordinate";

    message.mData1 = 0xABCD12345678;
    message.SetMousePosition(7, -9);
    EXPECT_EQ(message.mData1, 0xABCD00000007u) << "only the low 32 bits change";
    EXPECT_EQ(message.MouseY(), -9);
    EXPECT_TRUE(cHBMessage::IsMouseType(message.mType));
    EXPECT_FALSE(cHBMessage::IsMouseType(cHBMessage::MouseWheel));
}
} // namespace

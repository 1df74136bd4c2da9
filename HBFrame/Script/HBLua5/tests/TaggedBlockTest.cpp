/*
 * Makes one tagged block and checks that a lookup finds it only with the tag and size it was made
 * with.
 */
#include "HBFrame/Script/HBLua5/HBLua5TaggedBlock.h"
#include "HBFrame/Script/HBLua5/tests/LuaFixture.h"

namespace
{
using TaggedBlock = LuaFixture;
// Both tags hold 0; what tells them apart is their address.
constexpr char kTag = 0;
constexpr char kOtherTag = 0;
} // namespace

TEST_F(TaggedBlock, IsFoundOnlyUnderItsOwnTagAndSize)
{
    Open();
    lua_State* L = Main().GetContext();
    void* block = nHBLua5TaggedBlock::NewTaggedBlock(L, &kTag, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(nHBLua5TaggedBlock::ToTaggedBlock(L, -1, &kTag, 8), block);
    EXPECT_EQ(nHBLua5TaggedBlock::ToTaggedBlock(L, -1, &kOtherTag, 8), nullptr);
    EXPECT_EQ(nHBLua5TaggedBlock::ToTaggedBlock(L, -1, &kTag, 16), nullptr);
    // The same address as light userdata must be refused.
    Main().PushLightUserData(block);
    EXPECT_EQ(nHBLua5TaggedBlock::ToTaggedBlock(L, -1, &kTag, 8), nullptr);
    Main().SetTop(0);
}

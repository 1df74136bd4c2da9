/*
 * Checks how a light becomes a tint colour and how one image of a texture is copied with that
 * tint. cSourceImage builds a source description over its own buffers, Make copies and tints the
 * levels of the chosen image, and GetInfo describes the copy. The tests cover the layout and size
 * of the copy, the arithmetic on the texels, and sources that must be refused with nothing left
 * behind.
 */
#include "VQM000App/Models/cVQMConditionTint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Source levels of one or more images, each level filled with one texel
// value, described as a texture resource describes them.
struct cSourceImage
{
    // The description points into this object's own vectors, so a copied object would still refer
    // to the buffers of the first. Growing mTexels moves the inner vectors but not their texels,
    // so the pointers kept in mLevels stay valid.
    cSourceImage(uint32 format, uint32 type, uint32 width, uint32 height, std::vector<uint64> levelBytes)
    {
        mInfo.mImageCount = 1;
        mInfo.mLevelCount = uint32(levelBytes.size());
        mInfo.mWidth = mInfo.mRowPitch = width;
        mInfo.mHeight = height;
        mInfo.mTextureFormat = format;
        mInfo.mDataType = type;
        for (uint64 bytes : levelBytes)
        {
            mTexels.emplace_back(size_t(bytes), uint8(0x7F));
            mLevels.push_back(mTexels.back().data());
        }
        // Moved only after the loop, which still reads the sizes.
        mBytes = std::move(levelBytes);
        mInfo.mpLevels = mLevels.data();
        mInfo.mpLevelBytes = mBytes.data();
    }

    std::vector<std::vector<uint8>> mTexels;
    std::vector<const void*> mLevels;
    std::vector<uint64> mBytes;
    cQ3DTextureBufferInfo mInfo;
};

// Offsets of the copy's levels from its first.
std::vector<size_t> CopyOffsets(const cQ3DTextureBufferInfo& info)
{
    // Offsets equal to the running sum of the level sizes show that the levels lie end to end, as
    // 24 and 6 bytes put the third level at 30.
    std::vector<size_t> offsets;
    for (uint32 j = 0; j < info.mLevelCount; ++j)
        offsets.push_back(size_t(static_cast<const uint8*>(info.mpLevels[j]) -
                                 static_cast<const uint8*>(info.mpLevels[0])));
    return offsets;
}
} // namespace

// Light is scaled by 256 and capped at 255: 0.75 gives 192, or C0, where a scale of 255 would give
// 191. A NaN becomes 0.
TEST(ConditionTint, TheLightGivesAnOpaqueTintWithFullLightAt255)
{
    const struct
    {
        float light[3];
        uint32 tint;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f}, 0xFFFF8000},
        {{1.0f, 1.0f, 1.0f}, 0xFFFFFFFF},
        {{0.25f, 0.75f, 1.0f / 256}, 0xFF40C001},
        {{0.0f, 0.0f, 0.0f}, 0xFF000000},
        // Beyond 0..1 the light is held to it rather than spilling into the
        // next channel.
        {{2.0f, -1.0f, std::nanf("")}, 0xFFFF0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cVQMConditionTint::TintColor(c.light), c.tint) << std::hex << c.tint;
}

TEST(ConditionTint, EachFormCopiesEveryLevelAtLeastABlockOnASide)
{
    const struct
    {
        const char* name;
        uint32 format, type, width, height;
        std::vector<uint64> levelBytes;
        // Block formats take whole 4 × 4 blocks: DXT1 at 8 × 4 is two blocks of 8 bytes, and its
        // smaller levels still need one block each.
        std::vector<size_t> offsets;
        // A side below 4 is raised to 4 for block formats, but 6 stays 6 and is not rounded up to
        // 8.
        uint32 copyWidth;
    } cases[] = {
        {"RGB 888", 2, 1, 4, 2, {24, 6, 3}, {0, 24, 30}, 4},
        {"ARGB 8888", 3, 1, 2, 2, {16, 4}, {0, 16}, 2},
        {"ARGB 1555", 3, 10, 2, 1, {4, 2}, {0, 4}, 2},
        {"ARGB 4444", 3, 13, 1, 1, {2}, {0}, 1},
        {"DXT1", 7, 0, 8, 4, {16, 8, 8}, {0, 16, 24}, 8},
        {"DXT1 with alpha, raised to a block", 8, 0, 2, 2, {8}, {0}, 4},
        {"DXT3", 9, 0, 4, 8, {32, 16}, {0, 32}, 4},
        {"DXT5", 10, 0, 4, 4, {16}, {0}, 4},
        {"DXT5 with a side that is no multiple of the block", 10, 0, 6, 4, {32, 16}, {0, 32}, 6},
    };
    for (const auto& c : cases)
    {
        cSourceImage source(c.format, c.type, c.width, c.height, c.levelBytes);
        cVQMConditionTint tint;
        ASSERT_TRUE(tint.Make(source.mInfo, 0, 0xFFFFFFFF)) << c.name;
        const cQ3DTextureBufferInfo& copy = tint.GetInfo();
        EXPECT_EQ(copy.mImageCount, 1u) << c.name;
        EXPECT_EQ(copy.mLevelCount, uint32(c.levelBytes.size())) << c.name;
        EXPECT_EQ(copy.mWidth, c.copyWidth) << c.name;
        EXPECT_EQ(copy.mRowPitch, c.copyWidth) << c.name;
        EXPECT_EQ(copy.mTextureFormat, c.format) << c.name;
        EXPECT_EQ(copy.mDataType, c.type) << c.name;
        EXPECT_EQ(CopyOffsets(copy), c.offsets) << c.name;
    }
}

TEST(ConditionTint, EveryLevelIsTinted)
{
    cSourceImage source(3, 1, 2, 1, {8, 4});
    for (auto& level : source.mTexels)
        for (size_t i = 0; i < level.size(); i += 4)
        {
            const uint32 texel = 0xFF204080;
            std::memcpy(level.data() + i, &texel, 4);
        }
    cVQMConditionTint tint;
    const float light[3] = {1.0f, 0.5f, 0.0f};
    ASSERT_TRUE(tint.Make(source.mInfo, 0, cVQMConditionTint::TintColor(light)));
    for (uint32 j = 0; j < 2; ++j)
    {
        uint32 texel = 0;
        std::memcpy(&texel, tint.GetInfo().mpLevels[j], 4);
        // Each channel is multiplied by the tint's and divided by 256, to the nearest whole
        // number: alpha 255 × 255 / 256 gives FE, red 32 × 255 / 256 gives 20, green 64 × 128 /
        // 256 gives 20, and blue is 0.
        EXPECT_EQ(texel, 0xFE202000u) << "level " << j;
    }
}

TEST(ConditionTint, AnImageNarrowerThanTheWidestKeepsItsOwnWidth)
{
    cSourceImage source(3, 1, 4, 1, {8, 16});
    // Image 0 is 2 texels wide, image 1 4; one level each.
    const uint32 widths[] = {2, 4};
    // The constructor described two levels of one image; these lines turn the same buffers into
    // two images of one level, 2 × 4 = 8 and 4 × 4 = 16 bytes.
    source.mInfo.mImageCount = 2;
    source.mInfo.mLevelCount = 1;
    source.mInfo.mpImageWidths = widths;
    cVQMConditionTint tint;
    ASSERT_TRUE(tint.Make(source.mInfo, 0, 0xFFFFFFFF));
    EXPECT_EQ(tint.GetInfo().mWidth, 2u);
    // A second Make on the same object replaces the first copy.
    ASSERT_TRUE(tint.Make(source.mInfo, 1, 0xFFFFFFFF));
    EXPECT_EQ(tint.GetInfo().mWidth, 4u);
}

TEST(ConditionTint, WhatCannotBeCopiedWholeLeavesNothing)
{
    const struct
    {
        const char* name;
        uint32 format, type, width, height;
        std::vector<uint64> levelBytes;
        uint32 image;
        // Taken off the last level's stated size only. In the first case level 0 is whole and
        // level 1 has 3 of its 4 bytes, yet no level may be kept.
        uint64 shortBy;
        // Off for one case, where 2^31 × 2^31 × 4 = 2^64 wraps to 0 in 64 bits. With no stated
        // sizes to compare against, the overflow itself must be noticed.
        bool bytesKnown;
    } cases[] = {
        {"a level one byte short", 3, 1, 2, 2, {16, 4}, 0, 1, true},
        {"DXT1 short of a block", 7, 0, 4, 4, {8}, 0, 1, true},
        {"DXT5 short of its last block", 10, 0, 6, 4, {24}, 0, 0, true},
        // Sized in 64 bits: the level would need 16 GiB, and is not read.
        {"a level far shorter than its size", 3, 1, 0x10000, 0x10000, {16}, 0, 0, true},
        {"sizes beyond 64 bits", 3, 1, 0x80000000, 0x80000000, {16}, 0, 0, false},
        {"an unknown 16-bit type", 3, 8, 1, 1, {2}, 0, 0, true},
        {"palettised", 5, 0, 1, 1, {1}, 0, 0, true},
        {"RGB 565", 2, 14, 1, 1, {2}, 0, 0, true},
        {"no such image", 3, 1, 1, 1, {4}, 1, 0, true},
    };
    for (const auto& c : cases)
    {
        cSourceImage source(c.format, c.type, c.width, c.height, c.levelBytes);
        // mpLevelBytes points at this vector, so the description sees the change.
        source.mBytes.back() -= c.shortBy;
        if (!c.bytesKnown)
            source.mInfo.mpLevelBytes = nullptr;
        cVQMConditionTint tint;
        EXPECT_FALSE(tint.Make(source.mInfo, c.image, 0xFFFFFFFF)) << c.name;
        EXPECT_EQ(tint.GetInfo().mpLevels, nullptr) << c.name;
        EXPECT_EQ(tint.GetInfo().mLevelCount, 0u) << c.name;
    }
    // A description without texel pointers has nothing to copy and is refused.
    cSourceImage informationOnly(3, 1, 1, 1, {4});
    informationOnly.mInfo.mpLevels = nullptr;
    cVQMConditionTint tint;
    EXPECT_FALSE(tint.Make(informationOnly.mInfo, 0, 0xFFFFFFFF));
}

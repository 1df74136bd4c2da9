/*
 * Builds model records as bytes, has the model factory read them back and checks what the
 * resulting resource holds, refuses and hands out. The fixture starts a framework with a material
 * manager and a fake texture binding factory, and its Read helpers turn bytes or a described model
 * into a cQ3DResModel, or null when the factory refuses. Tests on textures first tell the fake
 * which textures it knows, then ask for a frame or an instance, and compare the lookups logged in
 * mRequests. Most other tests alter one detail of a sound one- or two-square model, so that a
 * different result comes from that detail.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace nModelRecordBuilder;

// The group in the key of each model that Read makes. A texture not found by its ID alone is
// looked up again with this group.
constexpr uint32 kModelGroup = 0x0A0B0C0D;
// The two IDs that follow are used as well, for the second and third material. None of them may be
// 0, since an ID of 0 marks a material as untextured.
constexpr uint32 kTextureID = 0x00001234;

// The framework is declared first and is therefore destroyed last, after the references held here
// to the factory, the bindings and the materials are gone.
struct ModelResources : ::testing::Test
{
    TestFramework running;
    cJXAutoRefCount<cQ3DMaterialManager> materials{new cQ3DMaterialManager};
    cJXAutoRefCount<cFakeTextureBindingFactory> bindings{new cFakeTextureBindingFactory};
    cJXAutoRefCount<cQ3DResModelFactory> factory{new cQ3DResModelFactory};

    void SetUp() override
    {
        // Both services run before a test body starts, because reading takes materials from the
        // manager and frames ask for bindings. A failed start is fatal here, so the body is then
        // skipped.
        ASSERT_TRUE(running.Start(materials));
        ASSERT_TRUE(running.Start(bindings));
    }

    // The model read from the bytes through the factory; null when refused.
    cJXAutoRefCount<cQ3DResModel> Read(const std::vector<uint8>& bytes)
    {
        cJXAutoRefCount<cIHBPersistResource> resource;
        EXPECT_TRUE(factory->CreateInstance(cIQ3DResModel::kType, cIHBPersistResource::kIID,
                                            resource.AsPPVoidParam()));
        // The key is set before the model is used, because its group takes part in the texture
        // lookup.
        resource->SetKey({cIQ3DResModel::kType, kModelGroup, 1});
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(resource->GetKey(), nullptr, bytes));
        if (!factory->SerialRead(*resource, *record))
            return {};
        // The cast to the concrete class gives tests access to GetContents, which shows the blocks
        // as they were read. The returned holder keeps the model alive once the local one goes.
        return cJXAutoRefCount<cQ3DResModel>(dynamic_cast<cQ3DResModel*>(resource.operator->()));
    }
    cJXAutoRefCount<cQ3DResModel> Read(const cModel& model) { return Read(Build(model)); }
};

cQ3DModelVersion Version(uint16 major, uint16 minor)
{
    return {major, minor};
}

// Two squares side by side: the second mesh takes its own vertex block,
// index block, primitive block and material.
cModel TwoSquares()
{
    cModel model = TexturedSquare(Version(1, 5), kTextureID);
    // The second square has the next texture ID and reaches to (2, 2, 0) instead of (1, 1, 0), so
    // both bindings and bounds tell which of the two squares was used.
    cModel second = TexturedSquare(Version(1, 5), kTextureID + 1, 2.0f);
    model.mVertexBlocks.push_back(second.mVertexBlocks[0]);
    model.mIndexBlocks.push_back(second.mIndexBlocks[0]);
    model.mPrimitiveBlocks.push_back(second.mPrimitiveBlocks[0]);
    model.mMaterials.push_back(second.mMaterials[0]);
    // The four numbers of a frame are, in order, the vertex block, index block, primitive block
    // and material of the mesh. Here each is 1, the entry just appended.
    model.mMeshes.push_back({"second", 0, {{1, 1, 1, 1}}});
    return model;
}
} // namespace

TEST_F(ModelResources, TheFactoryMakesModelsOnlyOfTheirTypeAndNeverWritesThem)
{
    // Starts out non-null, so the null found below shows that a refused request clears the
    // pointer.
    void* out = &out;
    EXPECT_FALSE(factory->CreateInstance(0x7AB50E44, cIQ3DResModel::kIID, &out));
    EXPECT_EQ(out, nullptr);
    // The type is right this time and the interface unknown, which must be refused as well.
    EXPECT_FALSE(factory->CreateInstance(cIQ3DResModel::kType, 0x12345678, &out));
    cJXAutoRefCount<cIQ3DResModel> model;
    // A model that has read nothing still answers: its box is empty and its animation info exists
    // with zero meshes.
    ASSERT_TRUE(factory->CreateInstance(cIQ3DResModel::kType, cIQ3DResModel::kIID, model.AsPPVoidParam()));
    cQ3DBoundingBox box;
    model->GetModelBounds(box);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(model->GetAnimInfo()->mMeshCount, 0);

    // Writing is refused even for a model that was read successfully, so the refusal does not come
    // from missing contents.
    cJXAutoRefCount<cQ3DResModel> read = Read(TexturedSquare(Version(1, 5), kTextureID));
    ASSERT_TRUE(read);
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({cIQ3DResModel::kType, 0, 0}, nullptr, {}));
    EXPECT_FALSE(factory->SerialWrite(*read, *record));
}

TEST_F(ModelResources, VersionsUpToOneFiveAreReadInTheirOwnLayout)
{
    // The written filter value 7 comes back from version 1.5 on; older versions give 0. Versions
    // 1.6 and 2.0 are refused outright, not read as the newest known layout.
    const struct
    {
        uint16 major, minor;
        bool read;
        uint8 wantMagFilter;
    } cases[] = {{0, 7, true, 0}, {1, 0, true, 0}, {1, 1, true, 0},  {1, 2, true, 0}, {1, 3, true, 0},
                 {1, 4, true, 0}, {1, 5, true, 7}, {1, 6, false, 0}, {2, 0, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        cModel square = TexturedSquare(Version(c.major, c.minor), kTextureID);
        // The same contents are asked for in each version, so what differs after reading is due to
        // the version alone.
        square.mMaterials[0].mTextures[0].mMagFilter = 7;
        square.mProperties = {{1, 2, "name", "value"}};
        square.mRegGroups = {{"Door", {{1, 2, 3, 0, 1, 0, 0.5f}}}};
        std::vector<uint8> bytes = Build(square);
        // Bytes after the version's last chunk are ignored.
        bytes.insert(bytes.end(), {'P', 'R', 'O', 'P', 0xFF});
        // The bytes added above look like the start of a properties chunk that breaks off. A
        // reader that went by tags and not by the version would try to read it and fail.
        cJXAutoRefCount<cQ3DResModel> model = Read(bytes);
        ASSERT_EQ(bool(model), c.read);
        if (!model)
            continue;
        const cQ3DModelContents& contents = model->GetContents();
        ASSERT_EQ(contents.mVertexBlocks.size(), 1u);
        EXPECT_EQ(contents.mVertexBlocks[0]->GetStride(), 20);
        EXPECT_EQ(contents.mVertexBlocks[0]->GetCount(), 4);
        EXPECT_EQ(contents.mMaterials[0]->mStages[0].mMagFilter, c.wantMagFilter);
        // Versions without properties or registration points must leave these lists empty,
        // although the description built from has one entry in each.
        EXPECT_EQ(contents.mAnimInfo.mProperties.size(), Version(c.major, c.minor).HasProperties() ? 1u : 0u);
        EXPECT_EQ(contents.mAnimInfo.mRegPoints.GroupCount(),
                  Version(c.major, c.minor).HasRegPoints() ? 1u : 0u);
        EXPECT_EQ(contents.mAnimInfo.mMeshCount, 1);
    }
}

TEST_F(ModelResources, VertexFormatAndStrideFollowTheVersion)
{
    // Position and one coordinate set, padded to 24 bytes.
    const std::vector<float> padded = {0, 0, 0, 0, 1, 9, 1, 0, 0, 1, 1, 9,
                                       1, 1, 0, 1, 0, 9, 0, 1, 0, 0, 0, 9};
    // In 1.3 the stride in the record is used; from 1.4 the format decides. The third case writes
    // 24 and still expects 20, and the packed formats give 0 and are sized from their bits. A
    // stride of 8 cannot hold the 12 bytes of a position.
    const struct
    {
        uint16 minor;
        uint32 format;
        uint16 stride;
        bool read;
        uint16 wantStride;
    } cases[] = {
        {3, kGDVertexFormatV3F_T2F, 24, true, 24}, // 16-bit format and stride
        {3, kGDVertexFormatV3F_T2F, 8, false, 0},  // too short for a position
        {4, kGDVertexFormatV3F_T2F, 24, true, 20}, // 32-bit format, the format's stride
        {5, 0x80004001, 0, true, 20},              // packed position and one set
        {5, 0x7777, 0, false, 0},                  // a format the driver cannot size
        {5, 0x80000000, 0, false, 0},              // packed, but nothing in it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        cModel square = TexturedSquare(Version(1, c.minor), kTextureID);
        // Only the first case takes the padded floats. The others keep the 20-byte vertices of the
        // square, also where the record states a stride of 24.
        square.mVertexBlocks[0] = {c.format,
                                   c.stride,
                                   c.stride == 24 && c.minor == 3 ? padded : square.mVertexBlocks[0].mFloats,
                                   {}};
        cJXAutoRefCount<cQ3DResModel> model = Read(square);
        ASSERT_EQ(bool(model), c.read);
        if (!model)
            continue;
        const cQ3DVertexArray& block = *model->GetContents().mVertexBlocks[0];
        EXPECT_EQ(block.GetStride(), c.wantStride);
        EXPECT_EQ(block.GetFormat(), eGDVertexFormat(c.format));
        EXPECT_EQ(block.GetCount(), 4);
        // The bounds show a wrong stride at once: stepping through the padded data by 20 bytes
        // would start vertex 1 at the filler 9 and stretch the box to it.
        EXPECT_EQ(block.GetBounds(), (cQ3DBoundingBox{{0, 0, 0}, {1, 1, 0}}));
    }
}

TEST_F(ModelResources, PropertiesAreRequiredFromOneOneAndKeptInTheOrderOfTheirSecondNumber)
{
    cModel square = TexturedSquare(Version(1, 1), kTextureID);
    // Leaves the chunk out altogether, which is refused. The chunk with an empty list, tried next,
    // is accepted.
    square.mWithProperties = false;
    EXPECT_FALSE(Read(square));

    square.mWithProperties = true;
    cJXAutoRefCount<cQ3DResModel> empty = Read(square);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->GetAnimInfo()->mProperties.empty());

    // Sorted by the second number this gives -2, 3, 5, 5, so the comparison must be signed. The
    // two entries with 5 keep the order of the record, e before f, and the first number, 9 for f,
    // has no say.
    square.mProperties = {{0, 5, "e", "1"}, {0, -2, "a", "2"}, {9, 5, "f", "3"}, {0, 3, "c", "4"}};
    cJXAutoRefCount<cQ3DResModel> model = Read(square);
    ASSERT_TRUE(model);
    std::string names;
    for (const cQ3DResProp& property : model->GetAnimInfo()->mProperties)
        names += property.mName + property.mValue;
    EXPECT_EQ(names, "a2c4e1f3");
}

TEST_F(ModelResources, RegistrationPointNamesAreLowerCasedRepeatedNamesAppendAndWalkInOrder)
{
    cModel square = TexturedSquare(Version(1, 2), kTextureID);
    // Each entry is an offset, an axis and an angle. "Hose" and "HOSE" become one group of 1 + 2 =
    // 3 transforms in record order, so entry 2 is the last one of the second group.
    square.mRegGroups = {{"Hose", {{1, 2, 3, 0, 1, 0, 0.5f}}},
                         {"ladder", {}},
                         {"HOSE", {{4, 5, 6, 1, 0, 0, 1.5f}, {7, 8, 9, 0, 0, 1, 2.5f}}}};
    cJXAutoRefCount<cQ3DResModel> model = Read(square);
    ASSERT_TRUE(model);
    const cQ3DRegPoints& points = model->GetAnimInfo()->mRegPoints;
    EXPECT_EQ(points.GroupCount(), 2u);
    const std::vector<cQ3DRegPoints::cTransform>* hose = points.Find("hose");
    ASSERT_NE(hose, nullptr);
    ASSERT_EQ(hose->size(), 3u);
    EXPECT_EQ((*hose)[0].mOffset, (cQ3DVector3{1, 2, 3}));
    EXPECT_EQ((*hose)[2].mAxis, (cQ3DVector3{0, 0, 1}));
    EXPECT_EQ((*hose)[2].mAngle, 2.5f);
    // Find ignores case in the name it is given too. A group without transforms is kept, so the
    // result is an empty list and not null.
    ASSERT_NE(points.Find("LADDER"), nullptr);
    EXPECT_TRUE(points.Find("LADDER")->empty());
    std::string walked;
    points.ForEach([&walked](const std::string& name, const std::vector<cQ3DRegPoints::cTransform>& placed)
                   { walked += name + std::to_string(placed.size()) + " "; });
    EXPECT_EQ(walked, "hose3 ladder0 ");
}

TEST_F(ModelResources, AMeshThatCouldNotBeDrawnSafelyIsDroppedAndTheLoadGoesOn)
{
    // Each change spoils only the second mesh. There are two blocks of each kind, so 0 and 1 are
    // the valid numbers, and four vertices, so index 4 is the first one out of range. The wrapping
    // group needs care with 32-bit sums: 0xFFFFFFFF plus a count of, say, 6 gives 5, which would
    // seem to lie within the block.
    const struct
    {
        const char* what;
        std::function<void(cModel&)> change;
    } cases[] = {
        {"names material 2 of 2", [](cModel& m) { m.mMeshes[1].mFrames[0][3] = 2; }},
        {"names a negative vertex block", [](cModel& m) { m.mMeshes[1].mFrames[0][0] = -1; }},
        {"names index block 2 of 2", [](cModel& m) { m.mMeshes[1].mFrames[0][1] = 2; }},
        {"names primitive block 2 of 2", [](cModel& m) { m.mMeshes[1].mFrames[0][2] = 2; }},
        {"has an index past its vertices", [](cModel& m) { m.mIndexBlocks[1].mIndices[4] = 4; }},
        {"has a group past its indices", [](cModel& m) { m.mPrimitiveBlocks[1][0].mCount = 7; }},
        {"has a group whose end wraps around",
         [](cModel& m) { m.mPrimitiveBlocks[1][0].mFirst = 0xFFFFFFFF; }},
        {"has an unknown primitive type", [](cModel& m) { m.mPrimitiveBlocks[1][0].mType = eGDPrimType(8); }},
        {"has vertex groups past its vertices",
         [](cModel& m)
         {
             // A block written with this 4 in front counts as no index block, as the end of this
             // test shows, so the group addresses vertices directly. Starting at 1 with 4 entries
             // it ends at 5, one past the four vertices.
             m.mIndexBlocks[1] = {4, {0, 1, 2}};
             m.mPrimitiveBlocks[1][0] = {kGDPrimTriangleFan, 1, 4};
         }},
        {"is sound in one frame only",
         [](cModel& m)
         {
             // Frame 0 stays sound and frame 1 names material 2 of 2. One bad frame is enough to
             // drop the mesh from the whole model, and each mesh needs an entry for each frame.
             m.mFrameCount = 2;
             m.mMeshes[0].mFrames.push_back({0, 0, 0, 0});
             m.mMeshes[1].mFrames.push_back({1, 1, 1, 2});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cModel model = TwoSquares();
        c.change(model);
        cJXAutoRefCount<cQ3DResModel> read = Read(model);
        ASSERT_TRUE(read);
        // The load succeeds with the sound mesh alone; one bad mesh does not make the factory
        // refuse the record.
        ASSERT_EQ(read->GetAnimInfo()->mMeshCount, 1);
        EXPECT_EQ(read->GetContents().mMeshes[0].mName, "mesh");
        // The bounds are those of the blocks the kept mesh uses.
        cQ3DBoundingBox bounds;
        read->GetModelBounds(bounds);
        // The box would reach (2, 2, 0) if the blocks of the dropped square still counted.
        EXPECT_EQ(bounds, (cQ3DBoundingBox{{0, 0, 0}, {1, 1, 0}}));
    }

    // Groups that keep to their vertices are sound without an index block.
    cModel unindexed = TwoSquares();
    // Same block as in the failing case, but the fan starts at 0 and ends at 0 + 4 = 4, exactly
    // the number of vertices.
    unindexed.mIndexBlocks[1] = {4, {0, 1, 2}};
    unindexed.mPrimitiveBlocks[1][0] = {kGDPrimTriangleFan, 0, 4};
    cJXAutoRefCount<cQ3DResModel> read = Read(unindexed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAnimInfo()->mMeshCount, 2);
    // The slot stays in the list as null, so the numbers by which meshes name their index blocks
    // remain valid.
    EXPECT_EQ(read->GetContents().mIndexBlocks[1], nullptr);
    cQ3DBoundingBox bounds;
    read->GetModelBounds(bounds);
    EXPECT_EQ(bounds, (cQ3DBoundingBox{{0, 0, 0}, {2, 2, 0}}));
}

TEST_F(ModelResources, EveryShortenedRecordIsRefused)
{
    cModel model = TwoSquares();
    model.mProperties = {{1, 2, "name", "value"}};
    model.mRegGroups = {{"door", {{1, 2, 3, 0, 1, 0, 0.5f}}}};
    const std::vector<uint8> bytes = Build(model);
    // The whole record has to be readable first; otherwise the refusals below would prove nothing
    // about the missing bytes.
    ASSERT_TRUE(Read(bytes));
    // Tries each length from 0 to one byte short of the whole. The record ends with a chunk its
    // version requires, so even the last byte cannot be missing without a refusal.
    for (size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(Read(std::vector<uint8>(bytes.begin(), bytes.begin() + long(size)))) << size;
}

TEST_F(ModelResources, CountsBeyondTheBytesLeftAreRefusedBeforeAListIsSized)
{
    // The place of each count in the record of one square, version 1.5.
    const std::vector<uint8> square = Build(TexturedSquare(Version(1, 5), kTextureID));
    // Finds the first place of a tag and steps over its four letters and the four bytes behind
    // them. The tag must occur in the record: for one not found the place would lie past the end,
    // and the loop below writes there.
    const auto at = [&](const char* tag) -> size_t
    { return size_t(std::search(square.begin(), square.end(), tag, tag + 4) - square.begin()) + 8; };
    // Each case gives a count, its place and its width in bytes. Multiplied by 4, a count like
    // 0x40000000 becomes 0 in 32 bits, so a limit check on such a product would let it through;
    // the count has to be compared with the bytes left in a way that cannot wrap.
    const struct
    {
        const char* what;
        size_t place;
        uint32 value;
        uint32 bytes;
    } cases[] = {
        {"vertex blocks", at("VERT"), 0xFFFFFFFF, 4},   {"vertices", at("VERT") + 6, 0xFFFF, 2},
        {"index blocks", at("INDX"), 0x40000000, 4},    {"indices", at("INDX") + 8, 0xFFFF, 2},
        {"primitive blocks", at("PRIM"), 0xFFFFFFF, 4}, {"groups", at("PRIM") + 4, 0xFFFF, 2},
        {"materials", at("MATS"), 0x10000000, 4},       {"textures", at("MATS") + 4 + 15, 3, 1},
        {"meshes", at("ANIM") + 14, 0xFFFF, 2},         {"frames", at("ANIM"), 0xFFFF, 2},
        {"properties", at("PROP"), 0xFFFFFF, 4},        {"registration groups", at("REGP"), 0xFFFFFF, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8> bytes = square;
        // Overwrites the count in place, low byte first, and leaves the length of the record
        // alone. The count is thus the one thing that no longer fits.
        for (uint32 i = 0; i < c.bytes; ++i)
            bytes[c.place + i] = uint8(c.value >> (8 * i));
        EXPECT_FALSE(Read(bytes));
    }
}

TEST_F(ModelResources, MaterialsComeFromTheManagerAndALastTextureOfIDZeroLeavesThemUntextured)
{
    cModel model = TexturedSquare(Version(1, 5), kTextureID);
    // The first texture is a proper one, yet the second with ID 0 decides that the material ends
    // up with no textures.
    model.mMaterials[0] = {
        0x13, 4, 3, 5, 6, 0x8000, {{kTextureID, 1, 2, 3, 4, "first"}, {0, 3, 3, 1, 1, "none"}}};
    cJXAutoRefCount<cQ3DResModel> read = Read(model);
    ASSERT_TRUE(read);
    const cQ3DMaterial& material = *read->GetContents().mMaterials[0];
    EXPECT_EQ(material.mInUse, 1);
    // The 0x13 of the record comes back with 0x180 added. The 0x8000 checked next becomes 128,
    // which is its high byte 0x80.
    EXPECT_EQ(material.mRenderFlags, 0x193);
    EXPECT_EQ(material.mAlphaRef, 128);
    EXPECT_EQ(material.mTextureCount, 0);

    model.mMaterials[0].mTextures.pop_back();
    // The new model replaces the one that the reference named material points into, so that
    // reference must not be used from here on.
    read = Read(model);
    ASSERT_TRUE(read);
    // With the entry of ID 0 gone, the remaining texture fills stage 0 with its ID, both wrap
    // modes and both filters, in the order they were written.
    const cQ3DTextureStage& stage = read->GetContents().mMaterials[0]->mStages[0];
    EXPECT_EQ(read->GetContents().mMaterials[0]->mTextureCount, 1);
    EXPECT_EQ(std::vector<uint32>(
                  {stage.mTextureID, stage.mWrapS, stage.mWrapT, stage.mMagFilter, stage.mMinFilter}),
              std::vector<uint32>({kTextureID, 1, 2, 3, 4}));
}

TEST_F(ModelResources, EmptyBlocksAndNamesWithoutTheirZeroAreRead)
{
    cModel model = TexturedSquare(Version(1, 5), kTextureID);
    // A vertex block with no vertices, which no mesh uses. It is still kept as block 1, with an
    // empty box.
    model.mVertexBlocks.push_back({kGDVertexFormatV3F_T2F, 0, {}, {}});
    model.mMeshes[0].mName = "abc";
    std::vector<uint8> bytes = Build(model);
    // The mesh's name loses its zero: "abc" and the first byte of the frame
    // table, which the name then ends with.
    const char name[] = "abc";
    // The search covers four bytes of the array, so it matches the name together with its zero,
    // and + 3 lands on that zero. Replacing the byte instead of erasing it leaves all later places
    // as they are, and the name read back must stop after the d.
    auto zero = std::search(bytes.begin(), bytes.end(), name, name + 4) + 3;
    *zero = 'd';
    cJXAutoRefCount<cQ3DResModel> read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetContents().mVertexBlocks[1]->GetBounds().IsEmpty());
    EXPECT_EQ(read->GetContents().mMeshes[0].mName, "abcd");
}

TEST_F(ModelResources, AFrameIsHandedOutUpToTheLastFrame)
{
    // Both textures are made known by ID before a frame is asked for, so each is found at the
    // first lookup.
    bindings->KnowByID(kTextureID);
    bindings->KnowByID(kTextureID + 1);
    cModel model = TwoSquares();
    model.mFrameCount = 2;
    // Frame 1 swaps the blocks and materials of the two meshes, so it cannot be mistaken for frame
    // 0.
    model.mMeshes[0].mFrames.push_back({1, 1, 1, 1});
    model.mMeshes[1].mFrames.push_back({0, 0, 0, 0});
    cJXAutoRefCount<cQ3DResModel> read = Read(model);
    ASSERT_TRUE(read);
    cQ3DModelData data;
    // With two frames the last valid number is 1, so 2 is the first to be refused.
    EXPECT_FALSE(read->GetModelFrame(2, &data));
    ASSERT_TRUE(read->GetModelFrame(1, &data));
    ASSERT_EQ(data.mMeshes.size(), 2u);
    const cQ3DModelContents& contents = read->GetContents();
    EXPECT_EQ(data.mMeshes[0].mpVertexArray, contents.mVertexBlocks[1]);
    EXPECT_EQ(data.mMeshes[0].mpIndexArray, contents.mIndexBlocks[1]);
    EXPECT_EQ(data.mMeshes[0].mpPrimitiveArray, contents.mPrimitiveBlocks[1]);
    EXPECT_EQ(data.mMeshes[1].mpVertexArray, contents.mVertexBlocks[0]);
    // Materials in a frame are listed by mesh. Mesh 0 names material 1 in this frame, so entry 0
    // carries the second texture.
    EXPECT_EQ(data.mMaterials[0].mStages[0].mTextureID, kTextureID + 1);
    // The frame holds a reference of its own to each block.
    EXPECT_EQ(contents.mVertexBlocks[1]->RefCount(), 2);
}

TEST_F(ModelResources, TexturesBindByIDThenByTheModelsGroupElseToTheFallback)
{
    // One texture is known by ID, the next only by group and ID, and the third, added below, not
    // at all. That takes the lookup through each of its three steps.
    bindings->KnowByID(kTextureID);
    bindings->KnowByKey(kModelGroup, kTextureID + 1);
    bindings->KnowByID(cQ3DResModel::kFallbackTextureID);
    cModel model = TwoSquares();
    model.mMaterials.push_back(TexturedSquare(Version(1, 5), kTextureID + 2).mMaterials[0]);
    // Reuses the blocks of the first square with material 2, so the third mesh adds nothing but a
    // texture to look up.
    model.mMeshes.push_back({"third", 0, {{0, 0, 0, 2}}});
    cJXAutoRefCount<cQ3DResModel> read = Read(model);
    ASSERT_TRUE(read);
    // Reading alone asks for no texture; the lookups wait until a frame is requested.
    EXPECT_TRUE(bindings->mRequests.empty());

    cQ3DModelData data;
    ASSERT_TRUE(read->GetModelFrame(0, &data));
    const std::string byKey = "key " + std::to_string(kModelGroup) + " ";
    // The first texture costs one lookup, the second two, by ID and then by key, and the third
    // three, ending at the fallback. A successful step stops the search for that texture.
    EXPECT_EQ(bindings->mRequests,
              std::vector<std::string>(
                  {"id " + std::to_string(kTextureID), "id " + std::to_string(kTextureID + 1),
                   byKey + std::to_string(kTextureID + 1), "id " + std::to_string(kTextureID + 2),
                   byKey + std::to_string(kTextureID + 2),
                   "id " + std::to_string(cQ3DResModel::kFallbackTextureID)}));
    // Each pair is the ID left in the stage and the ID of its binding. Where the fallback steps
    // in, the stage's own ID becomes 0 while the binding is that of the fallback texture.
    const uint32 want[][2] = {
        {kTextureID, kTextureID}, {kTextureID + 1, kTextureID + 1}, {0, cQ3DResModel::kFallbackTextureID}};
    for (size_t c = 0; c < 3; ++c)
    {
        const cQ3DTextureStage& stage = data.mMaterials[c].mStages[0];
        ASSERT_TRUE(stage.mpBinding);
        EXPECT_EQ(stage.mTextureID, want[c][0]);
        EXPECT_EQ(stage.mpBinding->GetTextureID(), want[c][1]);
        // The model's own material keeps the binding.
        EXPECT_EQ(read->GetContents().mMaterials[c]->mStages[0].mpBinding, stage.mpBinding);
    }

    // A later frame shares the bindings without asking again.
    bindings->mRequests.clear();
    cQ3DModelData again;
    ASSERT_TRUE(read->GetModelFrame(0, &again));
    EXPECT_TRUE(bindings->mRequests.empty());
    EXPECT_EQ(again.mMaterials[0].mStages[0].mpBinding, data.mMaterials[0].mStages[0].mpBinding);
}

TEST_F(ModelResources, AFrameAsAMeshList)
{
    cJXAutoRefCount<cQ3DResModel> read = Read(TwoSquares());
    ASSERT_TRUE(read);
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
    // The model has a single frame, so 1 is already out of range and gives no mesh list.
    EXPECT_FALSE(
        read->GetMeshAndMaterial(1, reinterpret_cast<cIQ3DMeshAndMaterial**>(meshes.AsPPVoidParam())));
    ASSERT_TRUE(
        read->GetMeshAndMaterial(0, reinterpret_cast<cIQ3DMeshAndMaterial**>(meshes.AsPPVoidParam())));
    ASSERT_EQ(meshes->MeshCount(), 2u);
    // The list refers to the model's own block, not to a copy of its vertices.
    EXPECT_EQ(meshes->Mesh(1).mpVertexArray, read->GetContents().mVertexBlocks[1]);
}

TEST_F(ModelResources, InstancesOfAModelShareItsBlocksAndBindingsAndAskForThemOnce)
{
    bindings->KnowByID(kTextureID);
    cJXAutoRefCount<cQ3DResModel> read = Read(TexturedSquare(Version(1, 5), kTextureID, 3.0f));
    ASSERT_TRUE(read);
    // Stays null after the refused request for frame 1, so a caller can tell from the pointer as
    // well.
    cIQ3DModelInstance* none = nullptr;
    EXPECT_FALSE(read->GetModelInstance(1, &none));
    EXPECT_EQ(none, nullptr);

    cJXAutoRefCount<cIQ3DModelInstance> instances[2];
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes[2];
    // Both instances are made from frame 0 of one model, and each leads back to that model and has
    // its bounds, here a square of side 3.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(
            read->GetModelInstance(0, reinterpret_cast<cIQ3DModelInstance**>(instances[i].AsPPVoidParam())));
        ASSERT_TRUE(instances[i]->QueryInterface(cIQ3DMeshAndMaterial::kIID, meshes[i].AsPPVoidParam()));
        EXPECT_EQ(instances[i]->GetResModel(), static_cast<cIQ3DResModel*>(read.operator->()));
        cQ3DBoundingBox bounds;
        instances[i]->GetBounds(bounds);
        EXPECT_EQ(bounds, (cQ3DBoundingBox{{0, 0, 0}, {3, 3, 0}}));
    }
    // One lookup serves both instances: the model's material keeps the binding found for the
    // first, and the second takes it from there.
    EXPECT_EQ(bindings->mRequests, std::vector<std::string>({"id " + std::to_string(kTextureID)}));
    ASSERT_EQ(meshes[0]->MeshCount(), 1u);
    // Equal pointers, not merely equal contents, show that vertices and binding are shared.
    // Changing them through one instance would therefore show in the other.
    EXPECT_EQ(meshes[0]->Mesh(0).mpVertexArray, meshes[1]->Mesh(0).mpVertexArray);
    EXPECT_EQ(meshes[0]->Material(0).mStages[0].mpBinding, meshes[1]->Material(0).mStages[0].mpBinding);
    uint32 sortValue = 0;
    // The value returned is the texture ID, so instances with the same texture get equal sort
    // values.
    EXPECT_EQ(instances[1]->GetSortValue(sortValue), kTextureID);
}

/*
 * Describes a model in plain structs and serialises it to bytes in memory. Build drives a cWriter
 * through the chunks in a fixed order, and List writes the chunks that are a count followed by
 * items. The version decides which optional fields and chunks appear, and the writer holds its own
 * copy of it for the item methods. Counts and indices are written as given without being checked
 * against each other, so a caller can also describe inconsistent models.
 */
#pragma once
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DModelVersion.h"
#include "Q3DLib/cQ3DPrimitiveData.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// Builds "3DMD" model records for tests, benchmarks and the generated game
// data: a model described field by field, written in the layout its version
// asks for.
namespace nModelRecordBuilder
{
struct cVertexBlock
{
    // The format fixes the default stride and where a colour goes, so mFloats has to follow its
    // element order.
    uint32 mFormat = kGDVertexFormatV3F_T2F;
    // Written by versions that store a stride; 0 writes the format's.
    uint16 mStride = 0;
    // The vertices' float elements, one vertex after the other.
    std::vector<float> mFloats;
    // Of a format with a colour: each vertex's colour (alpha in the high
    // byte), written in its place between the vertex's floats.
    std::vector<uint32> mColours;
};

struct cIndexBlock
{
    // Written as given, but the indices themselves are written only when this is 2.
    uint16 mElementSize = 2;
    std::vector<uint16> mIndices;
};

struct cTexture
{
    uint32 mTextureID = 0;
    uint8 mWrapS = 3, mWrapT = 3, mMagFilter = 1, mMinFilter = 1;
    std::string mName = "texture";
};

// A material whose texture is drawn: without the textured flag the draw
// context leaves a material's stages as they were.
constexpr uint32 kTexturedMaterialFlags = cQ3DMaterial::kDepthTest | cQ3DMaterial::kTextured;

struct cMaterial
{
    uint32 mRenderFlags = 0x2;
    uint8 mAlphaFunc = 0, mDepthFunc = 3, mBlendSrc = 0, mBlendDst = 0;
    uint16 mAlphaRef = 0;
    std::vector<cTexture> mTextures;
};

// Each frame picks its blocks and material by position in the model's lists; the default is one
// frame using the first of each.
struct cMesh
{
    std::string mName = "mesh";
    uint8 mFlags = 0;
    // Per frame: vertex block, index block, primitive block, material.
    std::vector<std::array<int16, 4>> mFrames{{0, 0, 0, 0}};
};

struct cProperty
{
    int16 mFirst = 0, mSecond = 0;
    std::string mName, mValue;
};

struct cRegGroup
{
    std::string mName;
    // Offset x, y, z, axis x, y, z, angle.
    std::vector<std::array<float, 7>> mPoints;
};

struct cModel
{
    cQ3DModelVersion mVersion;
    std::vector<cVertexBlock> mVertexBlocks;
    std::vector<cIndexBlock> mIndexBlocks;
    std::vector<std::vector<cQ3DPrimitiveData>> mPrimitiveBlocks;
    std::vector<cMaterial> mMaterials;
    // The one frame count in the file: meshes write their frames without a count, so each mesh
    // needs mFrameCount entries in mFrames.
    uint16 mFrameCount = 1, mFrameRate = 0, mMode = 0;
    uint32 mFlags = 0;
    float mKeptValue = 0.0f;
    std::vector<cMesh> mMeshes;
    // Written when the version has the chunk and the flag is set.
    bool mWithProperties = true, mWithRegPoints = true;
    std::vector<cProperty> mProperties;
    std::vector<cRegGroup> mRegGroups;
};

// Appends to mOut in call order and never goes back, so the order of calls is the layout of the
// file.
class cWriter
{
public:
    explicit cWriter(const cQ3DModelVersion& version) : mVersion(version) {}

    // Copies exactly four characters, without a terminator.
    void Tag(const char* tag) { mOut.SetVoid(tag, 4); }
    // Chunk lengths are not read: 0 stands for any.
    void ChunkStart(const char* tag)
    {
        Tag(tag);
        mOut.SetUint32(0);
    }
    // The length byte includes the terminating zero, which is written too: "mesh" gives 5 and then
    // five bytes. The byte limits a name to 254 characters.
    void Name(const std::string& name)
    {
        mOut.SetUint8(uint8(name.size() + 1));
        mOut.SetVoid(name.c_str(), uint32(name.size() + 1));
    }
    void VertexBlock(const cVertexBlock& block)
    {
        const uint32 formatStride = nJXKorGL::StandardVFStride(eGDVertexFormat(block.mFormat));
        // A stride of the block's own counts only in versions that store one; elsewhere the
        // format's applies.
        const bool ownStride = mVersion.HasShortVertexFormat() && block.mStride != 0;
        const uint32 stride = ownStride ? block.mStride : formatStride;
        // Without colours the count follows from the data: 20 floats are 80 bytes, which at a
        // stride of 20 make 4 vertices. A zero stride gives 0 instead of a division by zero. With
        // colours, mFloats does not cover the whole vertex, so the number of colours is the count.
        const size_t count =
            block.mColours.empty() ? (stride ? block.mFloats.size() * 4 / stride : 0) : block.mColours.size();
        mOut.SetUint16(0);
        mOut.SetUint16(uint16(count));
        if (mVersion.HasShortVertexFormat())
        {
            mOut.SetUint16(uint16(block.mFormat));
            mOut.SetUint16(uint16(stride));
        }
        else
            mOut.SetUint32(block.mFormat);
        if (block.mColours.empty())
        {
            for (float value : block.mFloats)
                mOut.SetFloat32(value);
            return;
        }
        ColouredVertices(block, uint32(count));
    }
    // Each vertex's floats before its colour, the colour, then the rest.
    void ColouredVertices(const cVertexBlock& block, uint32 count)
    {
        const auto format = eGDVertexFormat(block.mFormat);
        // The colour's byte offset, divided by 4, is the number of floats that precede it in a
        // vertex.
        const size_t before = nJXKorGL::StandardVFElementOffset(format, kGDElementColor, 0) / 4;
        // The count is not zero here, as this path is taken only when there are colours.
        const size_t floats = block.mFloats.size() / count;
        for (uint32 vertex = 0; vertex < count; ++vertex)
            for (size_t i = 0; i <= floats; ++i)
            {
                // The inner loop runs one step past the last float so that a colour at the end of
                // the vertex is still written. With 3 floats before the colour and 5 in all, steps
                // 0 to 2 write floats, step 3 writes the colour and the fourth float, step 4 the
                // last float, and step 5 nothing.
                if (i == before)
                    mOut.SetUint32(block.mColours[vertex]);
                if (i < floats)
                    mOut.SetFloat32(block.mFloats[vertex * floats + i]);
            }
    }
    void IndexBlock(const cIndexBlock& block)
    {
        mOut.SetUint16(0);
        mOut.SetUint16(block.mElementSize);
        mOut.SetUint16(uint16(block.mIndices.size()));
        // Any other element size yields the header alone, with the count still stating the number
        // of indices.
        if (block.mElementSize == 2)
            for (uint16 index : block.mIndices)
                mOut.SetUint16(index);
    }
    void PrimitiveBlock(const std::vector<cQ3DPrimitiveData>& groups)
    {
        mOut.SetUint16(uint16(groups.size()));
        for (const cQ3DPrimitiveData& group : groups)
        {
            mOut.SetUint32(group.mType);
            mOut.SetUint32(group.mFirst);
            mOut.SetUint32(group.mCount);
        }
    }
    void Material(const cMaterial& material)
    {
        mOut.SetUint32(material.mRenderFlags);
        for (uint8 value : {material.mAlphaFunc, material.mDepthFunc, material.mBlendSrc, material.mBlendDst})
            mOut.SetUint8(value);
        mOut.SetUint16(material.mAlphaRef);
        mOut.SetUint32(0);
        mOut.SetUint8(0);
        mOut.SetUint8(uint8(material.mTextures.size()));
        for (const cTexture& texture : material.mTextures)
        {
            mOut.SetUint32(texture.mTextureID);
            mOut.SetUint8(texture.mWrapS);
            mOut.SetUint8(texture.mWrapT);
            // Versions without filters go straight from the wrap modes to the next field, so
            // mMagFilter and mMinFilter are lost there.
            if (mVersion.HasTextureFilters())
            {
                mOut.SetUint8(texture.mMagFilter);
                mOut.SetUint8(texture.mMinFilter);
            }
            mOut.SetUint32(0);
            Name(texture.mName);
        }
    }
    void Animation(const cModel& model)
    {
        ChunkStart("ANIM");
        mOut.SetUint16(model.mFrameCount);
        mOut.SetUint16(model.mFrameRate);
        mOut.SetUint16(model.mMode);
        mOut.SetUint32(model.mFlags);
        mOut.SetFloat32(model.mKeptValue);
        mOut.SetUint16(uint16(model.mMeshes.size()));
        for (const cMesh& mesh : model.mMeshes)
        {
            // Name does not fit here because the flags stand between the length and the
            // characters.
            mOut.SetUint8(uint8(mesh.mName.size() + 1));
            mOut.SetUint8(mesh.mFlags);
            mOut.SetVoid(mesh.mName.c_str(), uint32(mesh.mName.size() + 1));
            // Frame by frame, four 16-bit values each, in the order of the array.
            for (const auto& entry : mesh.mFrames)
                for (int16 place : entry)
                    mOut.SetSint16(place);
        }
    }
    void Properties(const std::vector<cProperty>& properties)
    {
        ChunkStart("PROP");
        mOut.SetUint32(uint32(properties.size()));
        for (const cProperty& property : properties)
        {
            mOut.SetSint16(property.mFirst);
            mOut.SetSint16(property.mSecond);
            Name(property.mName);
            Name(property.mValue);
        }
    }
    void RegPoints(const std::vector<cRegGroup>& groups)
    {
        ChunkStart("REGP");
        mOut.SetUint32(uint32(groups.size()));
        for (const cRegGroup& group : groups)
        {
            Name(group.mName);
            mOut.SetUint16(uint16(group.mPoints.size()));
            for (const auto& point : group.mPoints)
                for (float value : point)
                    mOut.SetFloat32(value);
        }
    }
    // The member pointer selects how one item is written, so chunks of different item types share
    // the tag, length and 32-bit count.
    template <class T, class tWrite> void List(const char* tag, const std::vector<T>& items, tWrite write)
    {
        ChunkStart(tag);
        mOut.SetUint32(uint32(items.size()));
        for (const T& item : items)
            (this->*write)(item);
    }

    cJXMemOStream mOut;
    cQ3DModelVersion mVersion;
};

// Writes the file tag, the version header, the four lists, the animation and then the optional
// chunks. The lists come out even when empty, with a count of 0.
inline std::vector<uint8> Build(const cModel& model)
{
    cWriter writer(model.mVersion);
    writer.Tag("3DMD");
    writer.mOut.SetUint32(0);
    writer.ChunkStart("HEAD");
    writer.mOut.SetUint16(model.mVersion.mMajor);
    writer.mOut.SetUint16(model.mVersion.mMinor);
    writer.List("VERT", model.mVertexBlocks, &cWriter::VertexBlock);
    writer.List("INDX", model.mIndexBlocks, &cWriter::IndexBlock);
    writer.List("PRIM", model.mPrimitiveBlocks, &cWriter::PrimitiveBlock);
    writer.List("MATS", model.mMaterials, &cWriter::Material);
    writer.Animation(model);
    // A chunk the version lacks is left out whatever the model's flag says; one it has can be held
    // back by the flag.
    if (model.mVersion.HasProperties() && model.mWithProperties)
        writer.Properties(model.mProperties);
    if (model.mVersion.HasRegPoints() && model.mWithRegPoints)
        writer.RegPoints(model.mRegGroups);
    return writer.mOut.GetBytes();
}

// A textured square of two triangles in the x-y plane, side long, with its
// texture coordinates: one block of each kind, one material, one mesh.
inline cModel TexturedSquare(const cQ3DModelVersion& version, uint32 textureID, float side = 1.0f)
{
    cModel model;
    model.mVersion = version;
    // Position and texture coordinates for each corner, counterclockwise from the origin. The
    // second texture coordinate is 1 at y = 0 and 0 at y = side.
    model.mVertexBlocks.push_back({kGDVertexFormatV3F_T2F,
                                   0,
                                   {0, 0, 0, 0, 1, side, 0, 0, 1, 1, side, side, 0, 1, 0, 0, side, 0, 0, 0},
                                   {}});
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    model.mIndexBlocks.push_back({2, {0, 1, 2, 0, 2, 3}});
    // One group of triangles covering all six indices from the first.
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, 6}});
    model.mMaterials.push_back({kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{textureID}}});
    // The default mesh already refers to entry 0 of each list, which is what was added above.
    model.mMeshes.push_back({});
    return model;
}
} // namespace nModelRecordBuilder

/*
 * Parses the record in one forward pass over mIn: the header gives the version, then the chunks
 * follow in a fixed order, the last two present from certain versions on. Each step starts where
 * the one before it stopped, so the order cannot change. A failing step returns false up to Read,
 * which stops there and may leave the contents half filled. Frame entries refer to blocks and
 * materials by number, so they are judged at the end, once the lists are complete, and the bounds
 * then come from the meshes that remain.
 */
#include "Q3DLib/cQ3DModelRecordReader.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Jaxell/Files/JXByteOrder.h"
#include "Q3DLib/cIQ3DMaterialManager.h"
#include "Q3DLib/cQ3DModelFrameCheck.h"
#include "Q3DLib/cQ3DResMaterial.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint64 kTagBytes = 4;
// The least bytes each listed entry takes in the record.
constexpr uint64 kLeastVertexBlock = 8;
// Two skipped bytes, the element size and the count, two bytes each.
constexpr uint64 kLeastIndexBlock = 6;
constexpr uint64 kLeastPrimitiveBlock = 2;
constexpr uint64 kPrimitiveGroup = 12;
// Render flags 4, four one-byte fields 4, alpha reference 2, skipped bytes 5, texture count 1.
// Textures come on top of that.
constexpr uint64 kLeastMaterial = 16;
constexpr uint64 kFrameEntry = 8;
constexpr uint64 kLeastMesh = 2;
// Two 16-bit numbers, then two names that take one length byte each when empty.
constexpr uint64 kLeastProperty = 6;
constexpr uint64 kLeastRegPointGroup = 3;
constexpr uint64 kRegPoint = 28;
// A vertex begins with its position.
constexpr uint32 kLeastStride = 12;

// A block without vertices has no corners worth adding, so it leaves the bounds as they are.
void WidenByBlock(cQ3DBoundingBox& bounds, const cQ3DVertexArray& block)
{
    if (block.GetBounds().IsEmpty())
        return;
    bounds.Extend(block.GetBounds().minimum);
    bounds.Extend(block.GetBounds().maximum);
}

// Uses the block numbers unchecked, so it must run after DropUnsoundMeshes. A block that several
// entries share is added again without effect, and blocks that no kept mesh uses do not count.
cQ3DBoundingBox BoundsOfUsedBlocks(const cQ3DModelContents& contents)
{
    cQ3DBoundingBox bounds = cQ3DBoundingBox::Empty();
    for (const cQ3DModelMesh& mesh : contents.mMeshes)
        for (const cQ3DModelFrameEntry& entry : mesh.mFrames)
            WidenByBlock(bounds, *contents.mVertexBlocks[size_t(entry.mVertexBlock)]);
    return bounds;
}

// Keeps the meshes whose every frame entry is sound, in their order.
void DropUnsoundMeshes(cQ3DModelContents& contents)
{
    cQ3DModelFrameCheck check(contents);
    // One unsound entry costs the mesh all its frames, because mFrames is looked up by frame
    // number and cannot have gaps. The blocks stay in their lists, so the numbers in the other
    // meshes remain valid.
    std::erase_if(contents.mMeshes,
                  [&](const cQ3DModelMesh& mesh)
                  {
                      return !std::all_of(mesh.mFrames.begin(), mesh.mFrames.end(),
                                          [&](const cQ3DModelFrameEntry& entry)
                                          { return check.IsSound(entry); });
                  });
    // The count read from the record no longer holds once meshes are dropped. The cast loses
    // nothing, as the list was sized from a uint16.
    contents.mAnimInfo.mMeshCount = uint16(contents.mMeshes.size());
}
} // namespace

cQ3DModelRecordReader::cQ3DModelRecordReader(const void* bytes, uint64 size, cIQ3DMaterialManager* materials)
    : mIn(bytes, size), mpMaterials(materials)
{
}

// Good for one call per reader, as mIn is not rewound. On false the contents may be partly filled
// and should be discarded.
bool cQ3DModelRecordReader::Read(cQ3DModelContents& contents)
{
    if (!ReadHeader() || !ReadVertexBlocks(contents) || !ReadIndexBlocks(contents) ||
        !ReadPrimitiveBlocks(contents) || !ReadMaterials(contents) || !ReadAnimation(contents))
        return false;
    // Version 1.0 has neither of the two optional chunks, 1.1 has the properties alone, and 1.2
    // and later have both.
    if (mVersion.HasProperties() && !ReadProperties(contents.mAnimInfo))
        return false;
    if (mVersion.HasRegPoints() && !ReadRegPoints(contents.mAnimInfo))
        return false;
    DropUnsoundMeshes(contents);
    contents.mBounds = BoundsOfUsedBlocks(contents);
    return true;
}

bool cQ3DModelRecordReader::ReadHeader()
{
    return ReadTag("3DMD") && mIn.Skip(4) && ReadChunkStart("HEAD") && mIn.GetUint16(mVersion.mMajor) &&
           mIn.GetUint16(mVersion.mMinor) && mVersion.IsAccepted();
}

// A mismatch has already consumed the four bytes, so a caller cannot try another tag at the same
// place. The comparison has a fixed length because the bytes read carry no closing zero.
bool cQ3DModelRecordReader::ReadTag(const char* tag)
{
    char read[kTagBytes];
    return mIn.GetVoid(read, kTagBytes) && std::memcmp(read, tag, kTagBytes) == 0;
}

bool cQ3DModelRecordReader::ReadChunkStart(const char* tag)
{
    // The chunk's length says nothing the fields do not.
    return ReadTag(tag) && mIn.Skip(4);
}

// With 100 bytes left and 8 as the least size, a count of 12 passes (96) and 13 is refused (104),
// before a list is sized by it.
bool cQ3DModelRecordReader::ReadCount(uint64 leastBytes, uint32& count)
{
    return mIn.GetUint32(count) && Fits(count, leastBytes);
}

bool cQ3DModelRecordReader::Fits(uint64 count, uint64 bytesEach)
{
    // The product is formed in 64 bits, so a huge 32-bit count cannot wrap round to a small one
    // and pass.
    return count * bytesEach <= mIn.GetRemaining();
}

bool cQ3DModelRecordReader::ReadName(std::string& name)
{
    uint8 length = 0;
    return mIn.GetUint8(length) && ReadNameBytes(length, name);
}

bool cQ3DModelRecordReader::ReadNameBytes(uint8 length, std::string& name)
{
    // Holds the longest name a one-byte length can announce, 255 bytes. The full length is
    // consumed even if a zero comes early: length 5 with "ab", a zero and "cd" gives "ab".
    char text[256];
    if (!mIn.GetVoid(text, length))
        return false;
    // A name without its zero is taken whole.
    name.assign(text, strnlen(text, length));
    return true;
}

bool cQ3DModelRecordReader::ReadVector(cQ3DVector3& vector)
{
    return mIn.GetFloat32(vector.x) && mIn.GetFloat32(vector.y) && mIn.GetFloat32(vector.z);
}

bool cQ3DModelRecordReader::ReadVertexBlocks(cQ3DModelContents& contents)
{
    uint32 count = 0;
    if (!ReadChunkStart("VERT") || !ReadCount(kLeastVertexBlock, count))
        return false;
    contents.mVertexBlocks.resize(count);
    for (cJXAutoRefCount<cQ3DVertexArray>& block : contents.mVertexBlocks)
    {
        // Made before its bytes are read, so after a successful read no entry in this list is
        // null, unlike in the index list.
        block = new cQ3DVertexArray;
        if (!ReadVertexBlock(*block))
            return false;
    }
    return true;
}

bool cQ3DModelRecordReader::ReadVertexBlock(cQ3DVertexArray& block)
{
    uint16 count = 0;
    eGDVertexFormat format = kGDVertexFormatV3F_T2F;
    uint32 stride = 0;
    // The stride must be known before the vertices can be checked against the bytes left, hence
    // the order of these conditions.
    if (!mIn.Skip(2) || !mIn.GetUint16(count) || !ReadVertexFormat(format, stride) || !Fits(count, stride))
        return false;
    // Format and count come before the read, as GetData must have room for count times stride
    // bytes. At most that is 65535 * 65535 = 4294836225, which still fits in a uint32.
    block.SetFormat(format, uint16(stride));
    block.SetCount(count);
    if (count != 0 && !mIn.GetVoid(block.GetData(), uint32(count) * stride))
        return false;
    // The record's bounds are built from these block bounds, so they must be set here.
    block.ExtendBoundsByVertices();
    return true;
}

bool cQ3DModelRecordReader::ReadVertexFormat(eGDVertexFormat& format, uint32& stride)
{
    // Versions 1.0 to 1.3 store the stride beside the format. Major version 0 as well as 1.4 and
    // 1.5 store a format alone, and its stride is worked out.
    if (mVersion.HasShortVertexFormat())
    {
        uint16 shortFormat = 0, shortStride = 0;
        if (!mIn.GetUint16(shortFormat) || !mIn.GetUint16(shortStride))
            return false;
        format = eGDVertexFormat(shortFormat);
        stride = shortStride;
    }
    else
    {
        uint32 longFormat = 0;
        if (!mIn.GetUint32(longFormat))
            return false;
        format = eGDVertexFormat(longFormat);
        stride = nJXKorGL::StandardVFStride(format);
    }
    // Formats the driver cannot size give 0, and a vertex holds its position.
    return stride >= kLeastStride && stride <= 0xFFFF;
}

bool cQ3DModelRecordReader::ReadIndexBlocks(cQ3DModelContents& contents)
{
    uint32 count = 0;
    if (!ReadChunkStart("INDX") || !ReadCount(kLeastIndexBlock, count))
        return false;
    contents.mIndexBlocks.resize(count);
    // Stops at the first block that fails. The lambda takes the reference itself, so that
    // ReadIndexBlock can leave it null.
    return std::all_of(contents.mIndexBlocks.begin(), contents.mIndexBlocks.end(),
                       [this](cJXAutoRefCount<cQ3DIndexArray>& block) { return ReadIndexBlock(block); });
}

bool cQ3DModelRecordReader::ReadIndexBlock(cJXAutoRefCount<cQ3DIndexArray>& block)
{
    constexpr uint16 kIndexBytes = 2;
    uint16 elementSize = 0, count = 0;
    if (!mIn.Skip(2) || !mIn.GetUint16(elementSize) || !mIn.GetUint16(count))
        return false;
    // Only 16-bit indices exist; any other block stays empty and absent.
    if (elementSize != kIndexBytes || count == 0)
        return true;
    if (!Fits(count, kIndexBytes))
        return false;
    block = new cQ3DIndexArray;
    block->mIndices.resize(count);
    // One read for the block: indices are many and the record is little-endian.
    if (!mIn.GetVoid(block->mIndices.data(), uint32(count) * kIndexBytes))
        return false;
    // The block was copied as raw bytes, so each index still has to be brought from the record's
    // byte order to the machine's.
    for (uint16& index : block->mIndices)
        index = JXToByteOrder(index, true);
    return true;
}

bool cQ3DModelRecordReader::ReadPrimitiveBlocks(cQ3DModelContents& contents)
{
    uint32 count = 0;
    if (!ReadChunkStart("PRIM") || !ReadCount(kLeastPrimitiveBlock, count))
        return false;
    contents.mPrimitiveBlocks.resize(count);
    for (cJXAutoRefCount<cQ3DPrimitiveArray>& block : contents.mPrimitiveBlocks)
    {
        block = new cQ3DPrimitiveArray;
        if (!ReadPrimitiveBlock(*block))
            return false;
    }
    return true;
}

// The ranges of the groups are not checked here: whether first and count fit depends on the vertex
// and index blocks that a frame entry pairs them with.
bool cQ3DModelRecordReader::ReadPrimitiveBlock(cQ3DPrimitiveArray& block)
{
    uint16 count = 0;
    if (!mIn.GetUint16(count) || !Fits(count, kPrimitiveGroup))
        return false;
    block.mGroups.resize(count);
    for (cQ3DPrimitiveData& group : block.mGroups)
    {
        uint32 type = 0;
        if (!mIn.GetUint32(type) || !mIn.GetUint32(group.mFirst) || !mIn.GetUint32(group.mCount))
            return false;
        // An unknown type is kept as it is; GetTriangleCountFromPrimitiveType gives 0 triangles
        // for it.
        group.mType = eGDPrimType(type);
    }
    return true;
}

bool cQ3DModelRecordReader::ReadMaterials(cQ3DModelContents& contents)
{
    uint32 count = 0;
    if (!ReadChunkStart("MATS") || !ReadCount(kLeastMaterial, count) || (count != 0 && !mpMaterials))
        return false;
    contents.mMaterials.resize(count);
    for (cJXAutoRefCount<cQ3DMaterial>& material : contents.mMaterials)
    {
        // A fresh record for each material, so that fields this version does not store keep their
        // defaults and not the values of the material before.
        cQ3DResMaterial record;
        cQ3DMaterial* made = nullptr;
        if (!ReadMaterial(record) || !mpMaterials->CreateMaterial(record, &made))
            return false;
        // The list must take its own reference before the Release below, or the material could be
        // gone by then.
        material = made;
        // The manager's reference passes to the list.
        made->Release();
    }
    return true;
}

bool cQ3DModelRecordReader::ReadMaterial(cQ3DResMaterial& material)
{
    // The texture count is tested before the loop because mTextures has kMaxTextures places; a
    // count of 3 fails the whole record.
    if (!mIn.GetUint32(material.mRenderFlags) || !mIn.GetUint8(material.mAlphaFunc) ||
        !mIn.GetUint8(material.mDepthFunc) || !mIn.GetUint8(material.mBlendSrc) ||
        !mIn.GetUint8(material.mBlendDst) || !mIn.GetUint16(material.mAlphaRef) || !mIn.Skip(5) ||
        !mIn.GetUint8(material.mTextureCount) || material.mTextureCount > cQ3DResMaterial::kMaxTextures)
        return false;
    // Textures are read even if the count is cleared afterwards, since the next material starts
    // behind them. IDs 5 and 0 end as no textures, while 0 and 5 stay two.
    for (uint32 stage = 0; stage < material.mTextureCount; ++stage)
        if (!ReadTexture(material, stage))
            return false;
    // A last texture of ID 0 leaves the material untextured.
    if (material.mTextureCount != 0 && material.mTextures[material.mTextureCount - 1].mTextureID == 0)
        material.mTextureCount = 0;
    return true;
}

bool cQ3DModelRecordReader::ReadTexture(cQ3DResMaterial& material, uint32 stage)
{
    cQ3DResMaterial::cTexture& texture = material.mTextures[stage];
    if (!mIn.GetUint32(texture.mTextureID) || !mIn.GetUint8(texture.mWrapS) || !mIn.GetUint8(texture.mWrapT))
        return false;
    // Before version 1.5 the filters are not in the record and stay 0.
    if (mVersion.HasTextureFilters() &&
        (!mIn.GetUint8(texture.mMagFilter) || !mIn.GetUint8(texture.mMinFilter)))
        return false;
    return mIn.Skip(4) && ReadName(texture.mName);
}

bool cQ3DModelRecordReader::ReadAnimation(cQ3DModelContents& contents)
{
    cQ3DAnimInfo& info = contents.mAnimInfo;
    uint16 mode = 0;
    uint32 flags = 0;
    // Each mesh needs at least its two leading bytes and 8 per frame, so 10 frames ask for 82
    // bytes a mesh.
    if (!ReadChunkStart("ANIM") || !mIn.GetUint16(info.mFrameCount) || !mIn.GetUint16(info.mFrameRate) ||
        !mIn.GetUint16(mode) || !mIn.GetUint32(flags) || !mIn.GetFloat32(info.mKeptValue) ||
        !mIn.GetUint16(info.mMeshCount) ||
        !Fits(info.mMeshCount, kLeastMesh + info.mFrameCount * kFrameEntry))
        return false;
    // Mode and flags are stored wider than they are kept: flags of 0x0102 become 0x02.
    info.mMode = uint8(mode);
    info.mFlags = uint8(flags);
    contents.mMeshes.resize(info.mMeshCount);
    return std::all_of(contents.mMeshes.begin(), contents.mMeshes.end(),
                       [&](cQ3DModelMesh& mesh) { return ReadMesh(info.mFrameCount, mesh); });
}

bool cQ3DModelRecordReader::ReadMesh(uint16 frameCount, cQ3DModelMesh& mesh)
{
    // Read apart from the text, which is why ReadName cannot be used here.
    uint8 length = 0;
    // The flags sit between the name's length and its bytes.
    if (!mIn.GetUint8(length) || !mIn.GetUint8(mesh.mFlags) || !ReadNameBytes(length, mesh.mName) ||
        !Fits(frameCount, kFrameEntry))
        return false;
    // Every mesh gets exactly frameCount entries, which lets cQ3DResModel::GetModelFrame check a
    // frame number once for all meshes. Negative block numbers are accepted here and left to the
    // frame check.
    mesh.mFrames.resize(frameCount);
    for (cQ3DModelFrameEntry& entry : mesh.mFrames)
        if (!mIn.GetSint16(entry.mVertexBlock) || !mIn.GetSint16(entry.mIndexBlock) ||
            !mIn.GetSint16(entry.mPrimitiveBlock) || !mIn.GetSint16(entry.mMaterial))
            return false;
    return true;
}

bool cQ3DModelRecordReader::ReadProperties(cQ3DAnimInfo& info)
{
    uint32 count = 0;
    if (!ReadChunkStart("PROP") || !ReadCount(kLeastProperty, count))
        return false;
    info.mProperties.resize(count);
    for (cQ3DResProp& property : info.mProperties)
        if (!mIn.GetSint16(property.mFirst) || !mIn.GetSint16(property.mSecond) ||
            !ReadName(property.mName) || !ReadName(property.mValue))
            return false;
    // Stable, so properties with the same mSecond keep the order of the record: 3, 1, 3 becomes 1
    // and then both 3s as they stood.
    std::stable_sort(info.mProperties.begin(), info.mProperties.end(),
                     [](const cQ3DResProp& a, const cQ3DResProp& b) { return a.mSecond < b.mSecond; });
    return true;
}

bool cQ3DModelRecordReader::ReadRegPoints(cQ3DAnimInfo& info)
{
    uint32 count = 0;
    if (!ReadChunkStart("REGP") || !ReadCount(kLeastRegPointGroup, count))
        return false;
    for (uint32 i = 0; i < count; ++i)
    {
        std::string name;
        uint16 points = 0;
        if (!ReadName(name) || !mIn.GetUint16(points) || !Fits(points, kRegPoint))
            return false;
        std::vector<cQ3DRegPoints::cTransform> transforms(points);
        for (cQ3DRegPoints::cTransform& point : transforms)
            if (!ReadVector(point.mOffset) || !ReadVector(point.mAxis) || !mIn.GetFloat32(point.mAngle))
                return false;
        // Groups whose names differ in case alone are merged, so there may be fewer groups than
        // count.
        info.mRegPoints.Add(name, transforms);
    }
    return true;
}

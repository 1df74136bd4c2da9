// Lays a shape list out as a "ShpF" file: mipmap levels merged into their
// base, cube faces reordered, records linked, data aligned, then the header
// and directory.
#include "HBFrame/Package/Pictavo/codex/cmn/DXT.h"
#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapePixels.h"

#include <algorithm>
#include <cstring>

namespace
{
// The count is stored in a 4-bit field of the record flags and in one nibble of a DXT prefix, so
// 15 is the largest value that fits.
constexpr int kMostLevels = 15;
// Larger alignment requests are held to this mask, so padding stays small.
constexpr uint32 kLargestAlignMask = 0xFFFF;

uint32 GetField(const std::vector<uint8>& record, size_t at)
{
    return ggetx(record.data() + at, 4, kShapeVariant);
}

void PutField(std::vector<uint8>& record, size_t at, uint32 value)
{
    gputx(record.data() + at, value, 4, kShapeVariant);
}

// Byte 0 of a record is its code, and the next three bytes form a 24-bit flags word, low byte
// first. Bit 20, where the mipmap count begins, is therefore bit 4 of byte 3.
uint32 Flags(const std::vector<uint8>& record)
{
    return ggetx(record.data() + 1, 3, kShapeVariant);
}

void SetFlags(std::vector<uint8>& record, uint32 flags)
{
    gputx(record.data() + 1, flags, 3, kShapeVariant);
}

// The pixel layout of an image record, as far as merging needs it.
struct sImageFormat
{
    uint8 code = 0;
    int dxtVariant = 0;
    int bits = 8;
    bool prefixKept = false;
    bool packed = false;
    bool idec = false;
    uint32 width = 0, height = 0;

    // IDEC images never match, not even each other, because PixelData has no way to expand them.
    // The packed flag is left out on purpose of the comparison: a ref-packed level can join a
    // plain base, since both are expanded before they are joined.
    bool SameAs(const sImageFormat& o) const
    {
        return code == o.code && dxtVariant == o.dxtVariant && prefixKept == o.prefixKept && !idec && !o.idec;
    }

    // Pixel bytes of a level of the given size, prefix not counted.
    uint64 LevelBytes(uint32 w, uint32 h) const
    {
        // DXT stores whole 4x4 blocks, so a 1x1 level at 4 bits per pixel still takes 4 * 4 * 4 /
        // 8 = 8 bytes.
        if (dxtVariant != 0)
            w = (w + 3) / 4 * 4, h = (h + 3) / 4 * 4;
        // Each row is rounded up to whole bytes: 5 pixels of 4 bits take 3 bytes.
        return (uint64(w) * uint32(bits) + 7) / 8 * h;
    }
};

// Needs a complete 32-byte header, since width and height are read from offsets 24 and 28.
sImageFormat FormatOf(const std::vector<uint8>& image)
{
    sImageFormat f;
    f.code = image[0];
    f.width = GetField(image, 24);
    f.height = GetField(image, 28);
    f.bits = SHPWGetShpbppOfCode(f.code);
    const int64 size = int64(image.size());
    int bits = 0, variant = 0;
    // GetDXTBpp leaves both outputs alone when it returns false, so the depth taken from the code
    // stays in force for other formats.
    if (GetDXTBpp(image.data(), size, bits, variant, kShapeVariant))
        f.dxtVariant = variant, f.bits = bits;
    f.prefixKept = compressedP(image.data(), size, kShapeCompressedDXT, kShapeVariant);
    f.packed = compressedP(image.data(), size, kShapeCompressedREF, kShapeVariant);
    f.idec = compressedP(image.data(), size, kShapeCompressedIDEC, kShapeVariant);
    return f;
}

// The record's pixel data as stored, or expanded when it is ref-packed.
std::vector<uint8> PixelData(const std::vector<uint8>& image, const sImageFormat& f)
{
    // The stated payload size can be smaller than the record because of padding. It is also capped
    // at the bytes present behind the header.
    const uint32 payload = std::min<uint32>(GetField(image, 12), uint32(image.size()) - kShapeHeaderBytes);
    const uint8* data = image.data() + kShapeHeaderBytes;
    if (!f.packed)
        return std::vector<uint8>(data, data + payload);
    // The header states the expanded size: 3 bytes, or 4 with bit 7.
    const bool large = (data[0] & 0x80) != 0;
    // Bit 0 of the first byte means another size field of the same width comes before the expanded
    // size. With neither bit set, the size is in bytes 2 to 4, high byte first: 00 12 34 gives
    // 4660.
    const int skip = 2 + ((data[0] & 1) ? (large ? 4 : 3) : 0);
    if (payload < uint32(skip + (large ? 4 : 3)))
        return {};
    uint32 expanded = 0;
    for (int i = 0; i < (large ? 4 : 3); ++i)
        expanded = expanded << 8 | data[skip + i];
    // Bounds the allocation at 256 MiB and keeps the casts to int in range.
    if (expanded > (1u << 28))
        return {};
    std::vector<uint8> out(expanded);
    const int n =
        REF_decode(out.data(), int(expanded), reinterpret_cast<const char*>(data), int(payload), nullptr);
    // A partial decode counts as failure. The empty result is then too short for the size checks
    // in Take and Start, so the merge is refused.
    if (n != int(expanded))
        return {};
    return out;
}

// A side never drops below 1: 20 at level 2 is 5, and at level 5 is 1.
uint32 Halved(uint32 side, int level)
{
    return std::max<uint32>(1, side >> level);
}

// A base image being extended by its levels.
class cMipmapMerge
{
public:
    cMipmapMerge(ShapeEntry& base, const sImageFormat& format) : mBase(base), mFormat(format) {}

    // Appends the entry's pixels when it is the next level of the base.
    bool Take(ShapeEntry& entry)
    {
        if (entry.image.empty() || !ismipmap(entry.name.c_str(), 0) || mLevels >= kMostLevels)
            return false;
        const sImageFormat f = FormatOf(entry.image);
        const uint32 w = Halved(mFormat.width, mLevels + 1), h = Halved(mFormat.height, mLevels + 1);
        // The sides must be exactly the next halving of the base. The last test ends the chain
        // once both sides have reached 1: a 4x1 base accepts 2x1 and 1x1, then refuses a second
        // 1x1.
        if (!f.SameAs(mFormat) || f.width != w || f.height != h ||
            (mFormat.width == 1 && mFormat.height == 1) ||
            (w == Halved(mFormat.width, mLevels) && h == Halved(mFormat.height, mLevels)))
            return false;
        const std::vector<uint8> data = PixelData(entry.image, f);
        const uint64 skip = f.prefixKept ? kDXTPrefixBytes : 0;
        const uint64 bytes = f.LevelBytes(w, h);
        // The base is expanded only here, when a plausible level has turned up. On refusal the
        // entry is untouched and can serve as a base itself.
        if (!Start() || data.size() < skip + bytes)
            return false;
        // Only the base's DXT prefix survives; that of the level is skipped.
        mData.insert(mData.end(), data.begin() + skip, data.begin() + skip + bytes);
        ++mLevels;
        // Clearing the entry lets RemoveEmpty drop it later. Erasing it here would invalidate the
        // references MergeMipmaps holds.
        entry = ShapeEntry();
        return true;
    }

    // Puts the merged record in place of the base's.
    void Finish()
    {
        // Without levels the base keeps its original bytes, even if Start has already expanded
        // them.
        if (mLevels == 0)
            return;
        std::vector<uint8> record(mBase.image.begin(), mBase.image.begin() + kShapeHeaderBytes);
        // Three levels, for example, put 0x300000 into the flags in place of the old count.
        uint32 flags = (Flags(record) & ~(0xFu << kShapeMipmapShift)) | uint32(mLevels) << kShapeMipmapShift;
        if (mFormat.prefixKept)
            mData[5] = uint8((mData[5] & 0x0F) | mLevels << 4);
        uint32 payload = uint32(mData.size());
        std::vector<char> packed;
        if (mFormat.packed)
        {
            packed.resize(size_t(REF_maxencodedlength(int(mData.size()))));
            const int size = REF_encode(packed.data(), mData.data(), int(mData.size()));
            // A result of zero or less from the encoder leaves the buffer empty, which selects the
            // plain storage below.
            packed.resize(size_t(std::max(size, 0)));
        }
        if (!packed.empty())
        {
            record.insert(record.end(), packed.begin(), packed.end());
            payload = uint32(packed.size());
        }
        else
        {
            // A DXT stream with its prefix is itself marked by the compressed flag, so the flag is
            // cleared only for bare pixels.
            flags &= mFormat.prefixKept ? ~0u : ~kShapeFlagCompressed;
            record.insert(record.end(), mData.begin(), mData.end());
            // The padding is not part of the stated payload: 20 bytes of data make a 64-byte
            // record whose size field says 20.
            record.resize(kShapeHeaderBytes + ((payload + 15) & ~15u), 0);
        }
        SetFlags(record, flags);
        PutField(record, 12, payload);
        mBase.image = std::move(record);
    }

private:
    bool Start()
    {
        // The base is tried once. After a failure mData stays empty, so later calls refuse as
        // well.
        if (mStarted)
            return !mData.empty();
        mStarted = true;
        std::vector<uint8> data = PixelData(mBase.image, mFormat);
        const uint64 own =
            (mFormat.prefixKept ? kDXTPrefixBytes : 0) + mFormat.LevelBytes(mFormat.width, mFormat.height);
        if (data.size() < own)
            return false;
        // Cuts off whatever follows the base level, so that the next level lands directly behind
        // it.
        data.resize(size_t(own));
        mData = std::move(data);
        return true;
    }

    ShapeEntry& mBase;
    sImageFormat mFormat;
    std::vector<uint8> mData;
    int mLevels = 0;
    bool mStarted = false;
};

// The first entry a base refuses becomes the next base, so levels must directly follow their base,
// largest first.
void MergeMipmaps(std::vector<ShapeEntry>& entries)
{
    size_t i = 0;
    while (i < entries.size())
    {
        ShapeEntry& base = entries[i++];
        if (base.image.empty())
            continue;
        cMipmapMerge merge(base, FormatOf(base.image));
        while (i < entries.size() && merge.Take(entries[i]))
            ++i;
        merge.Finish();
    }
}

void RemoveEmpty(std::vector<ShapeEntry>& entries)
{
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const ShapeEntry& e) { return e.IsEmpty(); }),
        entries.end());
}

// Cube maps store six faces stacked vertically per level; the file wants
// each face's levels together.
void ReorderCubeFaces(ShapeEntry& entry)
{
    if ((entry.flags & kShapeFCubeMap) == 0 || entry.image.empty())
        return;
    const sImageFormat f = FormatOf(entry.image);
    const uint32 levelBits = (Flags(entry.image) >> kShapeMipmapShift) & 15;
    // The field counts the levels below the base, so 3 gives k = 4. Both 0 and 15 are read as the
    // base alone.
    int k = levelBits == 0 || levelBits == 15 ? 1 : int(levelBits) + 1;
    if (f.width < (1u << (k - 1)))
        k = 1;
    // A single level already has its faces in order. Blocks, packed streams and pixels smaller
    // than a byte cannot be cut by the pixel arithmetic below.
    if (k <= 1 || f.dxtVariant != 0 || f.packed || f.idec || f.bits < 8)
        return;
    const uint64 bytesPerPixel = uint64(f.bits) / 8;
    std::vector<uint64> start(static_cast<size_t>(k)), faceBytes(static_cast<size_t>(k));
    uint64 offset = 0;
    for (int l = 0; l < k; ++l)
    {
        start[size_t(l)] = offset;
        // A level's height covers all six faces. For 4x24 at 32 bits with one extra level, a face
        // takes 64 bytes in the base and 16 in level 1, which starts at 384, so face 1 of level 1
        // is read from 400.
        faceBytes[size_t(l)] = uint64(Halved(f.width, l)) * (Halved(f.height, l) / 6) * bytesPerPixel;
        offset += uint64(Halved(f.width, l)) * Halved(f.height, l) * bytesPerPixel;
    }
    const uint8* data = entry.image.data() + kShapeHeaderBytes;
    // By now offset is the total of all levels, so this one check covers every copy below.
    if (offset > entry.image.size() - kShapeHeaderBytes)
        return;
    std::vector<uint8> record(entry.image.begin(), entry.image.begin() + kShapeHeaderBytes);
    for (uint64 face = 0; face < 6; ++face)
        for (int l = 0; l < k; ++l)
        {
            const uint8* from = data + start[size_t(l)] + face * faceBytes[size_t(l)];
            record.insert(record.end(), from, from + faceBytes[size_t(l)]);
        }
    SetFlags(record, Flags(record) | kShapeFlagCubeMap);
    PutField(record, 12, uint32(record.size() - kShapeHeaderBytes));
    entry.image = std::move(record);
}

// The mask must be a power of two minus one: size 100 with mask 15 becomes 112.
void PadToMultiple(std::vector<uint8>& record, uint32 mask)
{
    record.resize((record.size() + mask) & ~size_t(mask), 0);
}

// The entry's records in file order.
std::vector<std::vector<uint8>*> WriteOrder(ShapeEntry& e)
{
    std::vector<std::vector<uint8>*> records;
    // LinkRecords and WriteEntries both walk this order, so the links stay in step with the file.
    for (std::vector<uint8>* r : {&e.image, &e.palette, &e.attachment, &e.userData, &e.pointList, &e.comment})
        if (!r->empty())
            records.push_back(r);
    return records;
}

// The link in field 4 is the distance to the next record, which equals this record's size, and 0
// ends the chain. Sizes must be final before this runs.
void LinkRecords(ShapeEntry& e)
{
    const auto records = WriteOrder(e);
    for (size_t i = 0; i < records.size(); ++i)
        PutField(*records[i], 4, i + 1 < records.size() ? uint32(records[i]->size()) : 0);
}

// Besides the name: four bytes of offset, four of size and the terminating zero.
uint32 DirectoryBytes(const ShapeEntry& e)
{
    return uint32(e.name.size()) + 9;
}

uint32 EntryBytes(const ShapeEntry& e)
{
    return uint32(e.image.size() + e.palette.size() + e.attachment.size() + e.pointList.size() +
                  e.comment.size());
}

bool IsPackedStream(const std::vector<uint8>& image)
{
    const int64 size = int64(image.size());
    return compressedP(image.data(), size, kShapeCompressedDXT, kShapeVariant) ||
           compressedP(image.data(), size, kShapeCompressedREF, kShapeVariant) ||
           compressedP(image.data(), size, kShapeCompressedIDEC, kShapeVariant);
}

// Writes to the stream until the first write that fails.
class cShapeOutput
{
public:
    explicit cShapeOutput(GSTREAM* stream) : mpStream(stream) {}

    bool Write(const void* bytes, size_t count)
    {
        // After a failure gwrite is not called again, and every later call reports false.
        mOk = mOk && (count == 0 || gwrite(mpStream, bytes, int(count)) == int(count));
        return mOk;
    }

    // The filler begins with the text, cut short if count is below 8, and continues with zeros.
    bool Padding(uint32 count)
    {
        static const char kText[8] = {'B', 'u', 'y', ' ', 'Z', 'O', 'L', 'V'};
        std::vector<uint8> bytes(count, 0);
        std::copy_n(kText, std::min<size_t>(count, sizeof(kText)), bytes.begin());
        return Write(bytes.data(), count);
    }

    bool Ok() const { return mOk; }
    int Length() const { return glen(mpStream); }

private:
    GSTREAM* mpStream;
    bool mOk = true;
};

void PutBE(std::vector<uint8>& out, uint32 v)
{
    for (int i = 3; i >= 0; --i)
        out.push_back(uint8(v >> (8 * i)));
}

// Position 100 with mask 15 needs 12 bytes. The final mask turns a full 16 into 0 when the
// position is already aligned.
uint32 Padding(uint64 position, uint32 mask)
{
    return uint32((mask + 1 - (position & mask)) & mask);
}

bool WriteEntries(cShapeOutput& out, std::vector<ShapeEntry>& entries, std::vector<uint8>& directory,
                  uint32 dataMask, uint32 packedMask)
{
    for (ShapeEntry& e : entries)
    {
        // This overwrites the parameter, so the alignment also holds for the entries that follow,
        // until another one brings its own.
        if (e.dataAlignment != 0)
            dataMask = std::min<uint32>(uint32(e.dataAlignment), kLargestAlignMask);
        const uint64 p = uint64(out.Length());
        // The bytes behind the 32-byte header are aligned, not the header itself; for packed
        // streams the aligned point lies 8 bytes further on. With mask 127 and p = 100 the pad is
        // 124: the entry starts at 224 and its data at 256.
        const uint32 pad = !e.image.empty() && IsPackedStream(e.image) ? Padding(p + 40, packedMask)
                                                                       : Padding(p + 32, dataMask);
        if (!out.Padding(pad))
            return false;
        PutBE(directory, uint32(p + pad));
        PutBE(directory, EntryBytes(e));
        directory.insert(directory.end(), e.name.begin(), e.name.end());
        directory.push_back(0);
        for (const std::vector<uint8>* record : WriteOrder(e))
            if (!out.Write(record->data(), record->size()))
                return false;
    }
    return true;
}
} // namespace

ShapeList* SHPWNewShapes(int frames)
{
    auto* list = new (std::nothrow) ShapeList();
    if (list == nullptr)
        return nullptr;
    list->count = std::max(frames, 0);
    list->entries.resize(size_t(list->count));
    return list;
}

void SHPWFreeShapes(ShapeList* list)
{
    delete list;
}

// Works on the list in place: merging, reordering and linking change its entries, and count is
// updated to match. Returns 0 on a null argument or a failed write or seek.
int SHPWWriteShapeFile(GSTREAM* stream, ShapeList* list, int, int, int, uint32 magic, int dataAlign,
                       int recordAlign, int, int, int packedAlign)
{
    if (list == nullptr || stream == nullptr)
        return 0;
    std::vector<ShapeEntry>& entries = list->entries;
    entries.resize(size_t(std::clamp<int64>(list->count, 0, int64(entries.size()))));
    // The first entry's flag decides for the whole list. When it is set, empty entries stay too
    // and get directory rows of size 0.
    if (!entries.empty() && (entries[0].flags & kShapeFNoMipmapMerge) == 0)
    {
        MergeMipmaps(entries);
        RemoveEmpty(entries);
    }
    list->count = int32(entries.size());
    uint32 directoryBytes = 0;
    for (ShapeEntry& e : entries)
    {
        ReorderCubeFaces(e);
        // Padding the image makes the palette behind it start at a multiple. It has to precede
        // LinkRecords, which stores the padded size.
        if (!e.image.empty() && !e.palette.empty())
            PadToMultiple(e.image, std::min<uint32>(uint32(recordAlign), kLargestAlignMask));
        LinkRecords(e);
        directoryBytes += DirectoryBytes(e);
    }
    cShapeOutput out(stream);
    // Reserves the header and directory with zeros, since the offsets are known only after the
    // entries are written. One entry named "ab" reserves 16 + 11 = 27 bytes.
    if (!out.Write(std::vector<uint8>(16 + directoryBytes, 0).data(), 16 + directoryBytes))
        return 0;
    std::vector<uint8> directory;
    if (!WriteEntries(out, entries, directory, std::min<uint32>(uint32(dataAlign), kLargestAlignMask),
                      std::min<uint32>(uint32(packedAlign), kLargestAlignMask)))
        return 0;
    std::vector<uint8> header;
    PutBE(header, magic);
    const uint32 length = uint32(out.Length());
    // The length is stored low byte first, unlike the other header fields.
    for (int i = 0; i < 4; ++i)
        header.push_back(uint8(length >> (8 * i)));
    PutBE(header, uint32(entries.size()));
    PutBE(header, directoryBytes + 24);
    // Header and directory exactly fill the reserved space, so no entry data is overwritten.
    if (!gseek(stream, 0) || !out.Write(header.data(), header.size()) ||
        !out.Write(directory.data(), directory.size()))
        return 0;
    return 1;
}

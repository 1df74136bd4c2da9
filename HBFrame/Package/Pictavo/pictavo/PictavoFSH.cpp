// Shape files: read through the model library's shape-file reader one entry
// at a time, written as a "ShpF" container through the shape writer.
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/ShapeList.h"
#include "HBFrame/Package/Pictavo/pictavo/VantrelDXTTools.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace
{
constexpr uint32 kFSHCode = kShapeFileMagic;
constexpr uint8 kPaletteRGB = 0x24;
// More frames than this are refused at open rather than allocated.
constexpr int kMostFrames = 1 << 16;

// The state pointer is untyped. Instances from FSH_open hold a cQ3DShapeFile there and those from
// FSH_wopen a ShapeList, so this cast is valid on the reading path alone.
cQ3DShapeFile* ShapeFile(GINSTANCE* instance)
{
    return instance != nullptr ? static_cast<cQ3DShapeFile*>(instance->state) : nullptr;
}

// Counterpart of ShapeFile for instances made by FSH_wopen.
ShapeList* Shapes(GINSTANCE* instance)
{
    return instance != nullptr ? static_cast<ShapeList*>(instance->state) : nullptr;
}

// The selected entry, with the bytes that belong to it.
struct sFrame
{
    cQ3DShapeFile::cFrameInfo info;
    cQ3DShapeFile::cPaletteInfo palette;
    bool hasPalette = false;
    // The smaller of what the entry claims and what its extent leaves room for; Readable measures
    // the needed bytes against it.
    uint64 texelBytes = 0;
};

// Moves the file's current frame as a side effect, so each caller selects anew instead of relying
// on an earlier call.
bool Select(GINSTANCE* instance, int frame, sFrame& out)
{
    cQ3DShapeFile* file = ShapeFile(instance);
    // The getters work on the current frame, so the index must be checked and set before they run.
    if (file == nullptr || frame < 0 || frame >= instance->frames || !file->SetCurrentFrameByIndex(frame) ||
        !file->GetCurrentFrameInfo(out.info))
        return false;
    // A missing palette is no failure here; it matters later, and just for code 0x7B.
    out.hasPalette = file->GetCurrentFramePaletteInfo(out.palette);
    cQ3DShapeFile::cFrameExtent extent;
    out.texelBytes = out.info.mTexelBytes;
    // The extent counts the block header too, so that is taken off first. With 1000 bytes left
    // after the header, an entry claiming 4096 texel bytes is held to 1000.
    if (file->GetCurrentFrameExtent(extent) && extent.mSize >= cQ3DShapeFile::kBlockHeaderSize)
        out.texelBytes = std::min(out.texelBytes, extent.mSize - cQ3DShapeFile::kBlockHeaderSize);
    return true;
}

bool IsDXT(uint32 code)
{
    return code == 0x60 || code == 0x61 || code == 0x62;
}

// Start plus count may not pass 256, which keeps FillByType inside info->palette: start 240 with
// 16 entries passes, with 17 it fails. The sums are made in 64 bits so that large header values
// cannot wrap round to small ones.
bool PaletteReadable(const sFrame& f)
{
    return f.hasPalette && f.palette.mCode == kPaletteRGB &&
           f.palette.mField10 + uint64(f.palette.mWidth) <= 256 &&
           uint64(f.palette.mWidth) * 3 <= f.palette.mDataBytes;
}

// The bytes the entry's pixels need; 0 for an entry that cannot be read.
uint64 NeededBytes(const sFrame& f)
{
    const uint32 w = uint32(f.info.mWidth), h = uint32(f.info.mHeight);
    switch (f.info.mCode)
    {
    // DXT1 packs each 4x4 block into 8 bytes, DXT3 and DXT5 into 16.
    case 0x60:
        return VantrelDXTTools::SourceBytes(w, h, 8, 0);
    case 0x61:
    case 0x62:
        return VantrelDXTTools::SourceBytes(w, h, 16, 0);
    case 0x7B:
        // Indices are useless without their colours, so a bad palette makes the whole entry count
        // as unreadable.
        return PaletteReadable(f) ? uint64(w) * h : 0;
    case 0x7D:
        // Widening w first keeps the product from overflowing 32 bits.
        return uint64(w) * h * 4;
    case 0x7F:
        return uint64(w) * h * 3;
    default:
        return 0;
    }
}

// FSH_info still describes an entry whose code is not listed here, but FSH_read refuses it because
// NeededBytes gives 0.
bool IsKnownCode(uint32 code)
{
    return IsDXT(code) || code == 0x7B || code == 0x7D || code == 0x7F;
}

// A known entry is readable only when its size is one the program makes
// pixels for and its pixels (and palette) lie within its bytes.
bool Readable(const sFrame& f)
{
    // The sign is tested before the casts, since a negative size would turn into a huge unsigned
    // one.
    if (f.info.mWidth <= 0 || f.info.mHeight <= 0 ||
        !IsImageSizeAllowed(uint32(f.info.mWidth), uint32(f.info.mHeight)))
        return false;
    const uint64 needed = NeededBytes(f);
    return needed > 0 && needed <= f.texelBytes;
}

void SetChannels(GINFO* info, int alpha, int red, int green, int blue)
{
    info->alphaBits = alpha, info->redBits = red, info->greenBits = green, info->blueBits = blue;
}

// Runs after FSH_info has set its defaults and overrides what the code calls for. Codes without a
// case keep those defaults.
void FillByType(const sFrame& f, GINFO* info)
{
    switch (f.info.mCode)
    {
    case 0x60:
        info->fileBitsPerPixel = 16;
        info->compression = 3;
        SetChannels(info, 1, 5, 6, 5);
        return;
    case 0x7D:
        // The alpha bits stay the header's, as the writer recorded them.
        info->fileBitsPerPixel = 32;
        SetChannels(info, info->alphaBits, 8, 8, 8);
        return;
    case 0x7F:
        info->fileBitsPerPixel = 24;
        SetChannels(info, 0, 8, 8, 8);
        return;
    case 0x7B:
    {
        // Palette entries are handed out as indices, one byte per pixel, in place of the 32 bits
        // the other codes decode to.
        info->bitsPerPixel = 8;
        info->fileBitsPerPixel = 8;
        info->x = 8;
        SetChannels(info, 0, 8, 8, 8);
        info->firstPaletteIndex = int32(f.palette.mField10);
        for (uint32 i = 0; i < f.palette.mWidth; ++i)
        {
            const uint8* rgb = f.palette.mpData + 3 * i;
            // Colours land at their own index: a palette starting at 16 with 4 entries fills slots
            // 16 to 19. PaletteReadable has already bounded both the slots and the source bytes.
            info->palette[f.palette.mField10 + i] = GPaletteEntry(rgb[0], rgb[1], rgb[2]);
        }
        return;
    }
    default:
        return;
    }
}

// Rows of 32-bit pixels start on whole pixels, whatever the pitch's remainder.
ptrdiff_t RowStep32(int pitch)
{
    // A pitch of 103 steps 100 bytes. Division truncates towards zero, so -103 steps -100 and
    // bottom-up rows work as well.
    return pitch / 4 * 4;
}

using tDecode = uint32* (*)(const uint8*, uint32, uint32, uint32);

bool ReadDXT(const sFrame& f, char* pixels, int pitch)
{
    // FSH_read comes here for DXT codes alone, so the last choice stands for 0x62.
    const tDecode decode = f.info.mCode == 0x60   ? VantrelDXTTools::DecompressDXT1_8888
                           : f.info.mCode == 0x61 ? VantrelDXTTools::DecompressDXT3_8888
                                                  : VantrelDXTTools::DecompressDXT5_8888;
    const uint32 w = uint32(f.info.mWidth), h = uint32(f.info.mHeight);
    // The decoder's array becomes ours and is released with delete[] on every return.
    const std::unique_ptr<uint32[]> decoded(decode(f.info.mpTexels, w, h, 0));
    if (!decoded)
        return false;
    for (size_t y = 0; y < h; ++y)
    {
        char* row = pixels + ptrdiff_t(y) * RowStep32(pitch);
        // Shifting the bytes out, lowest first, fixes their order whatever the machine's:
        // 0x11223344 is stored as 44 33 22 11.
        for (size_t x = 0; x < w; ++x)
            for (int b = 0; b < 4; ++b)
                row[4 * x + size_t(b)] = char(decoded[y * w + x] >> (8 * b));
    }
    return true;
}

void ReadIndices(const sFrame& f, char* pixels, int pitch)
{
    const size_t w = size_t(f.info.mWidth);
    // One-byte pixels need no alignment, so the pitch is used as given, unlike in the 32-bit
    // readers.
    for (int32 y = 0; y < f.info.mHeight; ++y)
        std::memcpy(pixels + ptrdiff_t(y) * pitch, f.info.mpTexels + size_t(y) * w, w);
}

// Blue, green, red and alpha bytes, as the caller's pixels hold them.
void ReadBGRA(const sFrame& f, char* pixels, int pitch)
{
    const size_t rowBytes = size_t(f.info.mWidth) * 4;
    for (int32 y = 0; y < f.info.mHeight; ++y)
        std::memcpy(pixels + y * RowStep32(pitch), f.info.mpTexels + size_t(y) * rowBytes, rowBytes);
}

void ReadBGR(const sFrame& f, char* pixels, int pitch)
{
    const uint8* source = f.info.mpTexels;
    for (int32 y = 0; y < f.info.mHeight; ++y)
    {
        char* row = pixels + y * RowStep32(pitch);
        // The source has no padding between rows, so its pointer simply runs on while the target
        // restarts at each row. The added fourth byte makes every pixel opaque.
        for (int32 x = 0; x < f.info.mWidth; ++x, source += 3)
        {
            row[4 * x] = char(source[0]);
            row[4 * x + 1] = char(source[1]);
            row[4 * x + 2] = char(source[2]);
            row[4 * x + 3] = char(0xFF);
        }
    }
}
} // namespace

GABOUT* FSH_about()
{
    return GNewAbout({kFSHCode,
                      0x0400B7FF,
                      504,
                      75,
                      0x2E667368,
                      0,
                      {".fsh", ".newfsh"},
                      "4.14",
                      "FSH",
                      "FSH",
                      "PC Shape File",
                      0});
}

// The result is a score: 100 for one signature, 98 for the other, 0 for neither. A stream with
// fewer than 32 bytes scores 0 even if its signature matches.
int FSH_is(GSTREAM* stream)
{
    uint8 head[32];
    if (!gseek(stream, 0) || gread(stream, head, sizeof(head)) != int(sizeof(head)))
        return 0;
    if (std::memcmp(head, "ShpF", 4) == 0)
        return 100;
    return std::memcmp(head, "FntF", 4) == 0 ? 98 : 0;
}

// Returns the frame count, so a file without frames gives 0 just as a failure does. Once the
// instance exists it stays in *instance even when a later step fails.
int FSH_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(kFSHCode, stream, 0);
    if (*instance == nullptr)
        return 0;
    const int length = glen(stream);
    // The buffer comes from galloc, so gfree is its deleter and each return below releases it.
    std::unique_ptr<uint8, bool (*)(void*)> bytes(static_cast<uint8*>(galloc(length)), gfree);
    if (length <= 0 || bytes == nullptr || !gseek(stream, 0) || gread(stream, bytes.get(), length) != length)
        return 0;
    auto* file = new (std::nothrow) cQ3DShapeFile();
    if (file == nullptr)
        return 0;
    // The file is stored in the instance after a successful Open, so here it has no other owner
    // and must be deleted.
    if (!file->Open(bytes.get(), uint32(length)))
    {
        delete file;
        return 0;
    }
    (*instance)->state = file;
    (*instance)->frames = int32(std::min<uint32>(file->GetNumFrames(), uint32(INT32_MAX)));
    return (*instance)->frames;
}

GINFO* FSH_info(GINSTANCE* instance, int frame)
{
    sFrame f;
    // Known codes must be fully readable before they are described, which also makes the palette
    // copy in FillByType valid.
    if (!Select(instance, frame, f) || (IsKnownCode(f.info.mCode) && !Readable(f)))
        return nullptr;
    GINFO* info = GNewInfo(kFSHCode, frame);
    if (info == nullptr)
        return nullptr;
    info->size = kGInfoExtendedSize;
    info->width = f.info.mWidth;
    info->height = f.info.mHeight;
    info->quality = 100;
    info->bitsPerPixel = 32;
    info->alphaBits = int32(uint16(f.info.mPosition));
    // The name is packed lowest byte first: 0x64636261 becomes "abcd".
    for (int i = 0; i < 4; ++i)
        info->name[i] = char(f.info.mName >> (8 * i));
    FillByType(f, info);
    return info;
}

// The entry is picked by info->frame and checked again from the file; the sizes in info are not
// consulted. The caller's memory must therefore hold the entry's own width and height.
int FSH_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    sFrame f;
    if (info == nullptr || pixels == nullptr || !Select(instance, info->frame, f) || !Readable(f))
        return 0;
    if (IsDXT(f.info.mCode))
        return ReadDXT(f, pixels, pitch) ? 1 : 0;
    // Readable has ruled out unknown codes, so what reaches the last branch is 0x7F.
    if (f.info.mCode == 0x7B)
        ReadIndices(f, pixels, pitch);
    else if (f.info.mCode == 0x7D)
        ReadBGRA(f, pixels, pitch);
    else
        ReadBGR(f, pixels, pitch);
    return 1;
}

int FSH_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 1;
    // The file was made with new and the instance by the library's allocator, so each needs its
    // own release.
    delete ShapeFile(instance);
    gfree(instance);
    return 1;
}

int FSH_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int frames)
{
    if (instance == nullptr || frames < 0 || frames > kMostFrames)
        return 0;
    ShapeList* list = SHPWNewShapes(frames);
    *instance = list != nullptr ? GNewInstance(kFSHCode, stream, frames) : nullptr;
    // One test covers both a failed list and a failed instance.
    if (*instance == nullptr)
    {
        SHPWFreeShapes(list);
        return 0;
    }
    (*instance)->state = list;
    return 1;
}

int FSH_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    ShapeList* list = Shapes(instance);
    if (list == nullptr || instance->codecWord >= instance->frames)
        return 0;
    // codecWord is the slot for the next frame. It moves on even when the shape could not be
    // added, so a failed frame uses up its slot.
    const int result = SHPWAddShape(list, info, pixels, pitch, instance->codecWord, kShapeVariant, 0);
    ++instance->codecWord;
    return result;
}

int FSH_wclose(GINSTANCE* instance)
{
    ShapeList* list = Shapes(instance);
    if (list == nullptr)
        return 0;
    // The list was sized for the frames announced at open. If 10 were announced and 3 written, the
    // count drops to 3 so that unused slots stay out of the file.
    list->count = instance->codecWord;
    const int result =
        SHPWWriteShapeFile(instance->stream, list, kShapeVariant, 0, 1, kFSHCode, 15, 15, 15, 0, 15);
    // List and instance are released whether or not the file could be written; the instance must
    // not be used afterwards.
    SHPWFreeShapes(list);
    gfree(instance);
    return result;
}

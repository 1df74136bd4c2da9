// PNG over libpng. Every function that sets a long-jump target holds plain
// data only; what it allocates lives in a record its caller owns and frees.
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <png.h>

#include <climits>
#include <cstring>

namespace
{
// Recognises, describes, decodes and encodes PNG images held in a GSTREAM. Opening for reading
// parses the header and keeps that libpng reader in the instance, where PNG_info takes its facts
// from. PNG_read leaves it alone and builds a second reader from position 0, so pixels can be read
// again whatever the stream position. PNG_write keeps no libpng state between calls: it picks a
// layout, builds all rows in memory and then encodes them. The functions that parse, decode and
// encode each set their own jump target, because a target dies with the function that set it.
constexpr uint32 kPNGCode = 0x00504E47;
constexpr double kInchesPerMetre = 0.03937008;

// The two pointers are created and destroyed together. PNG_open keeps one such record on the heap
// for the life of the instance; PNG_read uses a short-lived one on its stack.
struct sPNGReadState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Pixel memory of one encode or decode, freed by the caller after the
// long-jump target has returned.
struct sPNGRows
{
    // One pointer per image row, the form png_read_image and png_write_image take.
    png_bytep* rows = nullptr;
    // Set only when writing. When reading, the row pointers lead into the caller's memory and this
    // stays null, so FreeRows does not free the caller's pixels.
    png_bytep pixels = nullptr;
};

void FreeRows(sPNGRows& rows)
{
    gfree(rows.rows);
    gfree(rows.pixels);
    // Clears both pointers so that the record holds no freed addresses.
    rows = sPNGRows{};
}

// libpng requires that an error handler does not return. The jump goes to the latest target set on
// this png struct, and the function that set it must still be running.
void PNG_error_fn(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PNG_read_warning_fn(png_structp, png_const_charp) {}

void PNG_write_warning_fn(png_structp, png_const_charp) {}

// A null result is passed on as it is; libpng checks for it and raises its own error.
png_voidp PNG_malloc(png_structp, png_alloc_size_t size)
{
    return galloc64(size);
}

void PNG_free(png_structp, png_voidp p)
{
    gfree(p);
}

void PNG_read_data(png_structp png, png_bytep data, size_t length)
{
    auto* stream = static_cast<GSTREAM*>(png_get_io_ptr(png));
    // libpng asks for an exact number of bytes and has no notion of a short read, so anything less
    // is an error. The INT_MAX test keeps the cast to int from changing the length.
    if (length > size_t(INT_MAX) || gread(stream, data, int(length)) != int(length))
        png_error(png, "Read Error");
}

void PNG_write_data(png_structp png, png_bytep data, size_t length)
{
    auto* stream = static_cast<GSTREAM*>(png_get_io_ptr(png));
    if (length > size_t(INT_MAX) || gwrite(stream, data, int(length)) != int(length))
        png_error(png, "Write Error");
}

void PNG_flush_data(png_structp) {}

// Does nothing to libpng when png is null, and resets the record afterwards, so a second call is
// harmless.
void DestroyReader(sPNGReadState& state)
{
    if (state.png != nullptr)
        png_destroy_read_struct(&state.png, &state.info, nullptr);
    state = sPNGReadState{};
}

// Creates the read structures and reads the header from position 0. Images
// beyond the size cap are refused before any pixel memory exists.
bool CreateReader(GSTREAM* stream, sPNGReadState& state)
{
    // Comes before any allocation, so this early return has nothing to free.
    if (!gseek(stream, 0))
        return false;
    state.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PNG_error_fn, PNG_read_warning_fn,
                                         nullptr, PNG_malloc, PNG_free);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    // The target covers the calls below up to the return; after that the caller needs a new one
    // before it decodes. state belongs to the caller and is not a local copy, so its pointers are
    // still valid after a jump.
    if (state.info == nullptr || setjmp(png_jmpbuf(state.png)))
    {
        DestroyReader(state);
        return false;
    }
    // Makes png_read_info itself raise an error for an image that is too wide or too high.
    // IsImageSizeAllowed then judges width and height together.
    png_set_user_limits(state.png, kMaxImageSide, kMaxImageSide);
    png_set_read_fn(state.png, stream, PNG_read_data);
    png_read_info(state.png, state.info);
    if (!IsImageSizeAllowed(png_get_image_width(state.png, state.info),
                            png_get_image_height(state.png, state.info)))
    {
        DestroyReader(state);
        return false;
    }
    return true;
}

bool FillPalette(const sPNGReadState& state, GINFO* info, int colorType, int fileBits)
{
    // For palette files the colours come from the file; for grey ones a ramp is built, so both can
    // be handed out as 8-bit indices.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(state.png, state.info, &palette, &count) == 0 || count <= 0)
            return false;
        info->paletteCount = count > 256 ? 256 : count;
        for (int i = 0; i < info->paletteCount; ++i)
            info->palette[i] = GPaletteEntry(palette[i].red, palette[i].green, palette[i].blue);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        if (png_get_tRNS(state.png, state.info, &alphas, &alphaCount, nullptr) != 0)
        {
            info->alphaBits = 8;
            // PNG allows fewer alpha values than colours. Entries beyond alphaCount keep the alpha
            // that GPaletteEntry gave them.
            for (int i = 0; i < alphaCount && i < info->paletteCount; ++i)
                info->palette[i] = (info->palette[i] & 0x00FFFFFF) | (uint32(alphas[i]) << 24);
        }
        return true;
    }
    // fileBits is 1 to 8 here, so there are 2 to 256 levels and the division below has a divisor
    // of at least 1. PNG_read delivers small samples unscaled, and the ramp does the scaling: at 4
    // bits, sample 5 finds grey 5 * 255 / 15 = 85.
    const int levels = 1 << fileBits;
    info->paletteCount = levels;
    for (int i = 0; i < levels; ++i)
    {
        const uint32 grey = uint32(i * 255 / (levels - 1));
        info->palette[i] = GPaletteEntry(grey, grey, grey);
    }
    return true;
}

// Decodes the image straight into the caller's memory: 8-bit records as
// indices or grey samples, 32-bit ones as bytes B, G, R, A, with libpng doing
// the reordering and adding opaque alpha where the file has none.
bool PNG_read_pictavo(sPNGReadState& state, const GINFO* info, char* pixels, int pitch, sPNGRows& rows)
{
    // Replaces the target CreateReader left behind, which is no longer usable. After a jump
    // nothing is freed here: the reader and the row table are reached through references, and
    // PNG_read releases both.
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_structp png = state.png;
    png_infop pinfo = state.info;
    const uint32 width = png_get_image_width(png, pinfo);
    const uint32 height = png_get_image_height(png, pinfo);
    // The record comes from the caller and must describe this very image, since its memory was
    // sized by it.
    if (int64(width) != info->width || int64(height) != info->height || width == 0 || height == 0)
        return false;
    const bool indexed = info->bitsPerPixel == 8;
    // One byte per sample; grey with alpha arrives as RGBA.
    png_set_strip_16(png);
    // Spreads samples of 1, 2 or 4 bits to one byte each without changing their values, which
    // keeps palette indices intact.
    png_set_packing(png);
    const int colorType = png_get_color_type(png, pinfo);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!indexed)
    {
        png_set_bgr(png);
        // Adds the fourth byte to RGB rows. Files with an alpha channel already have four, and a
        // filler there would be wrong.
        if ((colorType & PNG_COLOR_MASK_ALPHA) == 0)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Must be on before png_read_update_info. png_read_image then makes all the passes of an
    // interlaced file over the same rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, pinfo);
    const uint32 outBytes = indexed ? 1 : 4;
    // Checks the result of all transformations against the record before any pixel is stored. A
    // colour file with an 8-bit record would give at least three bytes per pixel where one is
    // expected, and is refused.
    if (png_get_rowbytes(png, pinfo) != size_t(width) * outBytes || int64(pitch) < int64(width) * outBytes)
        return false;
    rows.rows = static_cast<png_bytep*>(galloc64(uint64(height) * sizeof(png_bytep)));
    if (rows.rows == nullptr)
        return false;
    // Row addresses follow the caller's pitch, so padding between rows is left untouched.
    for (uint32 y = 0; y < height; ++y)
        rows.rows[y] = reinterpret_cast<png_bytep>(pixels) + size_t(y) * size_t(pitch);
    png_read_image(png, rows.rows);
    return true;
}

// How an 8-bit or 32-bit record is stored: the PNG colour type, bit depth and
// bytes per pixel of the rows handed to libpng.
struct sPNGLayout
{
    int colorType;
    int bitDepth;
    int channels;
};

// An empty palette counts as grey, so such a record is written as greyscale.
bool IsGreyPalette(const GINFO* info)
{
    for (int i = 0; i < info->paletteCount && i < 256; ++i)
    {
        const uint32 entry = info->palette[i];
        if (((entry >> 16) & 0xFF) != ((entry >> 8) & 0xFF) || ((entry >> 8) & 0xFF) != (entry & 0xFF))
            return false;
    }
    return true;
}

sPNGLayout PNGWriteLayout(const GINFO* info)
{
    if (info->bitsPerPixel == 32)
        return info->alphaBits != 0 ? sPNGLayout{PNG_COLOR_TYPE_RGB_ALPHA, 8, 4}
                                    : sPNGLayout{PNG_COLOR_TYPE_RGB, 8, 3};
    const int bits = info->fileBitsPerPixel;
    // PNG knows the depths 1, 2, 4 and 8, so 3 bits are rounded up to 4, and 5 or more to 8.
    const int depth = bits == 1 ? 1 : bits == 2 ? 2 : bits < 5 ? 4 : 8;
    if (!IsGreyPalette(info))
        return {PNG_COLOR_TYPE_PALETTE, depth, 1};
    // PNG allows grey with alpha at 8 or 16 bits only, so the smaller depths are given up here.
    if (info->alphaBits != 0)
        return {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2};
    return {PNG_COLOR_TYPE_GRAY, depth, 1};
}

// Builds the rows libpng is given: samples of one byte each, which packing
// reduces to depths below 8.
void BuildRows(const GINFO* info, const char* pixels, int pitch, const sPNGLayout& layout, sPNGRows& rows)
{
    const size_t width = size_t(info->width);
    const size_t rowBytes = width * size_t(layout.channels);
    const int fileDepth = layout.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 8 : layout.bitDepth;
    // The largest sample at this depth: 15 for 4 bits, 255 for 8.
    const int greyMax = (1 << fileDepth) - 1;
    const int greyHalf = fileDepth == 1 ? 0 : 1 << (fileDepth - 1);
    for (size_t y = 0; y < size_t(info->height); ++y)
    {
        const auto* from = reinterpret_cast<const uint8*>(pixels) + y * size_t(pitch);
        png_bytep to = rows.pixels + y * rowBytes;
        rows.rows[y] = to;
        for (size_t x = 0; x < width; ++x)
        {
            if (info->bitsPerPixel == 32)
            {
                const uint8* p = from + 4 * x;
                to[0] = p[2];
                to[1] = p[1];
                to[2] = p[0];
                if (layout.channels == 4)
                    to[3] = p[3];
            }
            else if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
                to[0] = from[x];
            else
            {
                // Stretches a sample to 0 to 255 with rounding. At 8 bits it stays the same: (200
                // * 255 + 128) / 255 = 200. At 4 bits, 5 becomes (1275 + 8) / 15 = 85, or 0x55;
                // packing keeps the low four bits, which are 5 again.
                to[0] = uint8((from[x] * 255 + greyHalf) / greyMax);
                // The second channel takes its alpha from the top byte of the palette entry.
                if (layout.channels == 2)
                    to[1] = uint8(info->palette[from[x]] >> 24);
            }
            to += layout.channels;
        }
    }
}

// Has to run before png_write_info, which writes these chunks out. It runs under the jump target
// of PNG_write_pictavo, since libpng may reject a value.
void SetWriteHeader(png_structp png, png_infop pinfo, const GINFO* info, const sPNGLayout& layout)
{
    png_set_IHDR(png, pinfo, uint32(info->width), uint32(info->height), layout.bitDepth, layout.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
    {
        png_color palette[256];
        png_byte alphas[256];
        const int count = info->paletteCount > 256 ? 256 : info->paletteCount;
        for (int i = 0; i < count; ++i)
        {
            const uint32 entry = info->palette[i];
            palette[i] = png_color{png_byte(entry >> 16), png_byte(entry >> 8), png_byte(entry)};
            alphas[i] = png_byte(entry >> 24);
        }
        // The local arrays can go when the block ends, because libpng copies both palette and
        // alphas.
        png_set_PLTE(png, pinfo, palette, count);
        if (info->alphaBits > 0)
            png_set_tRNS(png, pinfo, alphas, count, nullptr);
    }
    // NaN fails the second comparison, so it leaves out the pHYs chunk just as zero, negative and
    // very large values do.
    if (info->resolution != 0 && info->resolution > 0 && info->resolution < 1e8f)
    {
        const auto perMetre = uint32(double(info->resolution) / kInchesPerMetre);
        png_set_pHYs(png, pinfo, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
}

bool PNG_write_pictavo(GSTREAM* stream, const GINFO* info, const sPNGLayout& layout, sPNGRows& rows)
{
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PNG_error_fn,
                                                PNG_write_warning_fn, nullptr, PNG_malloc, PNG_free);
    if (png == nullptr)
        return false;
    png_infop pinfo = png_create_info_struct(png);
    // png and pinfo get their values before setjmp and are not changed until the final destroy, so
    // they are still valid after a jump. Once this target is set, every libpng error below ends
    // here.
    if (pinfo == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &pinfo);
        return false;
    }
    png_set_write_fn(png, stream, PNG_write_data, PNG_flush_data);
    SetWriteHeader(png, pinfo, info, layout);
    png_write_info(png, pinfo);
    // Tells libpng that the rows hold one byte per sample. It must come after png_write_info and
    // before the first row.
    if (layout.bitDepth < 8)
        png_set_packing(png);
    png_write_image(png, rows.rows);
    // Writes the closing chunk; a file without it is incomplete.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &pinfo);
    return true;
}

bool IsWritableRecord(const GINFO* info, int pitch)
{
    if (info->bitsPerPixel != 8 && info->bitsPerPixel != 32)
        return false;
    // The sign tests come before the casts, as a negative side would otherwise turn into a huge
    // unsigned one.
    if (info->width <= 0 || info->height <= 0 ||
        !IsImageSizeAllowed(uint32(info->width), uint32(info->height)))
        return false;
    return int64(pitch) >= int64(info->width) * (info->bitsPerPixel / 8);
}
} // namespace

GABOUT* PNG_about()
{
    return GNewAbout({kPNGCode,
                      0x0000A3D7,
                      0,
                      100,
                      kPNGCode,
                      0,
                      {".png"},
                      "1.10",
                      "PNG",
                      "PNG",
                      "Portable Network Graphics",
                      0});
}

// Scores 100 for the full eight-byte signature and 50 when only the first four bytes match, as
// happens when a text-mode transfer has changed the line ends behind them. Fewer than eight bytes
// score 0.
int PNG_is(GSTREAM* stream)
{
    png_byte signature[8];
    if (!gseek(stream, 0) || gread(stream, signature, 8) != 8)
        return 0;
    if (png_sig_cmp(signature, 0, 8) == 0)
        return 100;
    return png_sig_cmp(signature, 0, 4) == 0 ? 50 : 0;
}

int PNG_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    *instance = nullptr;
    auto* state = static_cast<sPNGReadState*>(galloc(sizeof(sPNGReadState)));
    GINSTANCE* opened = GNewInstance(kPNGCode, stream, 1);
    // The order of the tests matters: CreateReader dereferences state, so the null checks must
    // come first. On failure it has already destroyed its libpng structs, which leaves just the
    // two records to free.
    if (state == nullptr || opened == nullptr || !CreateReader(stream, *state))
    {
        gfree(state);
        gfree(opened);
        return 0;
    }
    opened->state = state;
    *instance = opened;
    return 1;
}

GINFO* PNG_info(GINSTANCE* instance, int frame)
{
    if (instance == nullptr || instance->state == nullptr || frame != 0)
        return nullptr;
    const auto& state = *static_cast<sPNGReadState*>(instance->state);
    const int colorType = png_get_color_type(state.png, state.info);
    const int depth = png_get_bit_depth(state.png, state.info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    // 32 stands for both RGBA and grey with alpha, since PNG_read turns the latter into RGBA. Grey
    // of 16 bits is reported as 8 because its low byte is stripped.
    int fileBits = 32;
    if (colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY)
        fileBits = depth > 8 ? 8 : depth;
    else if (colorType == PNG_COLOR_TYPE_RGB)
        fileBits = 24;
    // In a palette file depth is the size of an index, while the colours themselves have 8 bits
    // per channel.
    const int channelBits = colorType == PNG_COLOR_TYPE_PALETTE ? 8 : depth;

    GINFO* info = GNewInfo(kPNGCode, frame);
    if (info == nullptr)
        return nullptr;
    info->width = int32(png_get_image_width(state.png, state.info));
    info->height = int32(png_get_image_height(state.png, state.info));
    info->quality = 100;
    info->alphaBits = hasAlpha ? channelBits : 0;
    info->redBits = info->greenBits = info->blueBits = channelBits;
    info->bitsPerPixel = fileBits <= 8 ? 8 : 32;
    info->fileBitsPerPixel = fileBits;
    info->resolution = float(png_get_x_pixels_per_meter(state.png, state.info) * kInchesPerMetre);
    // Runs after alphaBits is set above, because FillPalette raises it to 8 when the file has a
    // tRNS chunk.
    if (info->bitsPerPixel == 8 && !FillPalette(state, info, colorType, fileBits))
    {
        gfree(info);
        return nullptr;
    }
    return info;
}

int PNG_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    sPNGReadState state;
    if (!CreateReader(instance->stream, state))
        return 0;
    sPNGRows rows;
    // The result is held in a variable so that reader and row table are released on success and
    // failure alike.
    const bool read = PNG_read_pictavo(state, info, pixels, pitch, rows);
    DestroyReader(state);
    FreeRows(rows);
    return read ? 1 : 0;
}

int PNG_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    // Destroys the reader PNG_open kept. Its libpng structs must go before the record that points
    // to them.
    auto* state = static_cast<sPNGReadState*>(instance->state);
    if (state != nullptr)
        DestroyReader(*state);
    gfree(state);
    gfree(instance);
    return 1;
}

int PNG_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(0, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

int PNG_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    // Only the first frame is written; the count moves even when it fails.
    if (instance->codecWord++ != 0 || !IsWritableRecord(info, pitch))
        return 0;
    const sPNGLayout layout = PNGWriteLayout(info);
    sPNGRows rows;
    rows.rows = static_cast<png_bytep*>(galloc64(uint64(info->height) * sizeof(png_bytep)));
    // Sized in 64 bits, as the product can exceed 32. Both allocations are made before either is
    // checked, and FreeRows releases whichever succeeded.
    rows.pixels =
        static_cast<png_bytep>(galloc64(uint64(info->height) * uint64(info->width) * layout.channels));
    bool written = false;
    if (rows.rows != nullptr && rows.pixels != nullptr)
    {
        BuildRows(info, pixels, pitch, layout, rows);
        written = PNG_write_pictavo(instance->stream, info, layout, rows);
    }
    FreeRows(rows);
    return written ? 1 : 0;
}

// No reader exists on the writing side and PNG_write has already finished the file, so the
// instance is all there is to free.
int PNG_wclose(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    gfree(instance);
    return 1;
}

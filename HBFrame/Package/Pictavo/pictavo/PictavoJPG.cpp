// JPEG over libjpeg. Every function that sets a long-jump target holds plain
// data only; libjpeg's own pools hold the row buffers, so destroying the
// (de)compressor frees everything.
#include "HBFrame/Jaxell/Types/HBImageLimits.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoAbout.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoCodec.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
// Recognises, describes, decodes and encodes JPEG images held in a GSTREAM. Each description, read
// or write builds its own libjpeg struct on the stack, moves the data in blocks of up to 4096
// bytes and destroys the struct again, so no codec state stays in the instance between calls.
// JPG_info and JPG_read both start from position 0 and can be repeated. The caller sizes its pixel
// memory by the record from JPG_info, and JPG_read checks that record against the file again
// before it stores a row. A private marker links writer and reader for images with alpha.
constexpr uint32 kJPGCode = 0x4A504547;
// The private marker of files whose four components are alpha, red, green
// and blue.
constexpr char kAlphaMarker[] = "PICTAVOARGB";
// sizeof counts the closing zero, which is not stored in the file: 12 - 1 = 11 bytes are written
// and compared.
constexpr unsigned kAlphaMarkerLength = sizeof kAlphaMarker - 1;
// The writer, the header reader and the marker search must agree on this code. Its byte, 0xE0 + 13
// = 0xED, is also one that JPG_is accepts.
constexpr int kAlphaMarkerCode = JPEG_APP0 + 13;
constexpr size_t kStreamBufferSize = 4096;
// Enough for a progressive image at the size cap, with room to spare.
constexpr long kMaxDecoderMemory = 1L << 30;

struct sJPGError
{
    // Must stay the first member: libjpeg hands back a pointer to this part, and JPG_error_exit
    // casts it to the whole struct to reach the jump buffer.
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg requires that this handler does not return. The jump lands in ReadInfo, ReadPixels or
// WritePixels, whichever is running, and makes setjmp there return 1.
void JPG_error_exit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<sJPGError*>(cinfo->err)->jump, 1);
}

// The standard handler prints to stderr. With this one, warnings about damaged data that libjpeg
// can get over go unseen, and the decode still counts as a success.
void JPG_silent_message(j_common_ptr) {}

struct sJPGSource
{
    // Must stay the first member, since the callbacks cast cinfo->src back to sJPGSource.
    jpeg_source_mgr pub;
    GSTREAM* stream;
    JOCTET buffer[kStreamBufferSize];
};

void InitSource(j_decompress_ptr) {}

// A stream that ends before the image does is an error: a truncated file
// fails instead of decoding into grey.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<sJPGSource*>(cinfo->src);
    const int count = gread(source->stream, source->buffer, int(kStreamBufferSize));
    // A short block is fine: if 300 bytes are left, count is 300 and libjpeg gets just those. As
    // the function either delivers data or jumps, libjpeg never sees a suspended source.
    if (count <= 0)
        ERREXIT(cinfo, JERR_INPUT_EOF);
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = size_t(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    // Skips across block borders. With count 5000 and 1000 bytes buffered, 4000 remain after the
    // first block; the refill brings up to 4096, of which 4000 are passed over and 96 stay. If the
    // stream ends first, FillInputBuffer jumps out, so the loop cannot spin.
    while (count > long(source->bytes_in_buffer))
    {
        count -= long(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    if (count > 0)
    {
        source->next_input_byte += count;
        source->bytes_in_buffer -= size_t(count);
    }
}

void TermSource(j_decompress_ptr) {}

void GStreamSource(j_decompress_ptr cinfo, GSTREAM* stream)
{
    // The permanent pool keeps the source alive until jpeg_destroy_decompress, so nobody frees it
    // by hand. The pool exists only after jpeg_create_decompress, and a failed allocation jumps
    // instead of returning null.
    auto* source = static_cast<sJPGSource*>((*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo),
                                                                       JPOOL_PERMANENT, sizeof(sJPGSource)));
    source->pub.init_source = InitSource;
    source->pub.fill_input_buffer = FillInputBuffer;
    source->pub.skip_input_data = SkipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = TermSource;
    // An empty buffer makes libjpeg call FillInputBuffer for the very first byte, which is why
    // InitSource has nothing to do.
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
    source->stream = stream;
    cinfo->src = &source->pub;
}

struct sJPGDestination
{
    // Must stay the first member, since the callbacks cast cinfo->dest back to sJPGDestination.
    jpeg_destination_mgr pub;
    GSTREAM* stream;
    JOCTET buffer[kStreamBufferSize];
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<sJPGDestination*>(cinfo->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = kStreamBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<sJPGDestination*>(cinfo->dest);
    // libjpeg calls this when the buffer is full and expects all 4096 bytes to go out;
    // free_in_buffer is not reliable at this point and must not be used for the count.
    if (gwrite(destination->stream, destination->buffer, int(kStreamBufferSize)) != int(kStreamBufferSize))
        ERREXIT(cinfo, JERR_FILE_WRITE);
    // Rewinds the buffer so that the next byte goes to its start.
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<sJPGDestination*>(cinfo->dest);
    // Writes what the last block holds: with 3096 bytes free, 4096 - 3096 = 1000 bytes go out.
    // jpeg_finish_compress calls this, but jpeg_destroy_compress does not, so a failed encode
    // leaves its last partial block unwritten.
    const int count = int(kStreamBufferSize - destination->pub.free_in_buffer);
    if (count > 0 && gwrite(destination->stream, destination->buffer, count) != count)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

void GStreamDestination(j_compress_ptr cinfo, GSTREAM* stream)
{
    auto* destination = static_cast<sJPGDestination*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(sJPGDestination)));
    destination->pub.init_destination = InitDestination;
    destination->pub.empty_output_buffer = EmptyOutputBuffer;
    destination->pub.term_destination = TermDestination;
    destination->stream = stream;
    cinfo->dest = &destination->pub;
}

// Whether the header carried the alpha marker. libjpeg keeps the marker's
// first bytes for us, so no process-wide flag is needed.
bool HasAlphaMarker(j_decompress_ptr cinfo)
{
    // The list is filled by jpeg_read_header, and only for marker codes requested beforehand with
    // jpeg_save_markers. The length test comes before memcmp so that a shorter marker is not read
    // past its end.
    for (jpeg_saved_marker_ptr marker = cinfo->marker_list; marker != nullptr; marker = marker->next)
        if (marker->marker == kAlphaMarkerCode && marker->data_length >= kAlphaMarkerLength &&
            std::memcmp(marker->data, kAlphaMarker, kAlphaMarkerLength) == 0)
            return true;
    return false;
}

// Creates the decompressor and reads the header from position 0; false
// (after a jump) on a libjpeg error or an image beyond the size cap.
void StartDecompressor(j_decompress_ptr cinfo, GSTREAM* stream)
{
    // The caller must already have created the struct and set the jump target, because every
    // failure in here leaves by ERREXIT. The error codes only trigger the jump; their text is not
    // shown.
    GStreamSource(cinfo, stream);
    // Has to come before jpeg_read_header, which otherwise drops the marker. Eleven bytes are
    // enough for the comparison.
    jpeg_save_markers(cinfo, kAlphaMarkerCode, kAlphaMarkerLength);
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    if (!gseek(stream, 0))
        ERREXIT(cinfo, JERR_INPUT_EMPTY);
    jpeg_read_header(cinfo, TRUE);
    if (!IsImageSizeAllowed(cinfo->image_width, cinfo->image_height))
        ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, cinfo->image_width);
}

// Needs the output size, so jpeg_calc_output_dimensions or jpeg_start_decompress must have run.
void FillInfo(j_decompress_ptr cinfo, GINFO* info)
{
    info->width = int32(cinfo->output_width);
    info->height = int32(cinfo->output_height);
    info->variant = HasAlphaMarker(cinfo) ? 1 : 0;
    // Compression and quality are fixed values, not read from the file. A record passed on
    // unchanged to JPG_write is therefore encoded at quality 70.
    info->compression = 1;
    info->quality = 70;
    info->redBits = info->greenBits = info->blueBits = 8;
    // With density unit 0 the two densities give just an aspect ratio, so the resolution is
    // recorded as 0.
    info->resolution = cinfo->density_unit != 0 ? float(cinfo->X_density) : 0.0f;
    if (cinfo->num_components == 1)
    {
        info->bitsPerPixel = info->fileBitsPerPixel = 8;
        info->paletteCount = 256;
        // An even grey ramp makes each decoded sample its own palette index: sample 200 finds
        // entry (200, 200, 200).
        for (uint32 i = 0; i < 256; ++i)
            info->palette[i] = GPaletteEntry(i, i, i);
    }
    else
    {
        info->bitsPerPixel = 32;
        info->fileBitsPerPixel = 24;
    }
}

bool ReadInfo(GSTREAM* stream, GINFO* info)
{
    jpeg_decompress_struct cinfo;
    sJPGError error;
    // The error manager must be in place before jpeg_create_decompress, which can itself report an
    // error.
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = JPG_error_exit;
    error.pub.output_message = JPG_silent_message;
    if (setjmp(error.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    StartDecompressor(&cinfo, stream);
    // Works out the output size from the header alone, so no pixel is decoded. FillInfo comes
    // after the last call that can fail, which leaves the record untouched on an error.
    jpeg_calc_output_dimensions(&cinfo);
    FillInfo(&cinfo, info);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Turns one decoded row into the caller's row.
void StoreRow(const JSAMPLE* from, uint8* to, uint32 width, int components, bool alphaMarker)
{
    if (components == 1)
    {
        std::memcpy(to, from, width);
        return;
    }
    for (uint32 x = 0; x < width; ++x, from += components, to += 4)
    {
        if (alphaMarker)
        {
            // The file holds A, R, G, B, and the caller's row wants B, G, R, A, so the four bytes
            // are reversed.
            to[0] = from[3];
            to[1] = from[2];
            to[2] = from[1];
            to[3] = from[0];
        }
        else if (components == 4)
        {
            // Ink and black are added and taken from 255, stopping at 0. Cyan 100 with black 50
            // gives red 255 - 150 = 105; cyan 200 with black 100 adds up to 300 and gives 0.
            const int k = from[3];
            to[0] = uint8(from[2] + k >= 255 ? 0 : 255 - (from[2] + k));
            to[1] = uint8(from[1] + k >= 255 ? 0 : 255 - (from[1] + k));
            to[2] = uint8(from[0] + k >= 255 ? 0 : 255 - (from[0] + k));
            to[3] = 255;
        }
        else
        {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = 255;
        }
    }
}

// True when the decoder's output fits the record the caller sized its memory
// for.
bool OutputMatches(j_decompress_ptr cinfo, const GINFO* info, int pitch, bool alphaMarker)
{
    // The record comes from the caller and may not belong to this stream. The sizes must be equal,
    // not just small enough, and are compared in 64 bits so that no unsigned value wraps.
    if (int64(cinfo->output_width) != info->width || int64(cinfo->output_height) != info->height)
        return false;
    const int components = cinfo->output_components;
    if (info->bitsPerPixel == 8)
        return components == 1 && !alphaMarker && int64(pitch) >= info->width;
    // Marked files need four components, as StoreRow reads from[3] as blue. The pitch must hold
    // four bytes per pixel: at least 400 for a width of 100.
    return info->bitsPerPixel == 32 && (components == 3 || components == 4) &&
           (!alphaMarker || components == 4) && int64(pitch) >= int64(info->width) * 4;
}

bool ReadPixels(GSTREAM* stream, const GINFO* info, char* pixels, int pitch)
{
    jpeg_decompress_struct cinfo;
    sJPGError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = JPG_error_exit;
    error.pub.output_message = JPG_silent_message;
    if (setjmp(error.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    StartDecompressor(&cinfo, stream);
    const bool alphaMarker = HasAlphaMarker(&cinfo);
    // Colour images decode straight into the caller's rows as B, G, R and
    // opaque alpha; the others go through one row of components.
    const bool direct = !alphaMarker && info->bitsPerPixel == 32 && cinfo.num_components == 3 &&
                        (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB);
    // The choice has to fall between jpeg_read_header, which sets a default output space, and
    // jpeg_start_decompress, which acts on it. Grey and CMYK files keep the default.
    if (direct)
        cinfo.out_color_space = JCS_EXT_BGRA;
    else if (cinfo.jpeg_color_space == JCS_YCbCr)
        cinfo.out_color_space = JCS_RGB;
    else if (cinfo.jpeg_color_space == JCS_YCCK)
        cinfo.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&cinfo);
    // Must pass before the first row, since direct decoding writes to the caller's memory with no
    // further check.
    if (!OutputMatches(&cinfo, info, pitch, alphaMarker))
        ERREXIT(&cinfo, JERR_EMPTY_IMAGE);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        // Both factors are widened first: row 30000 at pitch 80000 is byte 2400000000, beyond a
        // 32-bit int. The address is taken before jpeg_read_scanlines, which moves output_scanline
        // on.
        auto* to = reinterpret_cast<uint8*>(pixels) + size_t(cinfo.output_scanline) * size_t(pitch);
        JSAMPROW target = direct ? to : row[0];
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (!direct)
            StoreRow(row[0], to, cinfo.output_width, cinfo.output_components, alphaMarker);
    }
    // Reads on to the end marker, so a stream that stops before it still fails here, after the
    // rows have been stored.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct sJPGLayout
{
    int components;
    J_COLOR_SPACE space;
    bool alphaMarker;
};

// Bit 0 of variant decides first, whatever the pixel size. JCS_UNKNOWN makes libjpeg store the
// four components without colour conversion, so alpha survives as an ordinary component. An 8-bit
// record becomes greyscale if its palette holds only greys, which an empty palette also satisfies;
// with a coloured palette it is expanded to RGB.
sJPGLayout JPGWriteLayout(const GINFO* info)
{
    if ((info->variant & 1) != 0)
        return {4, JCS_UNKNOWN, true};
    if (info->bitsPerPixel == 8)
    {
        bool grey = true;
        for (int i = 0; i < info->paletteCount && i < 256 && grey; ++i)
        {
            const uint32 entry = info->palette[i];
            grey = ((entry >> 16) & 0xFF) == ((entry >> 8) & 0xFF) && ((entry >> 8) & 0xFF) == (entry & 0xFF);
        }
        if (grey)
            return {1, JCS_GRAYSCALE, false};
    }
    return {3, JCS_RGB, false};
}

// Converts one source row to libjpeg's component order: A, R, G, B; the green
// byte alone for greyscale; or R, G, B.
void JPGwriteline(const uint8* pixels, JSAMPLE* row, uint32 width, int components, const GINFO* info)
{
    for (uint32 x = 0; x < width; ++x, row += components)
    {
        // Both record kinds become one word 0xAARRGGBB. The bytes 10 20 30 FF (hex) give
        // 0xFF302010, so r is 30, g is 20 and b is 10. For greyscale, going through the palette
        // stores the entry's brightness and not its index.
        const uint32 word = info->bitsPerPixel == 8
                                ? info->palette[pixels[x]]
                                : uint32(pixels[4 * x]) | uint32(pixels[4 * x + 1]) << 8 |
                                      uint32(pixels[4 * x + 2]) << 16 | uint32(pixels[4 * x + 3]) << 24;
        const JSAMPLE a = JSAMPLE(word >> 24), r = JSAMPLE(word >> 16), g = JSAMPLE(word >> 8),
                      b = JSAMPLE(word);
        if (components == 4)
        {
            row[0] = a;
            row[1] = r;
            row[2] = g;
            row[3] = b;
        }
        else if (components == 1)
            row[0] = g;
        else
        {
            row[0] = r;
            row[1] = g;
            row[2] = b;
        }
    }
}

UINT16 Density(float resolution)
{
    // Written as a negation so that NaN also ends up as 1, along with zero, negative values and
    // fractions below 1. Larger values lose their fraction, 72.9 becoming 72, and stop at the
    // 16-bit limit of the field.
    if (!(resolution >= 1.0f))
        return 1;
    return resolution >= 65535.0f ? 65535 : UINT16(resolution);
}

bool WritePixels(GSTREAM* stream, const GINFO* info, const char* pixels, int pitch)
{
    jpeg_compress_struct cinfo;
    sJPGError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = JPG_error_exit;
    if (setjmp(error.jump))
    {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    GStreamDestination(&cinfo, stream);
    const sJPGLayout layout = JPGWriteLayout(info);
    cinfo.image_width = JDIMENSION(info->width);
    cinfo.image_height = JDIMENSION(info->height);
    cinfo.input_components = layout.components;
    cinfo.in_color_space = layout.space;
    // Picks the file's colour space from in_color_space, so that must be set before. It also
    // resets density and quality, so those must be set after.
    jpeg_set_defaults(&cinfo);
    cinfo.density_unit = info->resolution != 0 ? 1 : 0;
    cinfo.X_density = cinfo.Y_density = info->resolution != 0 ? Density(info->resolution) : 1;
    // Compression 0 overrides the record's quality with 100; other records have theirs clamped to
    // 0 to 100.
    const int quality = info->compression != 0 ? info->quality : 100;
    jpeg_set_quality(&cinfo, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg takes extra markers only after jpeg_start_compress and before the first row.
    if (layout.alphaMarker)
        jpeg_write_marker(&cinfo, kAlphaMarkerCode, reinterpret_cast<const JOCTET*>(kAlphaMarker),
                          kAlphaMarkerLength);
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.image_width * JDIMENSION(layout.components), 1);
    for (JDIMENSION y = 0; y < cinfo.image_height; ++y)
    {
        JPGwriteline(reinterpret_cast<const uint8*>(pixels) + size_t(y) * size_t(pitch), row[0],
                     cinfo.image_width, layout.components, info);
        jpeg_write_scanlines(&cinfo, row, 1);
    }
    // Finishes the entropy data and flushes the last block through TermDestination; without it the
    // file is cut short.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}
} // namespace

GABOUT* JPG_about()
{
    return GNewAbout({kJPGCode,
                      0x0000B3D7,
                      0,
                      80,
                      kJPGCode,
                      0,
                      {".jpg", ".jpeg", ".jfif"},
                      "1.12",
                      "JPG",
                      "JPeg",
                      "JPeg",
                      0});
}

// Scores 100 or 0 from the first four bytes. 0xED has to be in the list: with JCS_UNKNOWN libjpeg
// writes no JFIF header, so a file from this codec with alpha starts FF D8 FF ED.
int JPG_is(GSTREAM* stream)
{
    uint8 start[4];
    if (!gseek(stream, 0) || gread(stream, start, 4) != 4)
        return 0;
    const bool knownMarker = start[3] == 0xE0 || start[3] == 0xE1 || start[3] == 0xED;
    return start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF && knownMarker ? 100 : 0;
}

// Does not look at the stream's contents, so a damaged file is first noticed by JPG_info or
// JPG_read.
int JPG_open(GINSTANCE** instance, GSTREAM* stream, const char*, bool)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(kJPGCode, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

GINFO* JPG_info(GINSTANCE* instance, int frame)
{
    if (instance == nullptr || frame != 0)
        return nullptr;
    GINFO* info = GNewInfo(kJPGCode, frame);
    if (info != nullptr && !ReadInfo(instance->stream, info))
    {
        gfree(info);
        return nullptr;
    }
    return info;
}

// A return of 0 can leave some rows already filled, as an error may strike midway through the
// image.
int JPG_read(GINSTANCE* instance, GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    return ReadPixels(instance->stream, info, pixels, pitch) ? 1 : 0;
}

int JPG_close(GINSTANCE* instance)
{
    if (instance == nullptr)
        return 0;
    gfree(instance);
    return 1;
}

int JPG_wopen(GINSTANCE** instance, GSTREAM* stream, const char*, int)
{
    if (instance == nullptr)
        return 0;
    *instance = GNewInstance(0, stream, 1);
    return *instance != nullptr ? 1 : 0;
}

int JPG_write(GINSTANCE* instance, const GINFO* info, char* pixels, int pitch)
{
    if (instance == nullptr || info == nullptr || pixels == nullptr)
        return 0;
    if (info->bitsPerPixel != 8 && info->bitsPerPixel != 32)
        return 0;
    // The sign tests must come before the casts, which would turn a width of -1 into 4294967295.
    if (info->width <= 0 || info->height <= 0 ||
        !IsImageSizeAllowed(uint32(info->width), uint32(info->height)))
        return 0;
    if (int64(pitch) < int64(info->width) * (info->bitsPerPixel / 8))
        return 0;
    return WritePixels(instance->stream, info, pixels, pitch) ? 1 : 0;
}

// Nothing is left to flush here, because JPG_write finishes its file before it returns.
int JPG_wclose(GINSTANCE* instance)
{
    return JPG_close(instance);
}

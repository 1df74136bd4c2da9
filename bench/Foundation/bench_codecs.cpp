/*
 * Compares image loading through the Pictavo factory with bare libpng and libjpeg, and the REF
 * codec with zlib. The inputs all come from one generated texture: EncodePNG and EncodeJPEG turn
 * it into file bytes for the image benchmarks, and ImageData hands its raw words to the
 * compression ones. The factory benchmarks read those bytes from a temporary file, while the
 * library ones decode them from memory. Inputs are prepared before the timed loops, so encoding
 * them is not counted in the load and decode times.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"

#include "bench/QMBenchmark.h"
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_codecs
{
// Image loads through the factory against the bare libraries on the same
// bytes, and the codec library's ref-pack against zlib on image data.
namespace
{
constexpr uint32 kSide = 1024;

// A texture-like image: smooth gradients with a little noise, 0xAARRGGBB.
const std::vector<uint32>& Texture()
{
    static const std::vector<uint32> words = []
    {
        std::vector<uint32> out(kSide * kSide);
        // The fixed seed gives the same noise, and so the same image, on every run.
        std::mt19937 random(7);
        for (uint32 y = 0; y < kSide; ++y)
            for (uint32 x = 0; x < kSide; ++x)
            {
                const uint32 noise = random() % 8;
                // Alpha grows from 0xC0 with x, red follows x, green follows y and blue their sum.
                // At x = 512, y = 256 with noise 3 the parts are 0xD0, 0x83, 0x43 and 0x60, so the
                // word is 0xD0834360.
                out[y * kSide + x] = (0xC0u + (x >> 5)) << 24 | ((x >> 2) + noise) << 16 |
                                     ((y >> 2) + noise) << 8 | ((x + y) >> 3);
            }
        return out;
    }();
    return words;
}

std::vector<uint8> EncodePNG()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = kSide;
    // On a little-endian machine a 0xAARRGGBB word lies in memory as blue, green, red, alpha, so
    // the words can be passed as they are.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // This first pass stores nothing and only yields the size to allocate. The second writes the
    // data and sets size to the bytes used. A row stride of 0 means tightly packed rows.
    png_image_write_get_memory_size(image, size, 0, Texture().data(), 0, nullptr);
    std::vector<uint8> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, Texture().data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

std::vector<uint8> EncodeJPEG()
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Starting from a null pointer and size 0 makes libjpeg allocate and grow the buffer itself.
    // Both variables are final only after jpeg_finish_compress, and the buffer is then ours to
    // free.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = cinfo.image_height = kSide;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8> row(kSide * 3);
    for (uint32 y = 0; y < kSide; ++y)
    {
        for (uint32 x = 0; x < kSide; ++x)
        {
            const uint32 w = Texture()[y * kSide + x];
            // JPEG carries no alpha, so the top byte is dropped: 0xD0834360 gives 0x83, 0x43,
            // 0x60.
            row[3 * x] = uint8(w >> 16), row[3 * x + 1] = uint8(w >> 8), row[3 * x + 2] = uint8(w);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<uint8> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// A temporary file holding the bytes, removed at exit.
std::string TempFile(const std::vector<uint8>& bytes, const char* extension)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qm_bench_XXXXXX";
    close(mkstemp(path.data()));
    unlink(path.c_str());
    // mkstemp needs the X's at the end of its template, so the extension is joined on afterwards,
    // once the placeholder file without it is gone.
    path += extension;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

void LoadThroughFactory(benchmark::State& state, const std::vector<uint8>& bytes, const char* extension)
{
    const std::string path = TempFile(bytes, extension);
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory());
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer());
    for (auto _ : state)
    {
        // A new file object in each pass puts opening and reading the file into the time, while
        // the factory and the buffer are reused.
        cJXAutoRefCount<cJXFile> file(new cJXFile(path.c_str()));
        file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1);
        if (!factory->LoadFromFile(file, 50, buffer, cHBBufferColorType::kColorType8888))
            state.SkipWithError("load failed");
    }
    // TempFile leaves its file on disk, so it has to be removed here after the last pass.
    unlink(path.c_str());
}

void BM_FactoryPNG(benchmark::State& state)
{
    LoadThroughFactory(state, EncodePNG(), ".png");
}

void BM_LibpngAlone(benchmark::State& state)
{
    const std::vector<uint8> bytes = EncodePNG();
    std::vector<uint32> pixels(kSide * kSide);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.format = PNG_FORMAT_BGRA;
        // Beginning the read sets image.format to what the data holds, so BGRA must be asked for
        // again before finishing. The comma expression runs only if the header was read.
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) ||
            (image.format = PNG_FORMAT_BGRA,
             !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)))
            state.SkipWithError(image.message);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_FactoryJPEG(benchmark::State& state)
{
    LoadThroughFactory(state, EncodeJPEG(), ".jpg");
}

void BM_LibjpegAlone(benchmark::State& state)
{
    const std::vector<uint8> bytes = EncodeJPEG();
    std::vector<uint8> pixels(kSide * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr error;
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height)
        {
            // output_scanline counts the rows already decoded and moves on with each read, so it
            // also places the next row: row 2 starts at byte 2 * 1024 * 3 = 6144.
            JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * kSide * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// 4 MiB of image data: the texture's words as stored.
const std::vector<uint8>& ImageData()
{
    static const std::vector<uint8> bytes(reinterpret_cast<const uint8*>(Texture().data()),
                                          reinterpret_cast<const uint8*>(Texture().data()) +
                                              kSide * kSide * 4);
    return bytes;
}

void BM_REFEncode(benchmark::State& state)
{
    // Sized for the worst case, since data that does not compress may come out longer than it went
    // in.
    std::vector<char> out(size_t(REF_maxencodedlength(int(ImageData().size()))));
    int size = 0;
    for (auto _ : state)
        size = REF_encode(out.data(), ImageData().data(), int(ImageData().size()));
    // Encoded size over original size, so a smaller ratio is better; BM_ZlibLevel9 reports the
    // same measure.
    state.counters["ratio"] = double(size) / double(ImageData().size());
}

void BM_REFDecode(benchmark::State& state)
{
    std::vector<char> stream(size_t(REF_maxencodedlength(int(ImageData().size()))));
    // Encoded once outside the loop and cut to the length returned, so that the decoder is given
    // just the stream.
    stream.resize(size_t(REF_encode(stream.data(), ImageData().data(), int(ImageData().size()))));
    std::vector<uint8> out(ImageData().size());
    for (auto _ : state)
        REF_decode(out.data(), int(out.size()), stream.data(), int(stream.size()), nullptr);
}

void BM_ZlibLevel9(benchmark::State& state)
{
    std::vector<uint8> out(compressBound(uLong(ImageData().size())));
    uLongf size = 0;
    for (auto _ : state)
    {
        // compress2 takes the room in the buffer through size and returns the compressed length in
        // it, so it must be reset before every pass.
        size = uLongf(out.size());
        compress2(out.data(), &size, ImageData().data(), uLong(ImageData().size()), 9);
    }
    state.counters["ratio"] = double(size) / double(ImageData().size());
}

void BM_ZlibInflate(benchmark::State& state)
{
    std::vector<uint8> packed(compressBound(uLong(ImageData().size())));
    uLongf packedSize = uLongf(packed.size());
    compress2(packed.data(), &packedSize, ImageData().data(), uLong(ImageData().size()), 9);
    std::vector<uint8> out(ImageData().size());
    for (auto _ : state)
    {
        // Reset in each pass for the same reason as in BM_ZlibLevel9: uncompress overwrites it
        // with the length produced.
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, packed.data(), packedSize);
    }
}
} // namespace

QM_BENCHMARK(BM_FactoryPNG)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LibpngAlone)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_FactoryJPEG)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_REFEncode)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_REFDecode)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_ZlibLevel9)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);
} // namespace bench_codecs

#pragma once
// Arbitrary bytes through one codec of the image codec table: open, frame
// information, pixels; a frame that decodes is encoded again with the same
// codec, and loaded through the image factory into an 8888 buffer (by the
// codec's index and by content) and a dithered 4444 buffer.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Larger frames are valid but only slow the search down; the codecs' own
// size cap is covered by their tests.
constexpr uint64 kLargestFuzzPixels = uint64(1) << 20;

bool DecodeFrame(GINSTANCE* instance, GINFO* info, std::vector<uint8>& pixels, int& pitch)
{
    if (info->width <= 0 || info->height <= 0 || (info->bitsPerPixel != 8 && info->bitsPerPixel != 32))
        return false;
    if (uint64(info->width) * uint64(info->height) > kLargestFuzzPixels)
        return false;
    pitch = info->width * (info->bitsPerPixel / 8);
    // Exactly the room the codec is told of, so a write past it is caught.
    pixels.assign(size_t(pitch) * size_t(info->height), 0);
    return PICTAVO_read(instance, info, reinterpret_cast<char*>(pixels.data()), pitch);
}

void EncodeFrame(int codec, const GINFO& info, std::vector<uint8>& pixels, int pitch)
{
    static cFuzzTempFile output;
    cJXFile file(output.Write(nullptr, 0).c_str());
    FuzzRequire(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateAlways, 1));
    PICTAVO_set(codec);
    GINSTANCE* instance = nullptr;
    if (PICTAVO_wopen(&instance, &file, nullptr, 1) == 0)
        return;
    PICTAVO_write(instance, &info, reinterpret_cast<char*>(pixels.data()), pitch);
    PICTAVO_wclose(instance);
}

// One image factory for the whole run: making one per input would cost more
// than the load.
inline cHBPictavoFactory* PictavoFuzzFactory()
{
    static cHBPictavoFactory* factory = []
    {
        auto* made = new cHBPictavoFactory();
        made->AddRef();
        return made;
    }();
    return factory;
}

// A load by the codec's index must leave a buffer of the frame's size; by
// content another codec may win, so only the load itself is exercised.
void LoadThroughFactory(const std::string& path, uint32 fileType, int colorType, const GINFO& info)
{
    cHBPictavoFactory* factory = PictavoFuzzFactory();
    cJXAutoRefCount<cJXFile> file(new cJXFile(path.c_str()));
    FuzzRequire(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    cIHBBuffer* buffer = nullptr;
    if (factory->CreateFromFile(file, fileType, &buffer, colorType))
    {
        FuzzRequire(fileType == 48 ||
                    (int64(buffer->Width()) == info.width && int64(buffer->Height()) == info.height));
        buffer->Release();
    }
}

int FuzzPictavoCodec(int codec, const uint8_t* data, size_t size)
{
    static cFuzzTempFile input;
    const std::string& path = input.Write(data, size);
    cJXFile file(path.c_str());
    FuzzRequire(file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    PICTAVO_set(codec);
    PICTAVO_is(&file);
    GINSTANCE* instance = nullptr;
    const int frames = PICTAVO_open(&instance, &file, nullptr, true);
    if (frames <= 0)
    {
        // A codec may keep its instance even when it finds no frame.
        PICTAVO_close(instance);
        return 0;
    }
    GINFO* info = PICTAVO_info(instance, 0);
    std::vector<uint8> pixels;
    int pitch = 0;
    const bool decoded = info != nullptr && DecodeFrame(instance, info, pixels, pitch);
    PICTAVO_close(instance);
    if (decoded)
    {
        EncodeFrame(codec, *info, pixels, pitch);
        LoadThroughFactory(path, uint32(codec), cHBBufferColorType::kColorType8888, *info);
        LoadThroughFactory(path, uint32(codec), cHBBufferColorType::kColorType4444, *info);
        LoadThroughFactory(path, 48, cHBBufferColorType::kColorType8888, *info);
    }
    gfree(info);
    return 0;
}
} // namespace

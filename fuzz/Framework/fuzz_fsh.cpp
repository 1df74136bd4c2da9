// Shape files on arbitrary bytes: the common codec run (frame 0 decoded,
// written again, loaded through the factory), then every frame into a buffer
// of exactly its size and the file through the factory with codec 1 into an
// 8-bit buffer too.
#include "fuzz/FuzzEntry.h"
#include "fuzz/PictavoFuzz.h"

namespace fuzz_fsh
{
namespace
{
void ReadEveryFrame(const std::string& path)
{
    cJXFile file(path.c_str());
    FuzzRequire(file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    PICTAVO_set(kPictavoFSH);
    GINSTANCE* instance = nullptr;
    const int frames = PICTAVO_open(&instance, &file, nullptr, true);
    for (int frame = 0; frame < frames && frame < 64; ++frame)
    {
        GINFO* info = PICTAVO_info(instance, frame);
        if (info == nullptr)
            continue;
        std::vector<uint8> pixels;
        int pitch = 0;
        DecodeFrame(instance, info, pixels, pitch);
        gfree(info);
    }
    PICTAVO_close(instance);
}

void LoadInto(const std::string& path, int colorType)
{
    cHBPictavoFactory* factory = PictavoFuzzFactory();
    cJXAutoRefCount<cJXFile> file(new cJXFile(path.c_str()));
    FuzzRequire(file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1));
    cIHBBuffer* buffer = nullptr;
    if (factory->CreateFromFile(file, kPictavoFSH, &buffer, colorType))
        buffer->Release();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzPictavoCodec(kPictavoFSH, data, size);
    static cFuzzTempFile input;
    const std::string& path = input.Write(data, size);
    ReadEveryFrame(path);
    LoadInto(path, cHBBufferColorType::kColorType8Bit);
    return 0;
}
} // namespace fuzz_fsh

QM_FUZZ_ENTRY(fsh)

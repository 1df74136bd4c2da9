/*
 * Gives codecs a real temporary file to work on and wraps a whole decode or encode in one call.
 * DecodeWith writes the bytes out, opens them as a stream and takes frame 0 through open, info and
 * read; EncodeWith goes the other way and reads the finished file back. Both leave their codec
 * selected when they return.
 */
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

cPictavoTestStream::cPictavoTestStream()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkstemp overwrites the six X characters in
    // place and creates the file; only the name is kept, so the descriptor is closed at once.
    mPath = std::string(folder && *folder ? folder : "/tmp") + "/qm_pictavo_XXXXXX";
    const int fd = mkstemp(mPath.data());
    if (fd >= 0)
        close(fd);
}

cPictavoTestStream::~cPictavoTestStream()
{
    // Members are destroyed after the destructor body, so without this reset the file would still
    // be open when its name is removed.
    mFile.reset();
    unlink(mPath.c_str());
}

GSTREAM* cPictavoTestStream::OpenToRead(const std::vector<uint8>& bytes)
{
    mFile.reset();
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // it before cJXFile opens the same path. The returned pointer belongs to mFile and is valid
    // only until the next open, Bytes or destruction.
    std::ofstream(mPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    mFile = std::make_unique<cJXFile>(mPath.c_str());
    return mFile->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1) ? mFile.get() : nullptr;
}

GSTREAM* cPictavoTestStream::OpenToWrite()
{
    mFile = std::make_unique<cJXFile>(mPath.c_str());
    return mFile->Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateAlways, 1) ? mFile.get() : nullptr;
}

std::vector<uint8> cPictavoTestStream::Bytes()
{
    // Closing first lets everything written reach the file before it is read back; it also
    // invalidates the pointer from OpenToWrite.
    mFile.reset();
    std::ifstream in(mPath, std::ios::binary);
    return std::vector<uint8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

sDecodedFrame DecodeWith(int codec, const std::vector<uint8>& bytes)
{
    sDecodedFrame frame;
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToRead(bytes);
    PICTAVO_set(codec);
    GINSTANCE* instance = nullptr;
    // A codec may keep its instance even when it finds no frame.
    if (PICTAVO_open(&instance, stream, nullptr, true) <= 0)
    {
        PICTAVO_close(instance);
        return frame;
    }
    // The record is copied and then freed here. Rows are packed with whole bytes per pixel, so 7
    // pixels at 32 bits give a pitch of 28. On every failure ok stays false, and the instance is
    // closed before the file it reads from goes away.
    if (GINFO* info = PICTAVO_info(instance, 0))
    {
        frame.info = *info;
        gfree(info);
        const size_t pitch = size_t(frame.info.width) * size_t(frame.info.bitsPerPixel / 8);
        frame.pixels.assign(pitch * size_t(frame.info.height), 0);
        frame.ok =
            PICTAVO_read(instance, &frame.info, reinterpret_cast<char*>(frame.pixels.data()), int(pitch));
    }
    PICTAVO_close(instance);
    return frame;
}

std::vector<uint8> EncodeWith(int codec, const GINFO& info, const std::vector<uint8>& pixels)
{
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToWrite();
    PICTAVO_set(codec);
    GINSTANCE* instance = nullptr;
    if (PICTAVO_wopen(&instance, stream, nullptr, 1) == 0)
        return {};
    const int pitch = info.width * (info.bitsPerPixel / 8);
    // PICTAVO_write takes a non-const pointer, so it gets a copy and the caller's pixels stay
    // untouched.
    std::vector<uint8> copy = pixels;
    const bool written = PICTAVO_write(instance, &info, reinterpret_cast<char*>(copy.data()), pitch);
    PICTAVO_wclose(instance);
    // Read only after PICTAVO_wclose, so that whatever the codec writes while closing is included.
    std::vector<uint8> bytes = file.Bytes();
    return written ? bytes : std::vector<uint8>();
}

GINFO MakeRecord(int width, int height, int bitsPerPixel)
{
    GINFO info{};
    info.size = kGInfoSize;
    info.version = kPictavoFactoryVersion;
    info.width = width;
    info.height = height;
    info.bitsPerPixel = info.fileBitsPerPixel = bitsPerPixel;
    info.quality = 100;
    // Four bytes a pixel whatever the depth, so an 8-bit record states more than its pixels use.
    // Alpha bits, palette and compression stay zero until a test sets them.
    info.dataSize = width * height * 4;
    info.redBits = info.greenBits = info.blueBits = 8;
    return info;
}

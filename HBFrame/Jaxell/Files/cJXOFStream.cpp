/*
 * Writes typed values to a file through stdio, in binary or text form as chosen at construction.
 * The constructor opens the file and cannot report failure itself: mpFile stays null, and SetVoid
 * and GetError then report the error. Each number setter picks one of two base classes by mBinary,
 * while strings and raw bytes go straight to SetVoid.
 */
#include "HBFrame/Jaxell/Files/cJXOFStream.h"

#include "HBFrame/Jaxell/System/JXAppEnvironment.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
// A bare file name is placed in the folder that holds the application.
std::string GetTrueName(const char* path)
{
    if (std::strchr(path, '/'))
        return path;
    char application[1024];
    // When this gives 0, the bare name is used unchanged and so resolves against the working
    // directory.
    if (JXGetCurrentAppPath(application, sizeof application) == 0)
        return path;
    std::string name(application);
    // Keeps the slash: /opt/app/tool becomes /opt/app/. Without any slash, npos + 1 is 0 and the
    // whole name is erased.
    name.erase(name.rfind('/') + 1);
    return name + path;
}

std::FILE* OpenForOutput(const char* path, bool append)
{
    // A newly created file gets at most mode 0600, so only its owner can read or write it; an
    // existing file keeps its mode. O_CLOEXEC stops programs started through exec from inheriting
    // the descriptor.
    const int fd =
        open(GetTrueName(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, append ? "ab" : "wb");
    // file owns the descriptor only if fdopen succeeded; otherwise it would leak.
    if (!file)
        close(fd);
    return file;
}
} // namespace

cJXOFStream::cJXOFStream(const cIHBString& path, bool binary, bool byteOrder, bool flushAfterWrite,
                         bool append)
    : cJXOFStream(path.ToChar(), binary, byteOrder, flushAfterWrite, append)
{
}

cJXOFStream::cJXOFStream(const char* path, bool binary, bool byteOrder, bool flushAfterWrite, bool append)
    : mpFile(OpenForOutput(path, append)), mBinary(binary), mFlushAfterWrite(flushAfterWrite)
{
    // Set in the body because a constructor cannot initialise a base class member in its list.
    mByteOrder = byteOrder;
}

cJXOFStream::~cJXOFStream()
{
    // fclose also writes out what is still buffered.
    if (mpFile)
        std::fclose(mpFile);
}

void cJXOFStream::Flush()
{
    if (mpFile)
        std::fflush(mpFile);
}

// Binary mode writes the base stream's wire form, text mode decimal text.
bool cJXOFStream::SetSint8(int8 value)
{
    return mBinary ? cJXOStream::SetSint8(value) : cJXTextOStream::SetSint8(value);
}

bool cJXOFStream::SetUint8(uint8 value)
{
    return mBinary ? cJXOStream::SetUint8(value) : cJXTextOStream::SetUint8(value);
}

bool cJXOFStream::SetSint16(int16 value)
{
    return mBinary ? cJXOStream::SetSint16(value) : cJXTextOStream::SetSint16(value);
}

bool cJXOFStream::SetUint16(uint16 value)
{
    return mBinary ? cJXOStream::SetUint16(value) : cJXTextOStream::SetUint16(value);
}

bool cJXOFStream::SetSint32(int32 value)
{
    return mBinary ? cJXOStream::SetSint32(value) : cJXTextOStream::SetSint32(value);
}

bool cJXOFStream::SetUint32(uint32 value)
{
    return mBinary ? cJXOStream::SetUint32(value) : cJXTextOStream::SetUint32(value);
}

bool cJXOFStream::SetSint64(int64 value)
{
    return mBinary ? cJXOStream::SetSint64(value) : cJXTextOStream::SetSint64(value);
}

bool cJXOFStream::SetUint64(uint64 value)
{
    return mBinary ? cJXOStream::SetUint64(value) : cJXTextOStream::SetUint64(value);
}

bool cJXOFStream::SetFloat32(float value)
{
    return mBinary ? cJXOStream::SetFloat32(value) : cJXTextOStream::SetFloat32(value);
}

bool cJXOFStream::SetFloat64(double value)
{
    return mBinary ? cJXOStream::SetFloat64(value) : cJXTextOStream::SetFloat64(value);
}

// Writes the bare characters in both modes, with neither length nor terminator.
bool cJXOFStream::SetJXCharStr(const char* text)
{
    const bool written = SetVoid(text, uint32(std::strlen(text)));
    // The flush comes after written is taken, so a failure in it shows only through GetError.
    if (mFlushAfterWrite)
        Flush();
    return written;
}

bool cJXOFStream::SetVoid(const void* bytes, uint32 count)
{
    if (!mpFile)
        return false;
    // stdio buffers the bytes, so success here does not mean they have reached the disk. The error
    // indicator stays set, which makes later writes report failure as well.
    std::fwrite(bytes, 1, count, mpFile);
    return !GetError();
}

bool cJXOFStream::GetError() const
{
    return !mpFile || std::ferror(mpFile);
}

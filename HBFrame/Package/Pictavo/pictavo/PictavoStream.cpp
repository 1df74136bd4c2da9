/*
 * Puts heap and stream access behind calls that accept a null stream and answer 0, false or -1 for
 * it. Byte counts are int outside and uint32 inside, so ranges are checked before or after each
 * conversion. Both record makers build on galloc, so the fields they leave alone are zero.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoStream.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"

#include <climits>
#include <cstdlib>

void* galloc(int size)
{
    if (size < 0)
        return nullptr;
    // Zero bytes become one, so a null result means failure and not an empty array.
    return std::calloc(size_t(size == 0 ? 1 : size), 1);
}

void* galloc64(uint64 size)
{
    // Compared before narrowing: 2^32 + 16 would otherwise become a 16-byte array.
    return size > uint64(INT_MAX) ? nullptr : galloc(int(size));
}

bool gfree(void* p)
{
    std::free(p);
    return true;
}

int gread(GSTREAM* stream, void* buffer, int length)
{
    if (stream == nullptr || length <= 0)
        return 0;
    uint32 count = uint32(length);
    // A failed read may leave the count unchanged: nothing is trusted then.
    if (!stream->ReadWithCount(buffer, count) || count > uint32(length))
        return 0;
    return int(count);
}

int gwrite(GSTREAM* stream, const void* buffer, int length)
{
    if (stream == nullptr || length <= 0)
        return 0;
    uint32 count = uint32(length);
    if (!stream->WriteWithCount(buffer, count) || count > uint32(length))
        return 0;
    return int(count);
}

bool gseek(GSTREAM* stream, int position)
{
    return stream != nullptr && position >= 0 && stream->SeekToPosition(uint32(position)) == uint32(position);
}

int gtell(GSTREAM* stream)
{
    return stream == nullptr ? -1 : int(stream->SeekToRelativePosition(0));
}

int glen(GSTREAM* stream)
{
    if (stream == nullptr)
        return 0;
    const uint32 length = stream->Length();
    // A failed query and a length past INT_MAX both give 0, so 0 does not prove the stream empty.
    return length == cIHBFile::kFailure || length > uint32(INT_MAX) ? 0 : int(length);
}

GINSTANCE* GNewInstance(uint32 code, GSTREAM* stream, int32 frames)
{
    auto* instance = static_cast<GINSTANCE*>(galloc(sizeof(GINSTANCE)));
    if (instance == nullptr)
        return nullptr;
    instance->code = code;
    instance->size = kGInstanceSize;
    instance->frames = frames;
    instance->stream = stream;
    return instance;
}

GINFO* GNewInfo(uint32 code, int32 frame)
{
    auto* info = static_cast<GINFO*>(galloc(sizeof(GINFO)));
    if (info == nullptr)
        return nullptr;
    info->code = code;
    // The size field states the plain record although the allocation also holds the three extended
    // words.
    info->size = kGInfoSize;
    info->version = kPictavoLibraryVersion;
    info->frame = frame;
    return info;
}

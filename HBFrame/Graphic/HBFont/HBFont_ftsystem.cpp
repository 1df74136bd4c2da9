#include "HBFrame/Graphic/HBFont/HBFont_ftsystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include FT_SYSTEM_H
#include FT_ERRORS_H

namespace
{
constexpr uint8 kScrambledMagic[4] = {'Q', 'Z', 'F', 'N'};
constexpr int64 kScrambledHeaderSize = 9;
// Shorter files are plain fonts, never checked for the magic.
constexpr int64 kMinScrambledFileSize = 10;

// What our stream functions keep for one open font file.
struct sHBFontFile
{
    FILE* file = nullptr;
    // Where data position 0 lies in the file.
    int64 dataOffset = 0;
    // Data positions below this are stored XORed with the key.
    int64 scrambledLength = 0;
    uint8 key = 0;
    // For FreeType's messages; the caller's text may not outlive the stream.
    char* path = nullptr;
};

// The stream record and our file record in one heap block, which the close
// function frees: FreeType never frees a stream it was handed.
struct sHBFontStreamBlock
{
    FT_StreamRec stream;
    sHBFontFile file;
};

void* AllocateBlock(FT_Memory, long size)
{
    return std::malloc(size_t(size));
}

void* ReallocateBlock(FT_Memory, long, long newSize, void* block)
{
    return std::realloc(block, size_t(newSize));
}

void FreeBlock(FT_Memory, void* block)
{
    std::free(block);
}

sHBFontFile* FileOf(FT_Stream stream)
{
    return static_cast<sHBFontFile*>(stream->descriptor.pointer);
}

// Reads count bytes at a data position; count 0 is FreeType's seek, which
// answers 0 for success.
unsigned long ft_io_stream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    sHBFontFile* file = FileOf(stream);
    if (!file || !file->file)
        return count ? 0 : 1;
    const int64 filePosition = int64(offset) + file->dataOffset;
    if (offset > uint64(INT64_MAX / 2) || fseeko(file->file, off_t(filePosition), SEEK_SET) != 0)
        return count ? 0 : 1;
    if (count == 0)
        return 0;
    const size_t delivered = fread(buffer, 1, count, file->file);
    // Only bytes actually read are unscrambled: a length read from the file
    // never reaches past them.
    if (int64(offset) < file->scrambledLength)
    {
        const uint64 scrambled = uint64(file->scrambledLength - int64(offset));
        const size_t end = scrambled < delivered ? size_t(scrambled) : delivered;
        for (size_t i = 0; i < end; ++i)
            buffer[i] ^= file->key;
    }
    return delivered;
}

void ft_close_stream(FT_Stream stream)
{
    sHBFontFile* file = FileOf(stream);
    if (file && file->file)
        fclose(file->file);
    if (file)
        std::free(file->path);
    stream->descriptor.pointer = nullptr;
    stream->size = 0;
    stream->pos = 0;
    std::free(reinterpret_cast<sHBFontStreamBlock*>(stream));
}

int64 FileLength(FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const int64 length = int64(ftello(file));
    if (fseeko(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

// Recognises the scrambled form from the first nine bytes.
void ReadScrambledHeader(sHBFontFile& file, int64 fileLength)
{
    if (fileLength < kMinScrambledFileSize)
        return;
    uint8 header[kScrambledHeaderSize];
    const size_t got = fread(header, 1, sizeof header, file.file);
    fseeko(file.file, 0, SEEK_SET);
    if (got != sizeof header || std::memcmp(header, kScrambledMagic, sizeof kScrambledMagic) != 0)
        return;
    const int32 length =
        int32(uint32(header[4]) << 24 | uint32(header[5]) << 16 | uint32(header[6]) << 8 | uint32(header[7]));
    file.dataOffset = kScrambledHeaderSize;
    // A negative length scrambles nothing; one beyond the file ends with it.
    file.scrambledLength = length < 0 ? 0 : length;
    file.key = header[8];
}
} // namespace

FT_Memory HBFont_NewMemory()
{
    auto* memory = static_cast<FT_Memory>(std::malloc(sizeof(FT_MemoryRec_)));
    if (!memory)
        return nullptr;
    memory->user = nullptr;
    memory->alloc = &AllocateBlock;
    memory->realloc = &ReallocateBlock;
    memory->free = &FreeBlock;
    return memory;
}

void HBFont_DoneMemory(FT_Memory memory)
{
    if (memory)
        memory->free(memory, memory);
}

FT_Error HBFont_NewStream(const char* path, FT_Stream* out)
{
    if (!out)
        return FT_Err_Invalid_Stream_Handle;
    *out = nullptr;
    FILE* handle = path ? fopen(path, "rb") : nullptr;
    if (!handle)
        return FT_Err_Cannot_Open_Resource;
    const int64 length = FileLength(handle);
    auto* block = static_cast<sHBFontStreamBlock*>(std::calloc(1, sizeof(sHBFontStreamBlock)));
    if (length < 0 || !block)
    {
        fclose(handle);
        std::free(block);
        return FT_Err_Cannot_Open_Resource;
    }
    block->file.file = handle;
    block->file.path = strdup(path);
    ReadScrambledHeader(block->file, length);
    FT_Stream stream = &block->stream;
    stream->size = static_cast<unsigned long>(length);
    stream->pos = 0;
    stream->descriptor.pointer = &block->file;
    stream->pathname.pointer = block->file.path;
    stream->read = &ft_io_stream;
    stream->close = &ft_close_stream;
    *out = stream;
    return 0;
}

namespace
{
FT_Error OpenArguments(const char* path, FT_Open_Args& args)
{
    FT_Stream stream = nullptr;
    const FT_Error error = HBFont_NewStream(path, &stream);
    if (error)
        return error;
    std::memset(&args, 0, sizeof args);
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    return 0;
}
} // namespace

FT_Error HBFont_OpenFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face)
{
    if (!library || !face)
        return FT_Err_Invalid_Argument;
    *face = nullptr;
    FT_Open_Args args;
    const FT_Error error = OpenArguments(path, args);
    // FreeType closes the stream on failure and when the face is done.
    return error ? error : FT_Open_Face(library, &args, faceIndex, face);
}

FT_Error HBFont_AttachFile(FT_Face face, const char* path)
{
    if (!face)
        return FT_Err_Invalid_Face_Handle;
    FT_Open_Args args;
    const FT_Error error = OpenArguments(path, args);
    return error ? error : FT_Attach_Stream(face, &args);
}

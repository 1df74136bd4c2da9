/*
 * Reads and builds the bytes of the character cache. ReadFileBytes loads a regular file of limited
 * size and ReadTemplates walks such bytes record by record, while Header followed by AppendRecord
 * gives a writer the same layout. The field order in ReadRecord and AppendRecord must stay the
 * same, or every record after the first is misread.
 */
#include "VQMUI/Residents/MyZellCacheFile.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace nsMyZellCache
{
namespace
{
bool ReadText(cJXMemIStream& in, cJXString& text)
{
    uint8 length = 0;
    // A length byte of 5 with 3 bytes left fails here, so a text cut short is never taken in part.
    if (!in.GetUint8(length) || in.GetRemaining() < length)
        return false;
    std::vector<char> bytes(length);
    if (length != 0 && !in.GetVoid(bytes.data(), length))
        return false;
    text.FromChar(bytes.data(), length);
    return true;
}

bool ReadRecord(cJXMemIStream& in, cIVQMMyZellPool::tMyZellTemplate& entry, cJXString& baseName)
{
    uint8 male = 0;
    if (!ReadText(in, entry.name) || !in.GetUint8(male) || !in.GetUint8(entry.zodiacSign) ||
        !ReadText(in, baseName))
        return false;
    entry.male = male != 0;
    // The sign indexes the sign texts: one past them reads as the first.
    if (entry.zodiacSign >= cIVQMMyZellPool::kZodiacSignCount)
        entry.zodiacSign = 0;
    return true;
}

void AppendText(std::vector<uint8>& bytes, const cJXString& text)
{
    // The cut keeps the length within its one byte: uncut, 300 bytes would be announced as 44 and
    // the reader would lose its place.
    const uint32 length = std::min(text.Strlen(), kMaxTextBytes);
    bytes.push_back(uint8(length));
    bytes.insert(bytes.end(), text.Data(), text.Data() + length);
}
} // namespace

bool IsPortraitBaseName(const cJXString& baseName)
{
    cJXString safe;
    // A name passes only when sanitizing leaves it unchanged; the empty name is refused
    // separately.
    VQMSanitizeFileName(baseName, safe);
    return baseName.Strlen() != 0 && safe.IsEqual(baseName, true);
}

void ReadTemplates(const std::vector<uint8>& bytes, cIVQMMyZellPool::tMyZellTemplateList& list)
{
    cJXMemIStream in(bytes.data(), bytes.size(), true);
    uint32 magic = 0;
    if (!in.GetUint32(magic) || magic != cVQMMyZellPool::kFileMagicNumber)
        return;
    // Only accepted records count towards the limit. The loop still ends, since each record uses
    // up at least four bytes and ReadRecord fails once they run out.
    for (uint32 taken = 0; taken < kMaxTemplates;)
    {
        cIVQMMyZellPool::tMyZellTemplate entry;
        cJXString baseName;
        if (!ReadRecord(in, entry, baseName))
            return;
        if (!IsPortraitBaseName(baseName))
            continue;
        entry.bitmapFile = baseName;
        entry.bitmapFile.Append(kPortraitExtension, 4);
        list.push_back(entry);
        ++taken;
    }
}

bool IsRegularFile(const cJXString& path)
{
    cJXString mapped;
    VQMAdjustPathSeparatorsForPlatform(path, mapped);
    // With an error code given, a path that cannot be examined yields false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(mapped.ToChar()), error);
}

std::vector<uint8> ReadFileBytes(const cJXString& path, uint32 maxSize)
{
    if (!IsRegularFile(path))
        return {};
    cJXFile file(path);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return {};
    const uint32 length = file.Length();
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (length == cIHBFile::kFailure || length > maxSize)
        return {};
    std::vector<uint8> bytes(length);
    if (length != 0 && !file.Read(bytes.data(), length))
        return {};
    return bytes;
}

std::vector<uint8> Header()
{
    // Low byte first whatever the machine's byte order: AA, E4, 32, 4A.
    return {uint8(cVQMMyZellPool::kFileMagicNumber), uint8(cVQMMyZellPool::kFileMagicNumber >> 8),
            uint8(cVQMMyZellPool::kFileMagicNumber >> 16), uint8(cVQMMyZellPool::kFileMagicNumber >> 24)};
}

void AppendRecord(std::vector<uint8>& bytes, const cJXString& name, bool male, uint8 sign,
                  const cJXString& portraitBaseName)
{
    AppendText(bytes, name);
    bytes.push_back(male ? 1 : 0);
    bytes.push_back(sign);
    AppendText(bytes, portraitBaseName);
}
} // namespace nsMyZellCache

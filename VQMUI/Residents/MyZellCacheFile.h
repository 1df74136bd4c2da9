#pragma once
#include "VQMUI/Residents/cIVQMMyZellPool.h"

#include <vector>

// The import cache "MyZells.dat": a 4-byte magic, then one record per
// imported character (name, male byte, sign byte, portrait base name; the
// texts with a length byte in front), little-endian, to the end of the file.
namespace nsMyZellCache
{
constexpr uint32 kMaxTextBytes = 255;
constexpr const char* kPortraitExtension = ".bmp";
// Far more than 99 folders of families can fill; a larger file is not ours.
constexpr uint32 kMaxFileSize = 16 << 20;
// The most characters a cache holds, far more than the players' families
// have: a file of the largest size can hold millions of short records, and
// each takes a template and a place in the pick dialog's order.
constexpr uint32 kMaxTemplates = 10000;

// The characters of a cache's bytes, appended to list in file order. A wrong
// magic gives none; a record cut short ends the reading with the whole ones
// before it kept. A record whose portrait name could lead out of the
// residents' folder is passed over. At most kMaxTemplates are appended.
void ReadTemplates(const std::vector<uint8>& bytes, cIVQMMyZellPool::tMyZellTemplateList& list);

// The bytes of a file of at most maxSize bytes; none when it is missing,
// larger, unreadable or no regular file.
std::vector<uint8> ReadFileBytes(const cJXString& path, uint32 maxSize);
// Whether the path, read as the file layer reads it, names a regular file:
// opening anything else (a FIFO waiting for a writer, a device) could hold
// the game up for good.
bool IsRegularFile(const cJXString& path);

std::vector<uint8> Header();
// The record of one character; texts longer than 255 bytes are cut.
void AppendRecord(std::vector<uint8>& bytes, const cJXString& name, bool male, uint8 sign,
                  const cJXString& portraitBaseName);

// Whether a portrait base name is one plain file name of the residents'
// folder: what import writes, and all that the reader takes.
bool IsPortraitBaseName(const cJXString& baseName);
} // namespace nsMyZellCache

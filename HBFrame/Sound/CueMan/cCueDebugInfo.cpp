/*
 * Maps between source lines and addresses in track data, using a text file that lies beside the
 * data file. LoadDebugInfo derives that file's path, reads it whole and has it fed in pieces to
 * ReadDebugLine, where a source name opens a new record and the number pairs after it go to the
 * newest record. The file and line lookups search those records, newest first, while the entry
 * point lookups bypass them and ask the engine for the data block.
 */
#include "HBFrame/Sound/CueMan/cCueDebugInfo.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueTrackDataBlock.h"
#include "HBFrame/Sound/cICueMan.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace
{
constexpr const char* kSourceKeyword = "SOURCEFILE";

// A decimal int32 at text[at], its end into at; false on anything else or
// a number out of range.
bool ReadDebugNumber(const std::string& text, size_t& at, int32& out)
{
    const char* start = text.c_str() + at;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error must not be
    // left standing. The int32 limits are tested as well because long can be wider than 32 bits.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < std::numeric_limits<int32>::min() ||
        value > std::numeric_limits<int32>::max())
        return false;
    out = int32(value);
    at += size_t(end - start);
    return true;
}

// "{line,offset}", as far as the second number.
bool ReadDebugPair(const std::string& line, int32& number, int32& offset)
{
    // Starts past the brace the caller has already seen; "{12,340}" gives 12 and 340, and what
    // follows the second number is not looked at.
    size_t at = 1;
    if (!ReadDebugNumber(line, at, number) || at >= line.size() || line[at] != ',')
        return false;
    ++at;
    return ReadDebugNumber(line, at, offset);
}

// The word after "SOURCEFILE", bounded by the line.
bool ReadSourceName(const std::string& line, std::string& name)
{
    const std::string keyword = kSourceKeyword;
    if (line.compare(0, keyword.size(), keyword) != 0)
        return false;
    // A blank must follow the keyword: "SOURCEFILE main.c" gives main.c, while a word joined to
    // the keyword is refused.
    const size_t start = line.find_first_not_of(" \t", keyword.size());
    if (start == std::string::npos || start == keyword.size())
        return false;
    // A carriage return ends the name too, since the file is read in binary mode and keeps it.
    // When nothing ends the name, the length is huge and substr stops at the end of the line.
    name = line.substr(start, line.find_first_of(" \t\r", start) - start);
    return !name.empty();
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
} // namespace

cCueDebugInfo::cCueDebugInfo() : cJXAddedFaces(kServiceID, kPriority) {}

void cCueDebugInfo::AddSourceFile(const cIHBString& path, const uint8* data, int32 size)
{
    // Put in front because AddSourceLine adds its pairs to the front record.
    mRecords.emplace_front(path, data, size);
}

void cCueDebugInfo::AddSourceLine(int32 line, int32 offset)
{
    if (!mRecords.empty())
        mRecords.front().AddSourceLine(line, offset);
}

bool cCueDebugInfo::GetDataAddressFromFilenameAndLineNum(const cIHBString& path, int32 line,
                                                         const uint8** out)
{
    for (const cSourceFileDebugInfo& record : mRecords)
    {
        if (!record.Path().IsEqual(path, true))
            continue;
        for (const cSourceFileDebugInfo::tPair& pair : record.Pairs())
            if (pair.line == line)
            {
                // An offset of zero counts as no address; the search leaves this record but goes
                // on to the next.
                if (pair.offset == 0)
                    break;
                *out = record.Data() + pair.offset;
                return true;
            }
    }
    return false;
}

bool cCueDebugInfo::GetFilenameAndLineNumFromDataAddress(const uint8* address, cIHBString& path, int32& line)
{
    for (const cSourceFileDebugInfo& record : mRecords)
        if (record.Contains(address))
        {
            const int32 found = record.LineNumFromOffset(int32(address - record.Data()));
            // Zero means the record knows no line for the offset, and an older record over the
            // same data may still answer.
            if (found != 0)
            {
                line = found;
                path = record.Path();
                return true;
            }
        }
    return false;
}

bool cCueDebugInfo::GetDataAddressFromEntryPoint(uint32 entry, const uint8** out)
{
    cICueMan* engine = JX::HM();
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    if (!engine || !engine->GetTrackDataBlockAndOffset(entry, &block, offset) || !block ||
        !block->DataStartAddress())
        return false;
    *out = block->DataStartAddress() + offset;
    return true;
}

// Needs no start address, unlike the address lookup, as only the block's file name is wanted.
bool cCueDebugInfo::GetCueFilenameFromEntryPoint(uint32 entry, cIHBString& name)
{
    cICueMan* engine = JX::HM();
    cICueTrackDataBlock* block = nullptr;
    uint32 offset = 0;
    if (!engine || !engine->GetTrackDataBlockAndOffset(entry, &block, offset) || !block)
        return false;
    block->GetFilename(name);
    return true;
}

std::string cCueDebugInfo::DebugPathOf(const std::string& dataFilePath)
{
    const size_t slash = dataFilePath.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot in a folder name is not an extension: a.b/track becomes a.b/track.CDB, and so does
    // a.b/track.dat.
    const size_t dot = dataFilePath.rfind('.');
    const size_t end = dot == std::string::npos || dot < nameStart ? dataFilePath.size() : dot;
    return dataFilePath.substr(0, end) + ".CDB";
}

void cCueDebugInfo::ReadDebugLine(const std::string& line, const std::string& folder, const uint8* data,
                                  int32 size)
{
    if (line.starts_with('{'))
    {
        int32 number = 0;
        int32 offset = 0;
        if (ReadDebugPair(line, number, offset))
            AddSourceLine(number, offset);
    }
    else if (line.starts_with('S'))
    {
        std::string name;
        if (ReadSourceName(line, name))
            AddSourceFile(cJXString((folder + name).c_str()), data, size);
    }
}

void cCueDebugInfo::ReadDebugText(const std::string& text, const std::string& folder, const uint8* data,
                                  int32 size)
{
    std::istringstream lines(text);
    std::string line;
    // Pairs before this file's first source belong to no record of it.
    bool inSource = false;
    while (std::getline(lines, line))
        for (size_t start = 0; start < line.size() || (start == 0 && line.empty()); start += kMaxLine)
        {
            const std::string piece = line.substr(start, kMaxLine);
            if (piece.starts_with('S'))
            {
                // A piece starting with S may not name a source, so the growth of the list tells
                // whether a record was opened.
                const size_t before = mRecords.size();
                ReadDebugLine(piece, folder, data, size);
                inSource = inSource || mRecords.size() != before;
            }
            else if (inSource)
                ReadDebugLine(piece, folder, data, size);
            if (line.empty())
                break;
        }
}

bool cCueDebugInfo::LoadDebugInfo(const cIHBString& dataFilePath, const uint8* data, int32 size)
{
    const std::string debugPath = DebugPathOf(cJXString(dataFilePath).ToChar());
    std::string text;
    if (!ReadTextFile(debugPath, text))
        return false;
    // Source names are taken relative to the debug file's folder, which keeps its final slash for
    // joining.
    const size_t slash = debugPath.find_last_of("/\\");
    ReadDebugText(text, slash == std::string::npos ? std::string() : debugPath.substr(0, slash + 1), data,
                  size);
    return true;
}

bool cCueDebugInfo::LoadSymbolFile(const cIHBString& path)
{
    // The symbols are read and not kept.
    std::string text;
    // True means only that the file could be opened.
    return ReadTextFile(cJXString(path).ToChar(), text);
}

cIHBUnknown* CueDebugInfoCreate()
{
    return static_cast<cICueDebugInfo*>(new cCueDebugInfo);
}

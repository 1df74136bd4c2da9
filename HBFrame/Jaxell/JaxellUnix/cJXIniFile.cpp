/*
 * Reads and edits a text file of "[section]" headers and "key = value" lines through a cIHBFile on
 * which it holds a reference. An index maps lower-cased section names to the offsets of their
 * header lines; reading seeks there and scans line by line to the next header. A write first plans
 * one edit, a span of the file and its new text, then rebuilds the whole contents and replaces the
 * file with them. Reads, writes and enumerations end in Finish, which closes the file and drops
 * the index unless it is to stay open between operations.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"

#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"
#include "HBFrame/Jaxell/Text/JXHexText.h"

#include <charconv>
#include <ctime>
#include <string_view>
#include <vector>

namespace
{
constexpr uint32 kLineChunkSize = 40;
constexpr unsigned int kOpenRetryPause = 250000; // microseconds
constexpr time_t kOpenRetrySeconds = 3;
constexpr std::string_view kLineEnds = "\r\n";

std::string_view View(const cIHBString& text)
{
    return {text.Data(), text.Strlen()};
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// As "%d" reads: an optional sign and decimal digits; what follows is ignored.
bool ParseLeadingNumber(std::string_view text, int32& out)
{
    // from_chars accepts a minus sign but no plus, so the plus is removed here and a digit must
    // follow; otherwise "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9')
            return false;
    }
    int32 value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return false;
    out = value;
    return true;
}

cIHBFile* NewOwnFile(const cJXString& path)
{
    cIHBFile* file = new cJXFile(path);
    // A new cJXFile starts with a count of zero; this gives the ini object the reference it
    // releases later.
    file->AddRef();
    return file;
}
} // namespace

cJXIniFile::cJXIniFile() : mpFile(NewOwnFile(cJXString())) {}

cJXIniFile::cJXIniFile(const cJXString& path) : mPath(path), mpFile(NewOwnFile(path)) {}

// A passed file is shared and gets a reference of its own, while a null one is replaced, so mpFile
// is never null.
cJXIniFile::cJXIniFile(cIHBFile* file) : mpFile(file ? file : NewOwnFile(cJXString()))
{
    if (file)
        file->AddRef();
}

cJXIniFile::~cJXIniFile()
{
    Close();
    mpFile->Release();
}

void cJXIniFile::SetPath(const cJXString& path)
{
    // Also when only the file is open: the next operation must read the new path.
    Close();
    mPath = path;
}

bool cJXIniFile::SetFile(cIHBFile* file)
{
    if (file && file == mpFile)
        return true;
    Close();
    cIHBFile* old = mpFile;
    if (file)
        file->AddRef();
    mpFile = file ? file : NewOwnFile(mPath);
    old->Release();
    return true;
}

bool cJXIniFile::Close()
{
    if (mpFile->IsOpen())
        mpFile->Close();
    // The offsets describe the file as it was read. Once closed it may change, so they must be
    // loaded anew.
    mSectionOffsets.clear();
    mIndexLoaded = false;
    return true;
}

bool cJXIniFile::ReadEntry(const cJXString& section, const cJXString& key, cJXString& value)
{
    if (!EnsureIndex() || !SeekToSection(Lowered(section)))
        return Finish(false);
    const std::string loweredKey = Lowered(key);
    cJXString lineKey, lineValue;
    uint32 lineStart = 0;
    // The scan stops at the next section or the file's end, and the first matching key wins.
    // Without a match value keeps its old content.
    while (ReadSectionLine(lineKey, lineValue, lineStart) == eLine::kEntry)
    {
        if (Lowered(lineKey) == loweredKey)
        {
            value = lineValue;
            return Finish(true);
        }
    }
    return Finish(false);
}

bool cJXIniFile::ReadNumber(const cJXString& section, const cJXString& key, int32& out)
{
    cJXString value;
    return ReadEntry(section, key, value) && ParseLeadingNumber(View(value), out);
}

uint32 cJXIniFile::ReadBinaryEntry(const cJXString& section, const cJXString& key, uint8** out)
{
    if (!out)
        return 0;
    *out = nullptr;
    cJXString value;
    if (!ReadEntry(section, key, value))
        return 0;
    const uint32 digits = value.Strlen();
    // Two hex digits make one byte: "0AFF" gives 2 bytes, while an empty or odd-length text gives
    // 0 and leaves the caller's pointer null. On success the caller owns the array and frees it
    // with delete[].
    if (digits == 0 || digits % 2 != 0)
        return 0;
    auto* bytes = new uint8[digits / 2];
    if (!ConvertASCIIArrayToBinaryData(value.Data(), digits, bytes))
    {
        delete[] bytes;
        return 0;
    }
    *out = bytes;
    return digits / 2;
}

uint32 cJXIniFile::ReadBinaryEntry(const cJXString& section, const cJXString& key, uint8* buffer, uint32 size)
{
    cJXString value;
    if (!buffer || !ReadEntry(section, key, value))
        return 0;
    // Converts only what fits: 12 digits and a size of 4 use the first 8 digits. The product is
    // formed in 64 bits so that a large size cannot wrap.
    const auto digits = uint32(std::min<uint64>(value.Strlen(), 2 * uint64(size)));
    if (digits == 0 || digits % 2 != 0)
        return 0;
    return ConvertASCIIArrayToBinaryData(value.Data(), digits, buffer) ? digits / 2 : 0;
}

bool cJXIniFile::WriteEntry(const cJXString& section, const cJXString& key, const cJXString& value)
{
    if (!IsStorable(section, key, value))
        return Finish(false);
    GivePathToFile();
    Edit edit;
    if (!PlanEdit(section, key, value, edit) || !ApplyEdit(edit))
        return Finish(false);
    if (!edit.newSection.empty())
        IndexSection(edit.newSection, section, edit.newSectionOffset);
    return Finish(true);
}

bool cJXIniFile::WriteNumber(const cJXString& section, const cJXString& key, int32 n)
{
    cJXString text;
    text.Sprintf("%d", n);
    return WriteEntry(section, key, text);
}

bool cJXIniFile::WriteBinaryEntry(const cJXString& section, const cJXString& key, const uint8* data,
                                  uint32 size)
{
    // The limit keeps twice the size below kFailure, so the digit count fits in 32 bits. Null data
    // is accepted for an empty value.
    if ((!data && size != 0) || size > (cIHBFile::kFailure - 1) / 2)
        return Finish(false);
    std::string digits(2 * size_t(size) + 1, '\0');
    ConvertBinaryDataToASCIIArray(data, size, digits.data());
    cJXString text;
    text.FromChar(digits.data(), 2 * size);
    return WriteEntry(section, key, text);
}

bool cJXIniFile::EnumEntries(const cJXString& section, EnumCallback callback, void* context)
{
    return EnumSectionEntries(section, callback, context, false);
}

bool cJXIniFile::EnumEntriesWithEmptyValues(const cJXString& section, EnumCallback callback, void* context)
{
    return EnumSectionEntries(section, callback, context, true);
}

bool cJXIniFile::EnumSectionEntries(const cJXString& section, EnumCallback callback, void* context,
                                    bool withEmptyValues)
{
    if (!callback || !EnsureIndex() || !SeekToSection(Lowered(section)))
        return Finish(false);
    // Collected first, so that a callback may use this object itself.
    std::vector<std::pair<cJXString, cJXString>> entries;
    cJXString key, value;
    uint32 lineStart = 0;
    while (ReadSectionLine(key, value, lineStart) == eLine::kEntry)
    {
        // Lines without '=' come back with an empty key and are passed over.
        if (key.Strlen() != 0 && (withEmptyValues || value.Strlen() != 0))
            entries.emplace_back(key, value);
    }
    Finish(true);
    for (const auto& [entryKey, entryValue] : entries)
        callback(entryKey, entryValue, context);
    return true;
}

bool cJXIniFile::EnumSections(EnumCallback callback, void* context)
{
    if (!callback || !EnsureIndex())
        return Finish(false);
    std::vector<cJXString> names;
    for (const auto& [lowered, offset] : mSectionOffsets)
        names.push_back(mSectionSpellings[lowered]);
    Finish(true);
    const cJXString empty;
    for (const cJXString& name : names)
        callback(name, empty, context);
    return true;
}

bool cJXIniFile::SectionExists(const cIHBString& name)
{
    return Finish(EnsureIndex() && mSectionOffsets.count(Lowered(name)) != 0);
}

void cJXIniFile::SetLeaveFileOpenBetweenOperations(bool leave)
{
    // While the file stays open the index is reused, so sections added by others are not noticed
    // until it is closed.
    mLeaveOpen = leave;
    if (!leave)
        Close();
}

bool cJXIniFile::LoadSectionNames(bool forWrite)
{
    mSectionOffsets.clear();
    mIndexLoaded = false;
    if (!mpFile->IsOpen())
    {
        GivePathToFile();
        if (!Open(forWrite))
            return false;
    }
    if (mpFile->SeekToBegin() != 0)
        return false;
    cJXString line, name;
    // The start is taken before the line is read, so a section's offset is that of its header
    // line. In "[a]\nx = 1\n\n[B]\n" the index gets a at 0 and b at 11.
    for (uint32 lineStart = mpFile->Position(); GetFileLine(line); lineStart = mpFile->Position())
    {
        line.LTrim();
        if (IsSectionHeader(line, name))
            IndexSection(Lowered(name), name, lineStart);
    }
    mIndexLoaded = true;
    return true;
}

// Swallows the whole run of line ends after a line, so blank lines between two lines of text are
// not returned. False means that the file ended, or reading failed, with no text gathered; a last
// line without a line end still counts.
bool cJXIniFile::GetFileLine(cJXString& line)
{
    line.FromChar("");
    char chunk[kLineChunkSize];
    for (;;)
    {
        const uint32 chunkStart = mpFile->Position();
        uint32 count = kLineChunkSize;
        if (chunkStart == cIHBFile::kFailure || !mpFile->ReadWithCount(chunk, count) || count == 0)
            return line.Strlen() != 0;
        const std::string_view read(chunk, count);
        const size_t lineEnd = read.find_first_of(kLineEnds);
        if (lineEnd == std::string_view::npos)
        {
            line.Append(chunk, count);
            continue;
        }
        line.Append(chunk, uint32(lineEnd));
        const size_t next = read.find_first_not_of(kLineEnds, lineEnd);
        if (next != std::string_view::npos)
        {
            // The chunk reached into the next line, so the position goes back to its start: for a
            // chunk read at 100 with the line end at 7 and text again at 9, to 109.
            mpFile->SeekToPosition(chunkStart + uint32(next));
            return true;
        }
        // The run of line ends goes on past this chunk.
        char byte = 0;
        while (mpFile->Read(&byte, 1))
        {
            if (!IsLineEnd(byte))
            {
                mpFile->SeekToRelativePosition(-1);
                break;
            }
        }
        return true;
    }
}

bool cJXIniFile::Open(bool forWrite)
{
    const int wanted = forWrite ? cIHBFile::kAccessReadWrite : cIHBFile::kAccessRead;
    int access = 0, creation = 0, share = 0;
    if (mpFile->IsOpen())
    {
        if (mpFile->GetOpenModes(access, creation, share) && access == wanted)
            return true;
        mpFile->Close();
    }
    const bool opened = forWrite ? OpenWithRetry(cIHBFile::kAccessReadWrite, cIHBFile::kOpenAlways)
                                 : OpenWithRetry(cIHBFile::kAccessRead, cIHBFile::kOpenExisting);
    if (!opened)
    {
        mIndexLoaded = false;
        return false;
    }
    return true;
}

std::string cJXIniFile::Lowered(const cIHBString& text)
{
    cJXString lowered(text);
    lowered.MakeLower();
    return std::string(View(lowered));
}

bool cJXIniFile::IsStorable(const cJXString& section, const cJXString& key, const cJXString& value)
{
    const std::string_view sectionText = View(section), keyText = View(key);
    if (sectionText.empty() || keyText.empty())
        return false;
    // The header would end at a ']' or read back as another name.
    if (sectionText.find_first_of("\r\n]") != std::string_view::npos)
        return false;
    // Lines are split at the first '=', so a key "a=b" would read back as "a" with the value
    // starting at "b". Values may hold '='.
    if (keyText.find_first_of("\r\n=") != std::string_view::npos)
        return false;
    // Leading blanks are dropped on reading, so the key's first visible
    // character must not turn the line into a header or a comment.
    const size_t first = keyText.find_first_not_of(" \t");
    if (first != std::string_view::npos && (keyText[first] == '[' || keyText[first] == ';'))
        return false;
    return View(value).find_first_of(kLineEnds) == std::string_view::npos;
}

bool cJXIniFile::IsSectionHeader(const cJXString& line, cJXString& name)
{
    const std::string_view text = View(line);
    if (text.empty() || text.front() != '[')
        return false;
    const size_t close = text.find(']');
    // A ']' at index 1 means an empty name, so "[]" is no header. Text after the bracket is
    // ignored: "[ab] x" names ab.
    if (close == std::string_view::npos || close < 2)
        return false;
    name.FromChar(text.data() + 1, uint32(close - 1));
    return true;
}

void cJXIniFile::SplitEntry(const cJXString& line, cJXString& key, cJXString& value)
{
    const std::string_view text = View(line);
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
    {
        key.FromChar("");
        value.FromChar("");
        return;
    }
    // Split at the first '=': "a = b = c" gives the key a and the value "b = c".
    key.FromChar(text.data(), uint32(equals));
    key.RTrim();
    value.FromChar(text.data() + equals + 1, uint32(text.size() - equals - 1));
    value.Trim();
}

void cJXIniFile::GivePathToFile()
{
    if (mPath.Strlen() != 0)
        mpFile->SetPath(mPath);
}

bool cJXIniFile::OpenWithRetry(int access, int creation)
{
    // A file that exists but will not open may be held elsewhere for a moment.
    const int share = access == cIHBFile::kAccessRead ? 1 : 0;
    const time_t firstAttempt = std::time(nullptr);
    while (!mpFile->Open(access, creation, share))
    {
        // Waiting is for a file that exists; a missing one fails at once. Tries come a quarter of
        // a second apart and stop after about three seconds.
        if (!mpFile->Exists() || std::time(nullptr) - firstAttempt >= kOpenRetrySeconds)
            return false;
        cJXThread::SleepCurrentThread(kOpenRetryPause);
    }
    return true;
}

bool cJXIniFile::EnsureIndex()
{
    return (mIndexLoaded && mpFile->IsOpen()) || LoadSectionNames(false);
}

bool cJXIniFile::SeekToSection(const std::string& loweredName)
{
    const auto found = mSectionOffsets.find(loweredName);
    if (found == mSectionOffsets.end())
        return false;
    const uint32 length = mpFile->Length();
    // A failed seek returns kFailure, which is not below the length, so one test covers it and a
    // file that has become shorter.
    if (length == cIHBFile::kFailure || mpFile->SeekToPosition(found->second) >= length)
        return false;
    cJXString header;
    // Reading the header away leaves the position at the section's first line, where
    // ReadSectionLine begins.
    return GetFileLine(header);
}

cJXIniFile::eLine cJXIniFile::ReadSectionLine(cJXString& key, cJXString& value, uint32& lineStart)
{
    cJXString line;
    for (;;)
    {
        // Set before each line, so it ends as the start of the line returned, or of the header
        // that closes the section, where PlanSectionEdit inserts.
        lineStart = mpFile->Position();
        if (!GetFileLine(line))
            return eLine::kFileEnd;
        line.LTrim();
        if (line.Strlen() == 0 || line.Data()[0] == ';')
            continue;
        // Even a line that IsSectionHeader rejects, such as "[]", ends the section.
        if (line.Data()[0] == '[')
            return eLine::kSectionEnd;
        SplitEntry(line, key, value);
        return eLine::kEntry;
    }
}

bool cJXIniFile::FileEndsWithLineEnd()
{
    const uint32 length = mpFile->Length();
    char last = 0;
    return length != 0 && length != cIHBFile::kFailure && mpFile->SeekToPosition(length - 1) == length - 1 &&
           mpFile->Read(&last, 1) && IsLineEnd(last);
}

bool cJXIniFile::PlanEdit(const cJXString& section, const cJXString& key, const cJXString& value, Edit& edit)
{
    cJXString header, entryLine;
    header.Sprintf("[%s]%s", section.ToChar(), "\n");
    entryLine.Sprintf("%s = %s%s", key.ToChar(), value.ToChar(), "\n");

    // A missing file is created here and gets the header and entry without a blank line before
    // them.
    if (mPath.Strlen() != 0 && !mpFile->Exists())
    {
        Close();
        if (!Open(true))
            return false;
        edit.text = header;
        edit.text.Append(entryLine);
        return true;
    }
    if ((!mIndexLoaded || !mpFile->IsOpen()) && !LoadSectionNames(true))
        return false;
    // The index may come from a file opened for reading; this switches it to read and write and
    // keeps the index.
    if (!Open(true))
        return false;
    const std::string loweredSection = Lowered(section);
    if (mSectionOffsets.count(loweredSection) == 0)
    {
        header.Append(entryLine);
        return PlanNewSection(loweredSection, header, edit);
    }
    return PlanSectionEdit(loweredSection, key, entryLine, edit);
}

bool cJXIniFile::PlanNewSection(const std::string& loweredSection, const cJXString& lines, Edit& edit)
{
    const uint32 length = mpFile->Length();
    if (length == cIHBFile::kFailure)
        return false;
    // One line feed leaves a blank line between the sections; two also end
    // a last line that lacks its line feed.
    edit.start = edit.end = length;
    edit.text.FromChar(FileEndsWithLineEnd() ? "\n" : "\n\n");
    // With 50 bytes ending in a line feed, the text starts with one more and the header lands at
    // 51. Earlier sections do not move, so the index is kept.
    edit.newSectionOffset = length + edit.text.Strlen();
    edit.text.Append(lines);
    edit.keepsIndex = true;
    edit.newSection = loweredSection;
    return true;
}

bool cJXIniFile::PlanSectionEdit(const std::string& loweredSection, const cJXString& key,
                                 const cJXString& entryLine, Edit& edit)
{
    if (!SeekToSection(loweredSection))
        return false;
    const std::string loweredKey = Lowered(key);
    cJXString lineKey, lineValue;
    uint32 lineStart = 0;
    for (;;)
    {
        switch (ReadSectionLine(lineKey, lineValue, lineStart))
        {
        case eLine::kEntry:
            if (Lowered(lineKey) != loweredKey)
                continue;
            // Up to the next line: the blank lines after it go as well.
            edit.start = lineStart;
            // Replacing x in "x = 1\n\ny = 2\n" cuts 7 bytes, up to the y.
            edit.end = mpFile->Position();
            edit.text = entryLine;
            return edit.end != cIHBFile::kFailure;
        case eLine::kSectionEnd:
            // A new entry goes directly before the next header. That header and those after it
            // shift, so keepsIndex is not set.
            edit.start = edit.end = lineStart;
            edit.text = entryLine;
            return true;
        case eLine::kFileEnd:
            edit.start = edit.end = mpFile->Length();
            edit.text.FromChar(FileEndsWithLineEnd() ? "" : "\n");
            edit.text.Append(entryLine);
            edit.keepsIndex = true;
            return edit.start != cIHBFile::kFailure;
        }
    }
}

bool cJXIniFile::ApplyEdit(const Edit& edit)
{
    const uint32 length = mpFile->Length();
    // The plan is checked against the present length, since replacing from a start beyond the end
    // would make std::string throw.
    if (length == cIHBFile::kFailure || edit.start > edit.end || edit.end > length)
        return false;
    std::string content(length, '\0');
    if (length != 0 && (mpFile->SeekToBegin() != 0 || !mpFile->Read(content.data(), length)))
        return false;
    content.replace(edit.start, edit.end - edit.start, edit.text.Data(), edit.text.Strlen());
    // Positions are 32-bit, and the largest value is the failure value.
    if (content.size() >= cIHBFile::kFailure)
        return false;
    if (!JXReplaceFile(mpFile->GetPath(), content.data(), uint32(content.size())))
        return false;
    // The open file is the one that was replaced.
    mpFile->Close();
    // The index survives only when its offsets still hold and the new file opens. A failed
    // reopening does not spoil the result, because the entry is already stored.
    if (!edit.keepsIndex || !Open(true))
        Close();
    return true;
}

void cJXIniFile::IndexSection(const std::string& loweredName, const cJXString& name, uint32 offset)
{
    // emplace keeps an existing entry, so of two sections whose names differ at most in case, the
    // first is the one found.
    mSectionOffsets.emplace(loweredName, offset);
    mSectionSpellings.emplace(loweredName, name);
}

bool cJXIniFile::Finish(bool result)
{
    // The result is worked out before this call, so closing the file cannot affect it.
    if (!mLeaveOpen)
        Close();
    return result;
}

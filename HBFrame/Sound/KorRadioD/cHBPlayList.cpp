/*
 * Turns a playlist file into entries with a title, a resolved path and a length. Open loads the
 * text into mText, looks at the first line to choose one of three parsers, and the parser eats
 * mText line by line through _GetLine. Every parsed entry passes through Append, which joins it to
 * the playlist's folder with the static path helpers. Those helpers consume their input from the
 * front, so the order of calls on one string matters.
 */
#include "HBFrame/Sound/KorRadioD/cHBPlayList.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
const char kBlanks[] = " \t\r\n";
const char kLineBreaks[] = "\r\n";

std::string_view ViewOf(const cJXString& text)
{
    return std::string_view(text.Data(), text.Strlen());
}

// The text after the first '=' of a key line; empty without one.
cJXString AfterFirst(const cJXString& line, const char* separator)
{
    const uint64 at = line.Find(separator, 0, true);
    if (at == cIHBString::kNotFound)
        return cJXString();
    // Skips exactly one character, so the separator must be one character long; Title1=a=b gives
    // a=b.
    return line.Mid(at + 1, cIHBString::kNotFound);
}

int32 IntegerValue(const cJXString& text)
{
    return int32(std::atoi(text.ToChar()));
}

void TrimBlanksAndTabs(cJXString& line)
{
    const std::string_view view = ViewOf(line);
    const uint64 first = view.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        line.FromChar("");
        return;
    }
    const uint64 last = view.find_last_not_of(" \t");
    line = line.Mid(first, last - first + 1);
}
} // namespace

bool cHBPlayList::Open(cIHBString& path)
{
    mPath.Copy(path);
    const uint64 slash = mPath.RFind("/", cIHBString::kNotFound, true);
    mFolder = slash == cIHBString::kNotFound ? cJXString() : mPath.Left(slash + 1);
    if (!ReadText())
        return false;

    // The header is looked for on a copy: in plain M3U the first line is already an entry and must
    // still be in mText for the parser.
    cJXString rest(mText);
    cJXString first;
    if (_GetLine(rest, first))
    {
        if (first.IsEqual("#EXTM3U", 7, true))
        {
            mText = rest;
            return _ParseExtM3UFormat();
        }
        if (first.IsEqual("[playlist]", 10, true))
        {
            mText = rest;
            return _ParsePLSFormat();
        }
    }
    return _ParseM3UFormat();
}

bool cHBPlayList::ReadText()
{
    cJXFile file(mPath);
    if (!file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0))
        return false;
    const uint32 length = file.Length();
    if (length == cIHBFile::kFailure || length > kMaxFileSize)
        return false;
    std::vector<char> bytes(length);
    if (length != 0 && !file.Read(bytes.data(), length))
        return false;
    // Inner NULs become spaces; a NUL as the very last byte ends the text.
    for (uint32 i = 0; i + 1 < length; ++i)
        if (bytes[i] == '\0')
            bytes[i] = ' ';
    // The bytes a, NUL, b, NUL end up as the three characters "a b".
    uint32 used = length;
    if (used != 0 && bytes[used - 1] == '\0')
        --used;
    mText.FromChar(bytes.data(), used);
    return true;
}

bool cHBPlayList::_GetLine(cJXString& text, cJXString& line)
{
    uint32 start = 0;
    if (!_FindNotOneOf(text, kBlanks, start))
        return false;
    // Line breaks count as blanks here, so empty lines are never returned, and the break left
    // behind by the previous call is swallowed.
    text.Erase(0, start);
    uint32 end = 0;
    if (_FindOneOf(text, kLineBreaks, end))
    {
        line = text.Left(end);
        text.Erase(0, end);
    }
    else
    {
        line = text;
        text.FromChar("");
    }
    TrimBlanksAndTabs(line);
    cJXString utf8;
    if (ConvertStringEncoding(line, kJXCodePageSystem, utf8))
        line = utf8;
    return true;
}

bool cHBPlayList::_ParseM3UFormat()
{
    cJXString line;
    while (_GetLine(line))
    {
        cJXString title;
        cJXFile::GetPathName(line, title, false);
        Append(title, line, 0);
    }
    return true;
}

bool cHBPlayList::_ParseExtM3UFormat()
{
    cJXString info;
    while (_GetLine(info))
    {
        // Strict pairs are expected: an info line, then its entry. Anything else ends the parse
        // with failure.
        if (!info.BeginsWith("#EXTINF:", 8))
            return false;
        cJXString rest = AfterFirst(info, ":");
        uint32 length = 0;
        cJXString title = rest;
        // Only the first comma separates: "215,One, Two" gives length 215 and title "One, Two".
        // Without a comma the whole rest is the title.
        const uint64 comma = rest.Find(",", 0, true);
        if (comma != cIHBString::kNotFound)
        {
            length = uint32(IntegerValue(rest.Left(comma)));
            title = rest.Mid(comma + 1, cIHBString::kNotFound);
        }
        cJXString entry;
        if (!_GetLine(entry))
            return false;
        Append(title, entry, length);
    }
    return true;
}

bool cHBPlayList::_ParsePLSFormat()
{
    cJXString current;
    if (!_GetLine(current))
        return true;
    uint32 count = 0;
    for (;;)
    {
        // The count closes the list: lines after it are not read, and it must equal the entries
        // gathered so far. Mid(16) steps over the 15 letters and the equals sign.
        if (current.BeginsWith("NumberOfEntries", 15))
            return uint32(IntegerValue(current.Mid(16, cIHBString::kNotFound))) == count;
        if (!current.BeginsWith("File", 4))
        {
            if (!_GetLine(current))
                return false;
            continue;
        }
        const cJXString file = AfterFirst(current, "=");
        cJXString title;
        uint32 length = 0;
        cJXString next;
        if (!_GetLine(next))
            return false;
        // pending means that next holds a line not yet used, which becomes the next current. File1
        // followed by File2 leaves it true, so File2 is not lost; after File1, Title1, Length1 it
        // is false and one more line is read.
        bool pending = !next.BeginsWith("Title", 5);
        if (!pending)
        {
            title = AfterFirst(next, "=");
            // A length is taken only directly after a title.
            if (!_GetLine(next))
                return false;
            pending = !next.BeginsWith("Length", 6);
            if (!pending)
                length = uint32(IntegerValue(AfterFirst(next, "=")));
        }
        if (!pending && !_GetLine(next))
            return false;
        Append(title, file, length);
        ++count;
        current = next;
    }
}

void cHBPlayList::Append(const cJXString& title, const cJXString& entry, uint32 length)
{
    cHBPlayListEntry item;
    item.mTitle = title;
    _MakeAbsolutePath(mFolder, entry, item.mPath);
    item.mLength = length;
    mEntries.push_back(std::move(item));
}

bool cHBPlayList::_MakeAbsolutePath(const cJXString& base, const cJXString& in, cJXString& out)
{
    out = base;
    cJXString rest(in);
    while (rest.Strlen() != 0)
    {
        cJXString segment;
        if (_IsSpec(rest, segment))
            out = segment;
        else
            _AddNextPathSegment(rest, out);
    }
    return true;
}

bool cHBPlayList::_IsSpec(cJXString& rest, cJXString& segment)
{
    if (rest.BeginsWith("\\", 1))
        return _GrabSegment(rest, segment, 2);
    if (rest.Strlen() >= 2 && rest.Data()[1] == ':')
        return _GrabSegment(rest, segment, 0);
    return false;
}

bool cHBPlayList::_GrabSegment(cJXString& rest, cJXString& segment, uint32 start)
{
    if (rest.Strlen() < start)
        return false;
    const uint64 slash = rest.Find("\\", start, true);
    // The backslash stays with the segment, so segments can be appended without a separator. On a
    // non-empty rest, end is at least 1, which lets the loop in _MakeAbsolutePath finish.
    const uint64 end = slash == cIHBString::kNotFound ? rest.Strlen() : slash + 1;
    segment = rest.Left(end);
    rest.Erase(0, uint32(end));
    return true;
}

void cHBPlayList::_AddNextPathSegment(cJXString& rest, cJXString& out)
{
    cJXString segment;
    _GrabSegment(rest, segment, 0);
    if (!segment.BeginsWith(".", 1))
    {
        out.Append(segment);
        return;
    }
    const uint64 dots = ViewOf(segment).find_first_not_of('.');
    const uint64 count = dots == std::string_view::npos ? segment.Strlen() : dots;
    // Counting from 1 makes a single dot strip nothing, two dots one folder and three dots two.
    for (uint64 i = 1; i < count; ++i)
        _StripEndSegment(out);
}

void cHBPlayList::_StripEndSegment(cJXString& path)
{
    // The trailing backslash has to go first, or RFind would find it and nothing would be
    // stripped.
    if (path.EndsWith("\\", 1))
        path.Resize(path.Strlen() - 1);
    const uint64 slash = path.RFind("\\", cIHBString::kNotFound, true);
    path = slash == cIHBString::kNotFound ? cJXString() : path.Left(slash + 1);
}

bool cHBPlayList::_FindNotOneOf(const cJXString& string, const char* set, uint32& position)
{
    const uint64 at = ViewOf(string).find_first_not_of(set);
    if (at == std::string_view::npos)
        return false;
    position = uint32(at);
    return true;
}

bool cHBPlayList::_FindOneOf(const cJXString& string, const char* set, uint32& position)
{
    const uint64 at = ViewOf(string).find_first_of(set);
    if (at == std::string_view::npos)
        return false;
    position = uint32(at);
    return true;
}

/*
 * Splits, joins, normalises and checks paths and matches wildcards, with '/' as the separator.
 * Most path functions come in two forms, for char buffers and for cJXString, which share helpers
 * that work on string views. The views point into the caller's text, so results are copied out.
 * Full paths are made from text alone, apart from reading the current directory: whether a path
 * exists plays no part.
 */
#include "HBFrame/Jaxell/Files/JXPath.h"

#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
// One byte of a part's buffer is kept for the closing zero.
constexpr size_t kPartBytes = kJXPathPartSize - 1;
// The longest piece SplitDirectory makes, before its '/'.
constexpr size_t kPieceBytes = kJXPathPartSize - 2;
// The longest entry name the file system takes.
constexpr size_t kNameBytes = 255;
// The split limit of the string version of SplitDirectory; a deeper path has its remaining upper
// folders joined in the last piece.
constexpr int kMostStringPieces = 32;

std::string_view ViewOf(const cJXString& s)
{
    return {s.Data(), s.Strlen()};
}

struct PathParts
{
    std::string_view folder;
    std::string_view name;
    std::string_view extension;
};

// Cuts a path into folder with its slash, name, and extension with its dot. "/x/a.tar.gz" gives
// "/x/", "a.tar" and ".gz".
PathParts SplitParts(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The search covers the whole path, so the dot counts only from the name's start on: in
    // "/a.b/c" it is at 2 and the name starts at 5, so there is no extension.
    const size_t dot = path.rfind('.');
    PathParts parts;
    parts.folder = path.substr(0, nameStart);
    if (dot != std::string_view::npos && dot >= nameStart)
    {
        parts.name = path.substr(nameStart, dot - nameStart);
        parts.extension = path.substr(dot);
    }
    else
        parts.name = path.substr(nameStart);
    return parts;
}

std::string_view CutPart(std::string_view part)
{
    return part.substr(0, kPartBytes);
}

// A null buffer means the caller doesn't want this part. Others must have room for kJXPathPartSize
// bytes.
void CopyPart(std::string_view part, char* out)
{
    if (!out)
        return;
    part = CutPart(part);
    part.copy(out, part.size());
    out[part.size()] = 0;
}

// Applies the same cut as CopyPart, so both forms of Splitpath give equal parts.
void AssignPart(std::string_view part, cJXString* out)
{
    if (out)
        out->FromChar(part.data(), uint32(CutPart(part).size()));
}

std::string AsFolder(std::string_view text)
{
    std::string folder(text);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Pieces of a folder path, last folder first; the last piece allowed takes
// the rest of the path. Empty when the split fails.
bool SplitPieces(std::string_view path, int most, std::vector<std::string>& pieces)
{
    pieces.clear();
    if (path.empty() || most < 1)
        return false;
    size_t end = path.size();
    if (path[end - 1] == '/')
        --end;
    while (end > 0)
    {
        std::string_view piece;
        const size_t slash = path.rfind('/', end - 1);
        // With room to spare, "/a/b/" gives "b/" and "a/". With most at 2, the second piece is the
        // last allowed and takes the rest, "/a/".
        const bool last = int(pieces.size()) + 1 == most || slash == std::string_view::npos;
        piece = last ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
        // An empty piece comes from a doubled slash, as in "a//b", and fails the whole split.
        if (piece.empty() || piece.size() > kPieceBytes)
        {
            pieces.clear();
            return false;
        }
        pieces.push_back(AsFolder(piece));
        if (last)
            break;
        end = slash;
    }
    return true;
}

// Removes "." and ".." components in place; a ".." may not remove the first
// component, so nothing climbs above the root or the start of a relative text.
bool Normalise(std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string_view> kept;
    std::string_view rest(path);
    if (absolute)
        rest.remove_prefix(1);
    while (true)
    {
        const size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (component == "..")
        {
            // "/a/b/../c" becomes "/a/c", but "/a/.." fails because a is the first component.
            if (kept.size() < 2)
                return false;
            kept.pop_back();
        }
        else if (component != ".")
            kept.push_back(component);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    std::string result = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            result += '/';
        result += kept[i];
    }
    // The kept components are views into path, so the result is built apart and replaces it last.
    // On failure path is unchanged.
    path = std::move(result);
    return true;
}

// Joins base and relative, normalises the result and writes it out. Returns null on failure. With
// a null out the result is allocated with malloc and the caller has to free it.
char* BuildFullpath(char* out, std::string_view relative, unsigned long size, std::string_view base)
{
    if (base.size() > kJXFullPathSize)
        return nullptr;
    std::string combined(base);
    if (!combined.empty() && combined.back() != '/')
        combined += '/';
    combined += relative;
    if (combined.size() > kJXFullPathSize)
        return nullptr;
    // The closing slash is set aside and put back at most once: "/a/b/../" gives "/a/", and "/./"
    // gives "/" rather than "//".
    const bool endsWithSlash = !combined.empty() && combined.back() == '/';
    if (endsWithSlash)
        combined.pop_back();
    if (!Normalise(combined))
        return nullptr;
    if (combined.empty())
        combined = "/";
    if (endsWithSlash && combined.back() != '/')
        combined += '/';
    // The size matters only for a buffer the caller supplies. It counts the closing zero, so a
    // text of exactly size bytes is refused.
    if (!out)
    {
        out = static_cast<char*>(std::malloc(combined.size() + 1));
        if (!out)
            return nullptr;
    }
    else if (combined.size() >= size)
        return nullptr;
    std::memcpy(out, combined.data(), combined.size());
    out[combined.size()] = 0;
    return out;
}

// Also true for an empty name, which is how its callers catch that case along with "." and "..".
bool OnlyDotsAndBlanks(std::string_view name)
{
    return name.find_first_not_of(". ") == std::string_view::npos;
}

bool IsNameSeparatorOrWildcard(char c)
{
    // strchr also finds the zero that ends its list, so a zero byte has to be ruled out
    // separately.
    return std::strchr("\"*/?|", c) != nullptr && c != 0;
}

bool IsUnsafeInName(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // the cast keeps UTF-8 text intact.
    const auto byte = uint8(c);
    return IsNameSeparatorOrWildcard(c) || c == '\\' || byte < 0x20 || byte == 0x7F;
}
} // namespace

void Splitpath(const char* path, char* drive, char* folder, char* name, char* extension)
{
    const PathParts parts = SplitParts(path ? path : "");
    // Paths here have no drive, so that part comes back empty.
    CopyPart({}, drive);
    CopyPart(parts.folder, folder);
    CopyPart(parts.name, name);
    CopyPart(parts.extension, extension);
}

void Splitpath(const cJXString& path, cJXString* drive, cJXString* folder, cJXString* name,
               cJXString* extension)
{
    const PathParts parts = SplitParts(ViewOf(path));
    AssignPart({}, drive);
    AssignPart(parts.folder, folder);
    AssignPart(parts.name, name);
    AssignPart(parts.extension, extension);
}

// On entry count is the number of pieces the caller has room for, on return the number filled,
// which is 0 when the split fails.
bool SplitDirectory(const char* path, char (*pieces)[kJXPathPartSize], int& count)
{
    std::vector<std::string> made;
    const bool ok = SplitPieces(path ? path : "", count, made);
    count = int(made.size());
    for (size_t i = 0; i < made.size(); ++i)
        CopyPart(made[i], pieces[i]);
    return ok;
}

bool SplitDirectory(const cJXString& path, cJXString* pieces, int& count)
{
    std::vector<std::string> made;
    const bool ok = SplitPieces(ViewOf(path), kMostStringPieces, made);
    const int filled = std::min(count, int(made.size()));
    for (int i = 0; i < filled; ++i)
        pieces[i].FromChar(made[i].data(), uint32(made[i].size()));
    // Folders that don't fit go in front of the last piece, nearest first. "a/b/c" with room for
    // two gives "c/" and "a/b/". The test on filled keeps the index from going below zero when
    // there are no pieces.
    for (size_t i = size_t(filled); filled > 0 && i < made.size(); ++i)
        pieces[filled - 1].Insert(0, made[i].data(), uint32(made[i].size()));
    count = filled;
    return ok;
}

char* Fullpath(char* out, const char* relative, unsigned long size, const char* base)
{
    if (!relative)
        return nullptr;
    return BuildFullpath(out, relative, size, base ? base : "");
}

char* Fullpath(char* out, const char* relative, unsigned long size)
{
    if (!relative)
        return nullptr;
    // An absolute path doesn't need the current directory, so it works even when that can't be
    // read.
    if (relative[0] == '/')
        return BuildFullpath(out, relative, size, "");
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    if (error)
        return nullptr;
    return BuildFullpath(out, relative, size, AsFolder(current));
}

bool Fullpath(cJXString& out, const cJXString& relative, const cJXString* base)
{
    // The result is built in a local buffer, so out keeps its old text when the call fails.
    char buffer[kJXFullPathSize];
    if (!Fullpath(buffer, relative.ToChar(), sizeof buffer, base ? base->ToChar() : ""))
        return false;
    out.FromChar(buffer);
    return true;
}

bool Fullpath(cJXString& out, const cJXString& relative)
{
    char buffer[kJXFullPathSize];
    if (!Fullpath(buffer, relative.ToChar(), sizeof buffer))
        return false;
    out.FromChar(buffer);
    return true;
}

bool IsFullPath(const cJXString& path)
{
    const std::string_view text = ViewOf(path);
    // Looking for "/." catches both "." and ".." after a slash, and also a name that merely starts
    // with a dot, as in "/a/.b".
    return !text.empty() && text[0] == '/' && text.find("/.") == std::string_view::npos;
}

bool ResolvePath(cJXString& out, const cJXString& path, const cJXString* base)
{
    if (IsFullPath(path))
    {
        out = path;
        return true;
    }
    return base ? Fullpath(out, path, base) : Fullpath(out, path);
}

bool IsFileNameValid(const cJXString& name, const cJXString*)
{
    const std::string_view text = ViewOf(name);
    if (text.size() > kNameBytes || OnlyDotsAndBlanks(text))
        return false;
    for (char c : text)
        if (IsNameSeparatorOrWildcard(c))
            return false;
    return true;
}

bool MakeFileNameValid(const cJXString& name, cJXString& out, const cJXString*)
{
    // Only what survives the trip through the system code page can be a name there.
    cJXString system;
    cJXString roundTrip;
    // When either conversion fails, the name is repaired from its original text instead.
    const bool converted = ConvertStringEncoding(name, system, kJXCodePageSystem) &&
                           ConvertStringEncoding(system, kJXCodePageSystem, roundTrip);
    std::string repaired;
    for (char c : ViewOf(converted ? roundTrip : name))
        if (!IsUnsafeInName(c))
            repaired += c;
    if (repaired.size() > kNameBytes)
        repaired.resize(kNameBytes);
    // The cut at 255 bytes can fall inside a UTF-8 character. Bytes are dropped from the end until
    // the text is valid, so a three-byte character that kept two bytes loses both.
    while (!repaired.empty() &&
           !UTF8IsStringValid(reinterpret_cast<const uint8*>(repaired.data()), uint32(repaired.size())))
        repaired.pop_back();
    if (OnlyDotsAndBlanks(repaired))
        repaired = "_";
    out.FromChar(repaired.data(), uint32(repaired.size()));
    return true;
}

bool MatchPattern(const char* text, const char* pattern)
{
    // Backtracks only to the last '*', trying its shortest run first: the
    // same answers as trying every split, without the exponential cost.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (*text)
    {
        // The star is tested before equality, so a '*' in the text can't use up the pattern's star
        // as an ordinary character.
        if (*pattern == '*')
        {
            starPattern = ++pattern;
            if (!*pattern)
                return true;
            starText = text;
        }
        else if (*pattern == '?' || *pattern == *text)
        {
            ++pattern;
            ++text;
        }
        else if (starPattern)
        {
            // Lets the last star take one more character and starts again behind it. For "aab" and
            // "*ab", b fails against the second a, the star takes the first a, and "ab" then
            // matches.
            pattern = starPattern;
            text = ++starText;
        }
        else
            return false;
    }
    // With the text used up, stars left over match nothing, while anything else left means
    // failure: "a?" doesn't match "a".
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}

bool WildcardMatch(const cJXString& text, const cJXString& pattern, bool caseSensitive)
{
    cJXString textCopy(text);
    cJXString patternCopy(pattern);
    if (!caseSensitive)
    {
        textCopy.MakeLower();
        patternCopy.MakeLower();
    }
    return MatchPattern(textCopy.ToChar(), patternCopy.ToChar());
}

void VQMAdjustPathSeparatorsForPlatform(const cJXString& in, cJXString& out)
{
    // Working on a copy lets in and out be the same string.
    std::string adjusted(in.Data(), in.Strlen());
    std::replace(adjusted.begin(), adjusted.end(), '\\', '/');
    out.FromChar(adjusted.data(), uint32(adjusted.size()));
}

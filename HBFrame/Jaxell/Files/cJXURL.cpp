/*
 * Splits a URL's text into parts, joins parts back into text, and resolves relative references
 * against a base. Parsing waits for the first getter, then cuts a copy of the text from the front:
 * scheme, user, server and port, and last the path with what follows it. Parameters, query and
 * fragment keep their leading ";", "?" or "#", so joining adds no separators for them. ChangeURL
 * fills a reference's empty parts from the base, rebuilds the text and leaves it to be parsed
 * afresh.
 */
#include "HBFrame/Jaxell/Files/cJXURL.h"

#include <algorithm>
#include <cstring>

namespace
{
// Positions are compared without a test for this value first, as in "question < hash", so it has
// to be larger than every real offset. It also serves as a count or start that means "to the end".
constexpr uint64 kURLNotFound = cIHBString::kNotFound;
// Ports are read from at most this many digits; longer runs are consumed.
constexpr uint32 kURLPortDigits = 15;
constexpr uint64 kURLHighestPort = 65535;

uint64 URLFind(const cJXString& text, const char* needle, uint64 start = 0)
{
    return text.Find(needle, start, true);
}

bool URLBegins(const cJXString& text, const char* prefix)
{
    return text.BeginsWith(prefix, std::strlen(prefix));
}

// The byte at the position, 0 past the end.
char URLCharAt(const cJXString& text, uint64 position)
{
    const cJXString one = text.Mid(position, 1);
    return one.Strlen() == 1 ? one.ToChar()[0] : '\0';
}

// Removes the first count bytes.
void URLDropFront(cJXString& text, uint64 count)
{
    text = text.Mid(std::min<uint64>(count, text.Strlen()), kURLNotFound);
}

// Moves the first count bytes of rest into part.
void URLTakeFront(cJXString& rest, uint64 count, cJXString& part)
{
    part = rest.Left(count);
    URLDropFront(rest, count);
}

struct tURLSchemeWord
{
    const char* word;
    uint32 type;
};

// Tested in order: "https" before "http".
const tURLSchemeWord kURLSchemeWords[] = {
    {"https", cJXURL::kURLTypeHTTPS}, {"http", cJXURL::kURLTypeHTTP},     {"file", cJXURL::kURLTypeFile},
    {"ftp", cJXURL::kURLTypeFTP},     {"mailto", cJXURL::kURLTypeMailTo}, {"news", cJXURL::kURLTypeNews},
    {"nntp", cJXURL::kURLTypeNews},   {"irc", cJXURL::kURLTypeIRC},
};

const tURLSchemeWord kURLHostPrefixes[] = {
    {"www.", cJXURL::kURLTypeHTTP},  {"ftp.", cJXURL::kURLTypeFTP}, {"news.", cJXURL::kURLTypeNews},
    {"nntp.", cJXURL::kURLTypeNews}, {"irc.", cJXURL::kURLTypeIRC},
};

bool IsSchemeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '.' || c == '-';
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where the segment that ends just before position begins: after the
// previous "/", or at 0.
uint64 URLSegmentStart(const cJXString& path, uint64 position)
{
    // Position 0 has nothing before it, and position - 1 would wrap around. For "/a/b" and
    // position 2 the slash at 0 is found and the result is 1.
    if (position == 0)
        return 0;
    const uint64 slash = path.RFind("/", position - 1, true);
    return slash == kURLNotFound ? 0 : slash + 1;
}
} // namespace

cJXURL::cJXURL(const cJXString& text) : mbAllowRelative(true), msFullURL(text) {}

cJXURL& cJXURL::operator=(const cJXURL& other)
{
    if (this == &other)
        return *this;
    mbAllowRelative = other.mbAllowRelative;
    mbParsed = other.mbParsed;
    mnURLType = other.mnURLType;
    msFullURL = other.msFullURL;
    msScheme = other.msScheme;
    msUsername = other.msUsername;
    msPassword = other.msPassword;
    msServer = other.msServer;
    msAbsolutePath = other.msAbsolutePath;
    msParameters = other.msParameters;
    msQuery = other.msQuery;
    msFragment = other.msFragment;
    mnPort = other.mnPort;
    return *this;
}

// Parses a copy, because Parse consumes its argument, and caches only success: a text that fails
// is parsed again at the next getter. The const getters change the mutable parts through this
// method, so threads sharing one object need a lock even for reading.
void cJXURL::EnsureParsed() const
{
    if (mbParsed)
        return;
    cJXString rest(msFullURL);
    mbParsed = Parse(rest);
}

uint32 cJXURL::GetURLType() const
{
    EnsureParsed();
    return mnURLType;
}

const cJXString& cJXURL::GetScheme() const
{
    EnsureParsed();
    return msScheme;
}

const cJXString& cJXURL::GetUsername() const
{
    EnsureParsed();
    return msUsername;
}

const cJXString& cJXURL::GetPassword() const
{
    EnsureParsed();
    return msPassword;
}

const cJXString& cJXURL::GetServer() const
{
    EnsureParsed();
    return msServer;
}

const cJXString& cJXURL::GetAbsolutePath() const
{
    EnsureParsed();
    return msAbsolutePath;
}

const cJXString& cJXURL::GetParameters() const
{
    EnsureParsed();
    return msParameters;
}

const cJXString& cJXURL::GetQuery() const
{
    EnsureParsed();
    return msQuery;
}

const cJXString& cJXURL::GetFragment() const
{
    EnsureParsed();
    return msFragment;
}

uint32 cJXURL::GetPort() const
{
    EnsureParsed();
    return mnPort;
}

void cJXURL::SetFullURL(const cJXString& text, bool reparse)
{
    if (reparse)
        mbParsed = false;
    msFullURL = text;
}

// Fills the parts from rest and leaves msFullURL alone, so the two can differ until
// MakeURLStringFromComponents is called. After a failure the next getter parses msFullURL instead
// and replaces these parts.
bool cJXURL::ParseURL(cJXString& rest)
{
    mbParsed = Parse(rest);
    return mbParsed;
}

void cJXURL::ClearComponents() const
{
    mnURLType = kURLTypeNone;
    for (cJXString* part : {&msScheme, &msUsername, &msPassword, &msServer, &msAbsolutePath, &msParameters,
                            &msQuery, &msFragment})
        *part = cJXString();
    mnPort = 0;
}

bool cJXURL::Parse(cJXString& rest) const
{
    ClearComponents();
    ParseScheme(rest);
    switch (mnURLType)
    {
    case kURLTypeOther:
        msAbsolutePath = rest;
        rest = cJXString();
        return true;
    case kURLTypeHTTP:
    case kURLTypeHTTPS:
    case kURLTypeIRC:
        // The user part has to go before the server is read: in "//me:pw@host" the first colon
        // would otherwise be taken for the start of a port.
        ParseUsernameAndPassword(rest);
        if (!ParseServerAndPort(rest))
            return false;
        ParseURLHTTP(rest);
        return true;
    case kURLTypeFile:
        ParseServerAndPort(rest);
        ParseURLFILE(rest);
        return true;
    case kURLTypeFTP:
        ParseUsernameAndPassword(rest);
        if (!ParseServerAndPort(rest))
            return false;
        ParseURLFTP(rest);
        return true;
    case kURLTypeMailTo:
        return ParseURLMailTo(rest);
    case kURLTypeNews:
        return ParseURLNNTP(rest);
    case kURLTypeRelative:
        if (!ParseServerAndPort(rest))
            return false;
        ParseURLHTTP(rest);
        return true;
    default:
        return false;
    }
}

void cJXURL::ParseScheme(cJXString& rest) const
{
    mnURLType = kURLTypeNone;
    msScheme = cJXString();
    if (URLBegins(rest, "URL:") || URLBegins(rest, "url:"))
        URLDropFront(rest, 4);
    if (URLBegins(rest, "mailto:"))
    {
        msScheme = "mailto";
        URLDropFront(rest, 7);
        mnURLType = kURLTypeMailTo;
        return;
    }
    const uint64 separator = URLFind(rest, "://");
    if (separator != kURLNotFound)
    {
        msScheme = rest.Left(separator);
        msScheme.MakeLower();
        URLDropFront(rest, separator + 1);
    }
    if (msScheme.Strlen() != 0)
        for (const tURLSchemeWord& word : kURLSchemeWords)
            if (URLBegins(msScheme, word.word))
            {
                mnURLType = word.type;
                return;
            }
    if (!mbAllowRelative)
    {
        for (const tURLSchemeWord& prefix : kURLHostPrefixes)
            if (URLBegins(rest, prefix.word))
            {
                mnURLType = prefix.type;
                break;
            }
        // A bare host gets the "//" it lacks, so that ParseServerAndPort finds a server. A text
        // that matched no prefix keeps type None, and Parse returns false.
        rest.Insert(0, "//", 2);
        return;
    }
    mnURLType = kURLTypeRelative;
    const uint64 colon = URLFind(rest, ":");
    if (colon == kURLNotFound || colon == 0)
        return;
    // A colon ends a scheme only when each character before it may stand in one. "tel:123" becomes
    // scheme "tel" and path "123", while the slash in "a/b:c" keeps that text relative.
    for (uint64 i = 0; i < colon; ++i)
        if (!IsSchemeCharacter(URLCharAt(rest, i)))
            return;
    mnURLType = kURLTypeOther;
    URLTakeFront(rest, colon, msScheme);
    URLDropFront(rest, 1);
}

void cJXURL::ParseUsernameAndPassword(cJXString& rest) const
{
    msUsername = cJXString();
    msPassword = cJXString();
    if (!URLBegins(rest, "//"))
        return;
    // The user part belongs to the authority: an "@" in the path, query or
    // fragment is not one.
    uint64 authorityEnd = rest.Strlen();
    for (const char* end : {"/", "?", "#"})
        authorityEnd = std::min(authorityEnd, URLFind(rest, end, 2));
    const uint64 at = URLFind(rest, "@", 2);
    if (at == kURLNotFound || at >= authorityEnd)
        return;
    // For "//me:pw@host/x" the "@" is at 7: user becomes "me:pw", and erasing 6 bytes from 2
    // leaves "//host/x". Just the first colon splits, so a password may hold more of them.
    const cJXString user = rest.Mid(2, at - 2);
    rest.Erase(2, uint32(at - 1));
    const uint64 colon = URLFind(user, ":");
    if (colon == kURLNotFound)
    {
        msUsername = user;
        return;
    }
    msUsername = user.Left(colon);
    msPassword = user.Mid(colon + 1, kURLNotFound);
}

bool cJXURL::ParseServerAndPort(cJXString& rest) const
{
    msServer = cJXString();
    mnPort = 0;
    if (!URLBegins(rest, "//"))
        return true;
    URLDropFront(rest, 2);
    if (mnURLType == kURLTypeFile)
        return true;
    const uint64 colon = URLFind(rest, ":");
    const uint64 slash = URLFind(rest, "/");
    if (colon != kURLNotFound && colon <= slash)
        return ParsePortDigits(rest, colon);
    if (slash != kURLNotFound)
    {
        URLTakeFront(rest, slash, msServer);
        return true;
    }
    // Without a slash the parameters, query or fragment may follow an http host directly:
    // "host?q=1" gives server "host" and leaves "?q=1" for ParseURLHTTP.
    if (mnURLType == kURLTypeHTTP || mnURLType == kURLTypeHTTPS)
        for (const char* end : {";", "?", "#"})
        {
            const uint64 position = URLFind(rest, end);
            if (position != kURLNotFound)
            {
                URLTakeFront(rest, position, msServer);
                break;
            }
        }
    if (msServer.Strlen() == 0)
        URLTakeFront(rest, rest.Strlen(), msServer);
    return true;
}

bool cJXURL::ParsePortDigits(cJXString& rest, uint64 colon) const
{
    uint64 end = colon + 1;
    uint64 port = 0;
    uint32 digits = 0;
    // Digits beyond the limit are passed over but not added, so the sum cannot overflow.
    // "host:8080/x" gives server "host", port 8080 and rest "/x"; a colon without digits gives
    // port 0, the same as no port.
    for (char c = URLCharAt(rest, end); c >= '0' && c <= '9'; c = URLCharAt(rest, ++end))
        if (digits++ < kURLPortDigits)
            port = port * 10 + uint64(c - '0');
    msServer = rest.Left(colon);
    URLDropFront(rest, end);
    if (port > kURLHighestPort)
        return false;
    mnPort = uint32(port);
    return true;
}

// Cuts from the left and searches again after each cut, because the offsets shift. "/a;p?q#f"
// gives path "/a", parameters ";p", query "?q" and fragment "#f".
void cJXURL::ParseURLHTTP(cJXString& rest) const
{
    msAbsolutePath = msParameters = msQuery = msFragment = cJXString();
    if (rest.Strlen() == 0)
    {
        // A relative reference keeps its empty path, which tells ResolveAgainst to take the base's
        // path; other types get the root.
        if (mnURLType != kURLTypeRelative)
            msAbsolutePath = "/";
        return;
    }
    const uint64 semicolon = URLFind(rest, ";");
    uint64 question = URLFind(rest, "?");
    uint64 hash = URLFind(rest, "#");
    // A ";" behind "?" or "#" belongs to the query or fragment and starts no parameters.
    if (semicolon != kURLNotFound && semicolon < question && semicolon < hash)
    {
        const uint64 end = question != kURLNotFound ? question : hash != kURLNotFound ? hash : rest.Strlen();
        msParameters = rest.Mid(semicolon, end - semicolon);
        msAbsolutePath = rest.Left(semicolon);
        URLDropFront(rest, end);
        question = URLFind(rest, "?");
        hash = URLFind(rest, "#");
    }
    if (question != kURLNotFound && question < hash)
    {
        const uint64 end = hash != kURLNotFound ? hash : rest.Strlen();
        msQuery = rest.Mid(question, end - question);
        if (msAbsolutePath.Strlen() == 0)
            msAbsolutePath = rest.Left(question);
        URLDropFront(rest, end);
        hash = URLFind(rest, "#");
    }
    if (hash != kURLNotFound)
    {
        if (msAbsolutePath.Strlen() == 0)
            msAbsolutePath = rest.Left(hash);
        msFragment = rest.Mid(hash, kURLNotFound);
        rest = cJXString();
    }
    if (msAbsolutePath.Strlen() == 0)
        msAbsolutePath = rest;
    rest = cJXString();
}

// Everything left is the path, with ";", "?" and "#" as plain characters. The mailto and news
// forms use the same rule, but fail when the path is empty.
void cJXURL::ParseURLFILE(cJXString& rest) const
{
    msParameters = msQuery = msFragment = cJXString();
    URLTakeFront(rest, rest.Strlen(), msAbsolutePath);
}

void cJXURL::ParseURLFTP(cJXString& rest) const
{
    msAbsolutePath = msParameters = msQuery = msFragment = cJXString();
    if (rest.Strlen() == 0)
    {
        msAbsolutePath = "/";
        return;
    }
    const uint64 semicolon = URLFind(rest, ";");
    // Parameters are the sole suffix split off: "/f;type=i" gives "/f" and ";type=i", while a "?"
    // or "#" before them stays in the path.
    if (semicolon != kURLNotFound)
    {
        msAbsolutePath = rest.Left(semicolon);
        msParameters = rest.Mid(semicolon, kURLNotFound);
    }
    else
        msAbsolutePath = rest;
    rest = cJXString();
}

bool cJXURL::ParseURLMailTo(cJXString& rest) const
{
    ParseURLFILE(rest);
    return msAbsolutePath.Strlen() != 0;
}

bool cJXURL::ParseURLNNTP(cJXString& rest) const
{
    return ParseURLMailTo(rest);
}

bool cJXURL::MakeURLStringFromComponents()
{
    EnsureParsed();
    cJXString text;
    const bool hasScheme = msScheme.Strlen() != 0;
    if (hasScheme)
        text.Append(msScheme).Append(":", 1);
    // A scheme-less reference without a server stays a plain path, and an
    // opaque "name:rest" keeps its rest as it was.
    const bool opaque = mnURLType == kURLTypeMailTo || mnURLType == kURLTypeOther;
    if (!opaque && (hasScheme || msServer.Strlen() != 0))
        text.Append("//", 2);
    if (msUsername.Strlen() != 0 || msPassword.Strlen() != 0)
    {
        text.Append(msUsername);
        if (msPassword.Strlen() != 0)
            text.Append(":", 1).Append(msPassword);
        text.Append("@", 1);
    }
    text.Append(msServer);
    if (mnPort != 0)
    {
        cJXString port;
        port.Sprintf(":%u", mnPort);
        text.Append(port);
    }
    text.Append(msAbsolutePath).Append(msParameters).Append(msQuery).Append(msFragment);
    msFullURL = text;
    return true;
}

bool cJXURL::ChangeURL(const cJXString& url, cJXURL* base)
{
    if (base && base->GetFullURL().Strlen() != 0)
        return ChangeURL(url, &base->GetFullURL());
    // The cast picks the string overload; a bare nullptr would fit both and not compile.
    return ChangeURL(url, static_cast<const cJXString*>(nullptr));
}

// The old text is cleared before url and base are read, so neither may refer to this object's own
// text.
bool cJXURL::ChangeURL(const cJXString& url, const cJXString* base)
{
    mbParsed = false;
    ClearComponents();
    msFullURL = cJXString();
    if (!base || base->Strlen() == 0)
    {
        msFullURL = url;
        EnsureParsed();
        return mbParsed;
    }
    if (url.Strlen() == 0)
    {
        msFullURL = *base;
        return true;
    }
    cJXURL reference(url);
    const cJXURL baseURL(*base);
    reference.EnsureParsed();
    baseURL.EnsureParsed();
    if (reference.GetScheme().Strlen() != 0 || !reference.mbParsed || !baseURL.mbParsed)
    {
        // An address of its own stands as it is. A reference or a base that
        // does not parse (a port out of range) resolves to nothing: its
        // parts would name another server.
        msFullURL = url;
        return reference.mbParsed && (reference.GetScheme().Strlen() != 0 || baseURL.mbParsed);
    }
    reference.ResolveAgainst(baseURL);
    reference.MakeURLStringFromComponents();
    // The resolved address is typed by its own scheme, so that a relative
    // link on an http page loads as http.
    *this = reference;
    // The assignment brought over type Relative with mbParsed set; clearing the flag makes the
    // next getter derive the type from the new text. mbAllowRelative was copied too, so this
    // object accepts relative references from now on.
    SetFullURL(reference.GetFullURL(), true);
    return true;
}

void cJXURL::ResolveAgainst(const cJXURL& base)
{
    msScheme = base.GetScheme();
    if (msServer.Strlen() == 0)
        msServer = base.GetServer();
    if (msUsername.Strlen() == 0)
        msUsername = base.GetUsername();
    if (msPassword.Strlen() == 0)
        msPassword = base.GetPassword();
    if (mnPort == 0)
        mnPort = base.GetPort();
    if (msAbsolutePath.Strlen() == 0)
    {
        msAbsolutePath = base.GetAbsolutePath();
        InheritQueryParts(base);
        return;
    }
    if (URLBegins(msAbsolutePath, "/"))
        return;
    const cJXString& basePath = base.GetAbsolutePath();
    const uint64 lastSlash = basePath.RFind("/", kURLNotFound, true);
    // The base's last segment gives way to the reference: "/a/b/c" with "../d" merges to
    // "/a/b/../d", which CanonicalizePath turns into "/a/d".
    cJXString merged = lastSlash == kURLNotFound ? basePath : basePath.Left(lastSlash + 1);
    merged.Append(msAbsolutePath);
    CanonicalizePath(merged);
    msAbsolutePath = merged;
}

// Goes through parameters, query and fragment in the order they stand in a URL and stops at the
// first one the reference has. "?q" thus takes the base's parameters but not its fragment, and
// "#f" takes parameters and query.
void cJXURL::InheritQueryParts(const cJXURL& base)
{
    if (msParameters.Strlen() != 0)
        return;
    msParameters = base.GetParameters();
    if (msQuery.Strlen() != 0)
        return;
    msQuery = base.GetQuery();
    if (msFragment.Strlen() == 0)
        msFragment = base.GetFragment();
}

bool cJXURL::CanonicalizePath(cJXString& path)
{
    // A dot in front means the match is the tail of "../", which has to stay for the loop further
    // down; "/a/./b" becomes "/a/b".
    for (uint64 found = URLFind(path, "./"); found != kURLNotFound; found = URLFind(path, "./", found + 1))
        if (found == 0 || URLCharAt(path, found - 1) != '.')
            path.Erase(uint32(found), 2);
    const uint64 length = path.Strlen();
    if (path.EndsWith(".", 1) && (length == 1 || URLCharAt(path, length - 2) == '/'))
        path.Erase(uint32(length - 1), 1);
    // Each pass removes a "/../" with the segment before it but keeps the slash in front. The
    // search starts over because the cut can form a new match: "/a/b/../../c" becomes "/a/../c",
    // then "/c".
    for (uint64 found = URLFind(path, "/../"); found != kURLNotFound; found = URLFind(path, "/../"))
    {
        // At the root there is no segment to remove, so "/../a" keeps one slash and becomes "/a".
        if (found == 0)
            path.Erase(0, 3);
        else
        {
            const uint64 start = URLSegmentStart(path, found);
            path.Erase(uint32(start), uint32(found + 4 - start));
        }
    }
    // A root with nothing above it stays the root.
    if (path.IsEqual("/..", 3, true))
        path = "/";
    else if (path.Strlen() > 3 && path.EndsWith("/..", 3) &&
             path.RFind("/", kURLNotFound, true) == path.Strlen() - 3)
    {
        // The segment above goes too, but its leading slash stays: "/a/b/.." becomes "/a/".
        const uint64 start = URLSegmentStart(path, path.Strlen() - 3);
        path.Erase(uint32(start), uint32(path.Strlen() - start));
    }
    return true;
}

bool cJXURL::ConvertPathFromEndodedForm(const cJXString& in, cJXString& out)
{
    std::string decoded;
    const uint64 length = in.Strlen();
    for (uint64 i = 0; i < length; ++i)
    {
        const char c = URLCharAt(in, i);
        // A "%" with fewer than two characters after it is copied as it stands.
        if (c != '%' || i + 2 >= length)
        {
            decoded.push_back(c);
            continue;
        }
        const int high = HexDigitValue(URLCharAt(in, i + 1));
        const int low = HexDigitValue(URLCharAt(in, i + 2));
        // "%41" gives "A", and an escape with a bad digit, such as "%zz", gives one space. Decoded
        // bytes are not looked at again, so "%2541" ends as "%41".
        decoded.push_back(high >= 0 && low >= 0 ? char(high * 16 + low) : ' ');
        i += 2;
    }
    out.FromChar(decoded.data(), uint32(decoded.size()));
    return true;
}

bool cJXURL::ConvertPathFromURLToLocalForm(const cJXString& in, cJXString& out)
{
    // Decoding comes first so that dots written as escapes count as steps: "a/%2e%2e/../b" decodes
    // to "a/../../b", is cut to "../b" and ends as "b".
    cJXString decoded;
    ConvertPathFromEndodedForm(in, decoded);
    // A NUL would end the path early at every file call.
    if (std::string_view(decoded.Data(), decoded.Strlen()).find('\0') != std::string_view::npos)
        return false;
    CanonicalizePath(decoded);
    // A relative path may not climb out of the folder it is taken from.
    while (URLBegins(decoded, "../"))
        URLDropFront(decoded, 3);
    if (decoded.IsEqual("..", 2, true))
        decoded = cJXString();
    // The result is stored last, so out keeps its value when the method returns false.
    out = decoded;
    return true;
}

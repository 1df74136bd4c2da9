/*
 * Keeps HTTP cookies in memory, picks those that go with a request and carries them between runs
 * in a data file. A cookie's text is split into pairs, its attributes are applied, gaps are filled
 * from the URL, and the result is checked against that URL before it replaces an equivalent
 * cookie. For a request the stored cookies are matched by expiry, scheme, domain, path and port.
 * mCookies holds the list and mEquivalents counts its keys. Locked methods call one another, so
 * mLock must let the thread that holds it in again.
 */
#include "HBFrame/HBWWW/cJXCookieManager.h"

#include "HBFrame/HBWWW/WWWDataFile.h"
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/Text/JXHexText.h"
#include "HBFrame/Net/JXNetwork/HTTPMessage.h"
#include "HBFrame/Net/JXNetwork/cJXHTTPClient.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <strings.h>
#include <system_error>
#include <vector>

namespace
{
constexpr uint32 kMaxItems = 40;
// Bounds the cookies put into one request header; further matches are left out.
constexpr uint32 kMaxHeaderCookies = 1000;
constexpr uint32 kMaxDataFileEntries = 10000;
// In bytes after decoding, so up to 32768 hex digits in the file.
constexpr uint32 kMaxBinaryCookie = 16384;
constexpr uint32 kOneDay = 86400;
constexpr uint32 kDefaultPort = 80;
constexpr int64 kHighestPort = 65535;
// A port item that is no port: it matches none, where a 0 would end the
// list and let the cookie go to every port.
constexpr int32 kNoPort = -1;
// Marks a cookie that goes back to the host that set it and to no other:
// the host is its domain, written without the leading "." a Domain gets.
constexpr const char* kHostOnlyName = "hostonly";
constexpr const char* kAdminSection = "Admin";
// Written in the Admin section to tell the reader that the cookie entries are hex digits.
constexpr const char* kBinaryKey = "Binary";

bool IsNamed(const std::string& name, const char* wanted)
{
    return strcasecmp(name.c_str(), wanted) == 0;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A decimal number that fills the text but for blanks around it; one past
// 64 bits reads as the nearest 64-bit value.
bool ReadCookieNumber(std::string_view text, int64& out)
{
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, last - first + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Refuses text with anything behind the digits, such as "12x", and text without digits, where
    // the end is still the start. A leading "-" is read, a "+" is not.
    if (end != text.data() + text.size())
        return false;
    // On overflow from_chars passes over the digits but leaves out untouched, so the sign picks
    // the limit: "99999999999999999999" becomes the highest int64.
    if (error == std::errc::result_out_of_range)
        out = text.front() == '-' ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();
    else if (error != std::errc())
        return false;
    return true;
}

// "80" gives 80; "0", "70000" and "abc" give kNoPort.
int32 PortItem(const std::string& text)
{
    int64 port = 0;
    return ReadCookieNumber(text, port) && port >= 1 && port <= kHighestPort ? int32(port) : kNoPort;
}

// The first character of the domain tells the two kinds apart: ".example.com" covers a domain,
// "example.com" a single host. ApplyAttribute puts the dot before a Domain that lacks it, so the
// kind needs no field of its own.
bool IsHostOnly(const CookieData& cookie)
{
    return !cookie.msDomain.empty() && cookie.msDomain.front() != '.';
}

// A host-only cookie's host is the server itself; a domain's servers end
// with it.
bool ServerMatches(const CookieData& cookie, std::string_view server)
{
    return IsHostOnly(cookie) ? server == cookie.msDomain : EndsWith(server, cookie.msDomain);
}

uint32 PortOf(const cJXURL* url)
{
    return url && url->GetPort() != 0 ? url->GetPort() : kDefaultPort;
}

// The list ends at its first 0 or after kMaxPorts items, and a list that starts with 0 allows any
// port. With 80, 8080, 0 the port 8080 passes and 443 does not.
bool PortAllowed(const CookieData& cookie, uint32 port)
{
    if (cookie.mnPorts[0] == 0)
        return true;
    for (uint32 i = 0; i < CookieData::kMaxPorts && cookie.mnPorts[i] != 0; ++i)
        if (uint32(cookie.mnPorts[i]) == port)
            return true;
    return false;
}

// The items of a text separated by separator; a text that has no separator
// at all is one item.
std::vector<std::string> SplitItems(const std::string& text, uint32 maxCount, bool quotes, char separator)
{
    std::vector<std::string> parts(maxCount);
    uint32 count = HTTPMessage::GetSeparatedStringList(text, parts.data(), maxCount, quotes, separator, true);
    if (count == 0 && !parts[0].empty())
        count = 1;
    parts.resize(count);
    return parts;
}

// A Port without a value ties the cookie to the port of the URL, or to 80 when there is no URL or
// its port is 0. The value "80,8080" gives the list 80, 8080; an unreadable item still takes its
// place, as kNoPort.
void SetPorts(CookieData& cookie, const std::string& value, const cJXURL* url)
{
    // PortAllowed stops at the first 0, so the places are zeroed first; otherwise items of an
    // earlier Port attribute would stay on the list.
    std::fill(std::begin(cookie.mnPorts), std::end(cookie.mnPorts), 0);
    if (value.empty())
    {
        cookie.mnPorts[0] = int32(PortOf(url));
        return;
    }
    const std::vector<std::string> items = SplitItems(value, CookieData::kMaxPorts, false, ',');
    for (uint32 i = 0; i < items.size(); ++i)
        cookie.mnPorts[i] = PortItem(items[i]);
}

// Index 7 gives "CookieData00007". The reader builds its keys here too, so a changed format would
// no longer find the entries of existing files.
std::string CookieKey(uint32 index)
{
    char key[32];
    std::snprintf(key, sizeof key, "CookieData%05u", index);
    return key;
}

// Cookies with equal keys replace each other.
std::string EquivalenceKey(const CookieData& cookie)
{
    if (cookie.mPairs.empty())
        return std::string();
    // The zero characters keep the parts apart: name "a" with domain "bc" must not give the key of
    // "ab" with "c". The value is left out, so a cookie with a new value replaces the old one.
    return cookie.mPairs[0].first + '\0' + cookie.msDomain + '\0' + cookie.msPath;
}

void AppendHeaderItem(std::string& header, const std::string& item)
{
    if (!header.empty())
        header += "; ";
    header += item;
}
} // namespace

cJXCookieManager::cJXCookieManager() = default;

cJXCookieManager::~cJXCookieManager() = default;

bool cJXCookieManager::Init()
{
    cJXLock lock(mLock);
    if (!mbInitialized)
    {
        // Reading the file clears the list first, so it is done only when there is nothing to
        // lose. SetCookieDataFilePath may have loaded the cookies already.
        if (mCookies.empty())
            ReadCookieDataFile();
        mbInitialized = true;
    }
    return true;
}

bool cJXCookieManager::Shutdown()
{
    cJXLock lock(mLock);
    if (mbInitialized)
    {
        // Must come before the clearing: with an empty list the write would remove the data file.
        WriteCookieDataFile();
        ClearCookies();
        mbInitialized = false;
    }
    return true;
}

uint32 cJXCookieManager::AddRef()
{
    cJXLock lock(mLock);
    return ++mnRefCount;
}

uint32 cJXCookieManager::Release()
{
    {
        cJXLock lock(mLock);
        // A count below 2 means the caller gives up the last reference; the count is then left as
        // it is and the object deleted.
        if (mnRefCount >= 2)
            return --mnRefCount;
    }
    // mLock is a member, so the block above has to let it go before the object is destroyed.
    delete this;
    return 0;
}

void cJXCookieManager::SetShouldEncryptCookieDataFile(bool binary)
{
    // Affects the next write, which then spells each cookie's text in hex digits. Reading goes by
    // the mark in the file, so both forms load whatever is set here.
    mbBinaryDataFile = binary;
}

bool cJXCookieManager::GetCookieDataFilePath(cJXString& path)
{
    cJXLock lock(mLock);
    path = mDataFilePath;
    return true;
}

bool cJXCookieManager::SetCookieDataFilePath(const cJXString& path)
{
    cJXLock lock(mLock);
    // A different path drops the cookies in memory and loads those of the new file; the same path
    // changes nothing.
    if (std::string_view(path.ToChar()) != std::string_view(mDataFilePath.ToChar()))
    {
        mDataFilePath = path;
        ReadCookieDataFile();
    }
    return true;
}

// Parses the text and stores the result. With a null URL the checks against a server are left out,
// which is how the data file is loaded.
bool cJXCookieManager::AddCookie(const std::string& text, const cJXString* url)
{
    if (text.empty())
        return false;
    CookieData cookie;
    cookie.msText = text;
    ParseCookieText(cookie, url);
    return AddCookie(cookie, url);
}

bool cJXCookieManager::AddCookie(const CookieData& cookie, const cJXString* url)
{
    cJXLock lock(mLock);
    // A cookie that has text but no pairs yet goes through the parser and comes back here with its
    // pairs.
    if (cookie.mPairs.empty())
        return !cookie.msText.empty() && AddCookie(cookie.msText, url);
    if (url)
    {
        cJXURL parsed;
        parsed.SetFullURL(*url, true);
        if (!PassesURLChecks(cookie, parsed))
            return false;
    }
    // The old cookie goes before the expiry is looked at. A server can therefore delete a cookie
    // by sending it again with Max-Age=0: the stored one is erased, the new one is not kept and
    // the result is false.
    const int32 equivalent = GetEquivalentCookieDataIndex(cookie);
    if (equivalent >= 0)
        EraseCookie(mCookies.begin() + equivalent);
    if (cookie.mnExpiry <= GetTimeNow() && cookie.mnExpiry != CookieData::kExpirySession)
        return false;
    // Makes room for several cookies at once, so that a full store does not have to search for a
    // victim at each addition.
    if (mCookies.size() >= mnCookieLimit)
        RemoveOldestCookies(4, nullptr);
    AppendCookie(cookie);
    return true;
}

// Decides whether a server may set this cookie. The path must begin the URL's path, and the port
// must be on the cookie's list; the domain rules depend on whether the cookie is host-only.
bool cJXCookieManager::PassesURLChecks(const CookieData& cookie, cJXURL& url) const
{
    const std::string_view path(url.GetAbsolutePath().ToChar());
    if (cookie.msPath.empty() || !path.starts_with(cookie.msPath))
        return false;
    const std::string& domain = cookie.msDomain;
    const std::string_view server(url.GetServer().ToChar());
    if (IsHostOnly(cookie))
        return server == domain && PortAllowed(cookie, PortOf(&url));
    // An empty domain is not host-only, so it comes this far and is refused for its length.
    if (domain.size() < 3 || domain.back() == '.' || domain.find('.') == std::string::npos)
        return false;
    // A leading dot needs a second one behind it: ".example.com" passes, ".com" does not.
    if (domain.front() == '.' && domain.find('.', 1) == std::string::npos)
        return false;
    if (!EndsWith(server, domain))
        return false;
    if (server.substr(0, server.size() - domain.size()).find('.') != std::string_view::npos)
        return false;
    return PortAllowed(cookie, PortOf(&url));
}

bool cJXCookieManager::RemoveAllCookies()
{
    cJXLock lock(mLock);
    ClearCookies();
    return true;
}

bool cJXCookieManager::GetCookieTextForURL(const cJXString& url, std::string& header)
{
    cJXURL parsed;
    parsed.SetFullURL(url, true);
    return GetCookieTextForURL(parsed, header);
}

// Builds the request's cookie text. A cookie with the pairs id=7, Path=/ and Version=1 gives
// "$Version=1; id=7; $Path=/". False means that no text came out.
bool cJXCookieManager::GetCookieTextForURL(cJXURL& url, std::string& header)
{
    cJXLock lock(mLock);
    header.clear();
    std::string version;
    const CookieData* cookie = nullptr;
    // The lock taken above must last through the loop, since cookie points into mCookies.
    for (uint32 index = 0; index < kMaxHeaderCookies && GetCookieDataForURL(url, &cookie, index); ++index)
    {
        for (const auto& [name, value] : cookie->mPairs)
        {
            if (IsNamed(name, "comment") || IsNamed(name, "commenturl") || IsNamed(name, "discard") ||
                IsNamed(name, "expires") || IsNamed(name, "max-age") || IsNamed(name, "secure"))
                continue;
            // The store's own mark is no attribute of the server's.
            if (&name != &cookie->mPairs.front().first && IsNamed(name, kHostOnlyName))
                continue;
            if (IsNamed(name, "version"))
            {
                // One version goes out for the whole header: the first one met among the matching
                // cookies.
                if (version.empty())
                    version = "$" + name + "=" + value;
                continue;
            }
            const bool dollar = IsNamed(name, "domain") || IsNamed(name, "path") || IsNamed(name, "port");
            AppendHeaderItem(header, (dollar ? "$" : "") + name + "=" + value);
        }
    }
    if (!version.empty())
        header = header.empty() ? version : version + "; " + header;
    return !header.empty();
}

// On entry count is the room in out, on return the number copied, which is smaller when fewer
// cookies are stored.
bool cJXCookieManager::EnumCookies(CookieData* out, uint32& count)
{
    cJXLock lock(mLock);
    count = std::min<uint32>(count, uint32(mCookies.size()));
    std::copy_n(mCookies.begin(), count, out);
    return true;
}

bool cJXCookieManager::ParseCookieText(CookieData& cookie, const cJXString* url)
{
    cJXLock lock(mLock);
    cJXURL parsed;
    if (url)
        parsed.SetFullURL(*url, true);
    const cJXURL* from = url ? &parsed : nullptr;
    // Copied before the reset below wipes it. The reset makes a second parse start from defaults
    // and not from the attributes of the first.
    const std::string text = cookie.msText;
    cookie = CookieData();
    cookie.msText = text;
    for (const std::string& item : SplitItems(text, kMaxItems, true, ';'))
    {
        // Splits at the first "=", so "a=b=c" is the name "a" with the value "b=c". An item
        // without one is a name with an empty value.
        const size_t equals = item.find('=');
        if (equals == std::string::npos)
            cookie.mPairs.emplace_back(item, std::string());
        else
            cookie.mPairs.emplace_back(item.substr(0, equals), item.substr(equals + 1));
    }
    // Attributes apply in the order of the text, so a later one overwrites an earlier one.
    // Expires, Max-Age and Discard set the same field, and the last that can be read decides.
    for (size_t i = 0; i < cookie.mPairs.size(); ++i)
    {
        const auto& [name, value] = cookie.mPairs[i];
        // The first pair is the cookie's own name and value, so a cookie may itself be called
        // "hostonly". Elsewhere the item sets the domain as written, without the dot that
        // ApplyAttribute would add and that would turn a host into a domain.
        if (i > 0 && IsNamed(name, kHostOnlyName))
            cookie.msDomain = value;
        else
            ApplyAttribute(cookie, name, value, from);
    }
    ApplyDefaults(cookie, from);
    return true;
}

// Sets the field that belongs to one attribute. A name that is none of these changes nothing here
// and lives on in mPairs.
void cJXCookieManager::ApplyAttribute(CookieData& cookie, const std::string& name, const std::string& value,
                                      const cJXURL* url)
{
    if (IsNamed(name, "Comment"))
        cookie.msComment = value;
    else if (IsNamed(name, "CommentURL"))
        cookie.msCommentURL = value;
    else if (IsNamed(name, "Domain"))
        cookie.msDomain = value.empty() || value.front() == '.' ? value : "." + value;
    else if (IsNamed(name, "Path"))
        cookie.msPath = value;
    else if (IsNamed(name, "Secure"))
        cookie.mnSecure = 1;
    else if (IsNamed(name, "Version"))
    {
        int64 version = 0;
        // A version that is no number, is negative or exceeds an int32 becomes 0.
        cookie.mnVersion =
            ReadCookieNumber(value, version) && version >= 0 && version <= std::numeric_limits<int32>::max()
                ? int32(version)
                : 0;
    }
    else if (IsNamed(name, "Discard"))
        cookie.mnExpiry = CookieData::kExpiryDiscarded;
    else if (IsNamed(name, "Expires"))
    {
        const uint32 when = uint32(cJXHTTPClient::TimeStringToSeconds(cJXString(value.c_str())));
        // A date that converts to 0 gives the cookie one day from now.
        cookie.mnExpiry = when != 0 ? when : GetTimeNow() + kOneDay;
    }
    else if (IsNamed(name, "Max-Age"))
        SetMaxAge(cookie, value);
    else if (IsNamed(name, "Port"))
        SetPorts(cookie, value, url);
}

// An age that is no number leaves the expiry alone; none left expires the
// cookie now; the longest lasts as long as an expiry can.
void cJXCookieManager::SetMaxAge(CookieData& cookie, const std::string& value)
{
    int64 seconds = 0;
    if (!ReadCookieNumber(value, seconds))
        return;
    // Added in 64 bits, because in 32 bits a long age would wrap round to a time in the past. An
    // age of 3600 ends an hour from now; the highest int64 is cut to 4294967295.
    const uint64 now = GetTimeNow();
    cookie.mnExpiry =
        seconds <= 0 ? uint32(now)
                     : uint32(std::min<uint64>(now + uint64(seconds), std::numeric_limits<uint32>::max()));
}

// Without a Domain the cookie is its server's alone, and its text says so,
// so that it stays so when the data file is read back.
void cJXCookieManager::ApplyDefaults(CookieData& cookie, const cJXURL* url) const
{
    // Without a URL the domain stays empty, and MatchesURL never picks such a cookie.
    if (cookie.msDomain.empty() && url)
    {
        const std::string host(url->GetServer().ToChar());
        cookie.msDomain = host;
        if (!host.empty())
            cookie.msText += std::string(";  ") + kHostOnlyName + "=" + host;
    }
    // The path used is added to the text as well, because the text is what the data file keeps.
    // Without a URL it is "/", which covers any path that starts with a slash.
    if (cookie.msPath.empty())
    {
        cookie.msPath = url ? url->GetAbsolutePath().ToChar() : "/";
        if (!cookie.msPath.empty())
            cookie.msText += "; path=" + cookie.msPath;
    }
}

bool cJXCookieManager::GetCookieDataForURL(const cJXString& url, CookieData& out, uint32 index)
{
    cJXURL parsed;
    parsed.SetFullURL(url, true);
    return GetCookieDataForURL(parsed, out, index);
}

bool cJXCookieManager::GetCookieDataForURL(cJXURL& url, CookieData& out, uint32 index)
{
    cJXLock lock(mLock);
    const CookieData* found = nullptr;
    if (!GetCookieDataForURL(url, &found, index))
        return false;
    // Copied while the lock is held, since found points into the list.
    out = *found;
    return true;
}

// Takes no lock itself: the caller must hold mLock, and the pointer is good until mCookies next
// changes.
bool cJXCookieManager::GetCookieDataForURL(cJXURL& url, const CookieData** out, uint32 index)
{
    const uint32 now = GetTimeNow();
    for (const CookieData& cookie : mCookies)
    {
        if (!MatchesURL(cookie, url, now))
            continue;
        // Counts down over the matching cookies, so index 0 gives the first match and index 2 the
        // third. Each call starts from the front of the list.
        if (index-- == 0)
        {
            *out = &cookie;
            return true;
        }
    }
    return false;
}

// Decides whether a stored cookie goes with a request. Unlike PassesURLChecks it puts no limit on
// the depth of the host: "a.b.example.com" receives a cookie of ".example.com", though it could
// not set one.
bool cJXCookieManager::MatchesURL(const CookieData& cookie, cJXURL& url, uint32 now) const
{
    if (cookie.mnExpiry <= now && cookie.mnExpiry != CookieData::kExpirySession)
        return false;
    if (cookie.mnSecure && url.GetURLType() != cJXURL::kURLTypeHTTPS)
        return false;
    if (cookie.msDomain.empty() || !ServerMatches(cookie, url.GetServer().ToChar()))
        return false;
    if (cookie.msPath.empty() || !std::string_view(url.GetAbsolutePath().ToChar()).starts_with(cookie.msPath))
        return false;
    return PortAllowed(cookie, PortOf(&url));
}

bool cJXCookieManager::ClearCookieDataFile()
{
    cJXLock lock(mLock);
    // A file that is not there counts as removed.
    if (!cJXFile::FileExists(mDataFilePath))
        return true;
    return cJXFile::Remove(mDataFilePath);
}

bool cJXCookieManager::ReadCookieDataFile()
{
    cJXLock lock(mLock);
    ClearCookies();
    std::vector<std::string> texts;
    // A damaged file gives no cookies rather than some of them.
    if (!ReadCookieTexts(texts))
        return true;
    // No URL is at hand here, so domain and path come from the text, including the items
    // ApplyDefaults added to it.
    for (const std::string& text : texts)
        AddCookie(text, nullptr);
    return true;
}

bool cJXCookieManager::ReadCookieTexts(std::vector<std::string>& texts)
{
    std::map<std::string, std::string> admin, entries;
    if (!ReadWWWDataSection(mDataFilePath, kDefaultCookieDataIniFileSection, entries))
        return false;
    ReadWWWDataSection(mDataFilePath, kAdminSection, admin);
    // The presence of the key decides, not its value. Keys are looked up in lower case although
    // the writer spells them "Binary" and "CookieData".
    const bool binary = admin.contains("binary");
    for (uint32 i = 0; i < kMaxDataFileEntries; ++i)
    {
        std::string key = CookieKey(i);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return char(std::tolower(uint8(c))); });
        const auto entry = entries.find(key);
        // Entries are numbered without gaps from 0, so the first missing key is the end of the
        // list.
        if (entry == entries.end())
            break;
        if (!binary)
        {
            texts.push_back(entry->second);
            continue;
        }
        const std::string& hex = entry->second;
        // Two digits make one byte, so an odd count is damage. The false return makes the caller
        // drop the texts gathered so far as well.
        if (hex.size() % 2 != 0 || hex.size() / 2 > kMaxBinaryCookie)
            return false;
        std::string bytes(hex.size() / 2, '\0');
        if (!ConvertASCIIArrayToBinaryData(hex.data(), uint32(hex.size()),
                                           reinterpret_cast<uint8*>(bytes.data())))
            return false;
        texts.push_back(bytes);
    }
    return true;
}

bool cJXCookieManager::WriteCookieDataFile()
{
    cJXLock lock(mLock);
    const std::string text = BuildCookieDataFile();
    // With nothing to keep, an old file has to go, or its cookies would return at the next start.
    if (text.empty())
        ClearCookieDataFile();
    else
        WriteWWWDataFile(mDataFilePath, text);
    return true;
}

std::string cJXCookieManager::BuildCookieDataFile()
{
    const uint32 now = GetTimeNow();
    std::string entries;
    uint32 written = 0;
    for (const CookieData& cookie : mCookies)
    {
        // Here kExpirySession gets no exception, unlike in AddCookie and MatchesURL.
        if (cookie.mnExpiry <= now)
            continue;
        std::string value = cookie.msText;
        if (mbBinaryDataFile)
        {
            // Two digits a byte and one place for a closing zero, which is cut off again below: a
            // text of 2 bytes takes 5 places and leaves 4 digits.
            value.assign(cookie.msText.size() * 2 + 1, '\0');
            ConvertBinaryDataToASCIIArray(reinterpret_cast<const uint8*>(cookie.msText.data()),
                                          uint32(cookie.msText.size()), value.data());
            value.pop_back();
        }
        // The number moves on only when the entry was taken. A skipped cookie must leave no gap,
        // since the reader stops at the first missing key.
        if (AppendWWWDataEntry(entries, CookieKey(written), value))
            ++written;
    }
    if (written == 0)
        return std::string();
    std::string text;
    if (mbBinaryDataFile)
    {
        AppendWWWDataSection(text, kAdminSection);
        AppendWWWDataEntry(text, kBinaryKey, "1");
    }
    // The entries were gathered apart from the headings, so that a store with nothing to write
    // gives an empty text and not bare section names.
    AppendWWWDataSection(text, kDefaultCookieDataIniFileSection);
    return text + entries;
}

uint32 cJXCookieManager::GetTimeNow()
{
    return uint32(std::time(nullptr));
}

uint32 cJXCookieManager::GetCookieCount()
{
    cJXLock lock(mLock);
    return uint32(mCookies.size());
}

int32 cJXCookieManager::GetEquivalentCookieDataIndex(const CookieData& cookie) const
{
    // The counted keys give a quick no for a cookie that has no equivalent, which saves the walk
    // through the list.
    const auto known = mEquivalents.find(EquivalenceKey(cookie));
    if (cookie.mPairs.empty() || known == mEquivalents.end())
        return -1;
    // The list has the last word. The three fields compared must stay the same as those in
    // EquivalenceKey.
    for (size_t i = 0; i < mCookies.size(); ++i)
    {
        const CookieData& stored = mCookies[i];
        if (!stored.mPairs.empty() && stored.mPairs[0].first == cookie.mPairs[0].first &&
            stored.msDomain == cookie.msDomain && stored.msPath == cookie.msPath)
            return int32(i);
    }
    return -1;
}

uint32 cJXCookieManager::RemoveExpiredCookies()
{
    const uint32 now = GetTimeNow();
    const size_t before = mCookies.size();
    std::erase_if(mCookies, [now](const CookieData& c)
                  { return c.mnExpiry < now && c.mnExpiry != CookieData::kExpirySession; });
    return uint32(before - mCookies.size());
}

// Expired cookies go first, whatever the filter, and count towards the number asked for, so the
// result can exceed count. After that the cookie with the earliest expiry goes, one at a time.
uint32 cJXCookieManager::RemoveOldestCookies(uint32 count, const std::string* domainFilter)
{
    uint32 removed = RemoveExpiredCookies();
    const uint32 now = GetTimeNow();
    // A session cookie is ranked as if it ended now, so it goes before cookies that still have
    // time left.
    const auto expiry = [now](const CookieData& c)
    { return c.mnExpiry == CookieData::kExpirySession ? now : c.mnExpiry; };
    // A filter spares the cookies whose domain occurs in its text; a null or empty filter spares
    // none.
    const auto candidate = [domainFilter](const CookieData& c)
    { return !domainFilter || domainFilter->empty() || domainFilter->find(c.msDomain) == std::string::npos; };
    while (removed < count)
    {
        auto oldest = mCookies.end();
        // Among equal expiries the one nearest the front wins, which is the one added earliest, as
        // new cookies go to the end.
        for (auto it = mCookies.begin(); it != mCookies.end(); ++it)
            if (candidate(*it) && (oldest == mCookies.end() || expiry(*it) < expiry(*oldest)))
                oldest = it;
        // No candidate is left, so fewer than count may be removed.
        if (oldest == mCookies.end())
            break;
        EraseCookie(oldest);
        ++removed;
    }
    return removed;
}

// Cookies are added to the list here, together with the count of their key; a plain push_back
// would leave GetEquivalentCookieDataIndex unable to find them.
void cJXCookieManager::AppendCookie(const CookieData& cookie)
{
    mCookies.push_back(cookie);
    ++mEquivalents[EquivalenceKey(cookie)];
}

std::vector<CookieData>::iterator cJXCookieManager::EraseCookie(std::vector<CookieData>::iterator cookie)
{
    // The key is looked up before the erase, after which the iterator no longer refers to this
    // cookie.
    const auto known = mEquivalents.find(EquivalenceKey(*cookie));
    if (known != mEquivalents.end() && --known->second == 0)
        mEquivalents.erase(known);
    return mCookies.erase(cookie);
}

void cJXCookieManager::ClearCookies()
{
    // Both go together, because the counts describe the list.
    mCookies.clear();
    mEquivalents.clear();
}

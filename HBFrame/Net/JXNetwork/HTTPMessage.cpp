#include "HBFrame/Net/JXNetwork/HTTPMessage.h"

#include "HBFrame/Net/JXNetwork/JXNetText.h"

namespace
{
// The general, request, response and entity fields of HTTP/1.1, then four more.
constexpr const char* kFieldNames[] = {
    "Cache-Control",
    "Connection",
    "Date",
    "Pragma",
    "Transfer-Encoding",
    "Upgrade",
    "Via",
    "Accept",
    "Accept-Charset",
    "Accept-Encoding",
    "Accept-Language",
    "Authorization",
    "From",
    "Host",
    "If-Modified-Since",
    "If-Match",
    "If-None-Match",
    "If-Range",
    "If-Unmodified-Since",
    "Max-Forwards",
    "Proxy-Authorization",
    "Range",
    "Referer",
    "User-Agent",
    "Age",
    "Location",
    "Proxy-Authenticate",
    "Public",
    "Retry-After",
    "Server",
    "Vary",
    "Warning",
    "WWW-Authenticate",
    "Allow",
    "Content-Base",
    "Content-Encoding",
    "Content-Language",
    "Content-Length",
    "Content-Location",
    "Content-MD5",
    "Content-Range",
    "Content-Type",
    "ETag",
    "Expires",
    "Last-Modified",
    "Alternates",
    "Content-Version",
    "Derived-From",
    "Link",
    "URI",
    "Keep-Alive",
    "Set-Cookie",
    "Set-Cookie2",
    "Cookie",
};
static_assert(std::size(kFieldNames) == HTTPMessage::kLastField);

void TrimIf(std::string& part, bool trim)
{
    if (trim)
        part = nJXNetText::TrimBlanks(part);
}
} // namespace

void HTTPMessage::AddMessageHeaderEntry(const std::string& name, const std::string& value)
{
    mHeaderEntries.emplace_back(name, value);
}

bool HTTPMessage::GetMessageHeaderEntryCopy(const std::string& name, std::string* value, uint32 index) const
{
    uint32 matches = 0;
    for (const auto& [entryName, entryValue] : mHeaderEntries)
    {
        if (!nJXNetText::EqualsIgnoringCase(entryName, name) || matches++ < index)
            continue;
        if (value)
            *value = entryValue;
        return true;
    }
    if (value)
        value->clear();
    return false;
}

bool HTTPMessage::GetMessageHeaderEntryCopy(int field, std::string* value, uint32 index) const
{
    const char* name = MessageHeaderFieldToFieldString(field);
    return name && GetMessageHeaderEntryCopy(std::string(name), value, index);
}

const char* HTTPMessage::MessageHeaderFieldToFieldString(int field)
{
    if (field < kFirstField || field > kLastField)
        return nullptr;
    return kFieldNames[field - kFirstField];
}

uint32 HTTPMessage::GetSeparatedStringList(const std::string& text, std::string* parts, uint32 maxCount,
                                           bool handleQuotes, char separator, bool trim)
{
    if (maxCount == 0)
        return 0;
    for (uint32 i = 0; i < maxCount; ++i)
        parts[i].clear();

    uint32 count = 0;
    bool quoted = false;
    for (char byte : text)
    {
        if (handleQuotes && byte == '"')
            quoted = !quoted;
        else if (quoted || byte != separator)
            parts[count] += byte;
        else
        {
            TrimIf(parts[count], trim);
            if (++count == maxCount)
                return count;
        }
    }
    if (!parts[count].empty())
        TrimIf(parts[count++], trim);

    // A text of nothing but quotes counts no part; it is kept whole.
    if (count == 0 && !text.empty())
    {
        parts[0] = text;
        TrimIf(parts[0], trim);
    }
    return count;
}

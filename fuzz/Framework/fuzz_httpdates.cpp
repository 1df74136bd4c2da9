// The HTTP date and header helpers on arbitrary text. A date is recognised
// only below 48 bytes, parses only when recognised, keeps its fields in
// range and gives seconds only when it parses. Split into parts at the
// separator the first byte names, into at most as many parts as the second
// byte says, no part holds more than the text. Read as header lines of
// "name:value", every entry is found again by its name in either case.
#include "HBFrame/Jaxell/Text/JXCaseMapping.h"
#include "HBFrame/Net/JXNetwork/HTTPMessage.h"
#include "HBFrame/Net/JXNetwork/cJXHTTPClient.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_httpdates
{
namespace
{
void CheckDate(const std::string& bytes)
{
    cJXString text;
    text.FromChar(bytes.data(), static_cast<uint32>(bytes.size()));
    const int type = cJXHTTPClient::GetDateTypeFromString(text);
    FuzzRequire(type >= cJXHTTPClient::kDateNotRecognised && type <= cJXHTTPClient::kDateAsctime);
    FuzzRequire(bytes.size() < cJXHTTPClient::kMaxDateLength || type == cJXHTTPClient::kDateNotRecognised);
    uint32 weekday, day, month, year, dayOfYear, hour, minute, second;
    const bool parsed =
        cJXHTTPClient::ParseDateTimeString(text, weekday, day, month, year, dayOfYear, hour, minute, second);
    FuzzRequire(!parsed || type != cJXHTTPClient::kDateNotRecognised);
    FuzzRequire(!parsed || (weekday <= 7 && month <= 12 && year >= 100));
    FuzzRequire(parsed || cJXHTTPClient::TimeStringToSeconds(text) == 0);
}

void CheckSplit(const std::string& text, char separator, uint32 maxCount)
{
    std::vector<std::string> parts(maxCount);
    for (bool quotes : {true, false})
        for (bool trim : {true, false})
        {
            const uint32 count =
                HTTPMessage::GetSeparatedStringList(text, parts.data(), maxCount, quotes, separator, trim);
            FuzzRequire(count <= maxCount);
            size_t total = 0;
            for (const std::string& part : parts)
                total += part.size();
            FuzzRequire(total <= text.size());
        }
}

void CheckHeaders(const std::string& text)
{
    HTTPMessage message;
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size() && names.size() < 64)
    {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const size_t colon = line.find(':');
        names.push_back(line.substr(0, colon));
        message.AddMessageHeaderEntry(names.back(), colon == std::string::npos ? "" : line.substr(colon + 1));
        start = end + 1;
    }
    for (std::string name : names)
    {
        FuzzRequire(message.GetMessageHeaderEntryCopy(name, nullptr, 0));
        for (char& c : name)
            c = static_cast<char>(JXToupperWImp(static_cast<unsigned char>(c)));
        std::string value = "stale";
        FuzzRequire(message.GetMessageHeaderEntryCopy(name, &value, 0));
        FuzzRequire(!message.GetMessageHeaderEntryCopy(name, &value, static_cast<uint32>(names.size())));
        FuzzRequire(value.empty());
    }
    for (int field = HTTPMessage::kFirstField - 1; field <= HTTPMessage::kLastField + 1; ++field)
        message.GetMessageHeaderEntryCopy(field, nullptr, 0);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDate(bytes);
    if (size >= 2)
        CheckSplit(bytes.substr(2), static_cast<char>(data[0]), data[1] % 16);
    CheckHeaders(bytes);
    return 0;
}
} // namespace fuzz_httpdates

QM_FUZZ_ENTRY(httpdates)

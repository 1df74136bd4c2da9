// Arbitrary bytes as a localized strings file, loaded whole unless it is over
// the size limit. The first lines of the input are also read here on their
// own and their keys looked up: a line the reader takes must give its key, the
// first such line of a key gives its text, and every text found is UTF-8, one
// line long, without blanks at its ends and within the size limit. The empty
// key is never found.
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cLocalizedStrings.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace fuzz_localizedstrings
{
namespace
{
constexpr size_t kLinesChecked = 16;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string WithoutEdgeBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

bool IsUTF8(std::string_view text)
{
    return UTF8IsStringValid(reinterpret_cast<const uint8*>(text.data()), uint32(text.size()));
}

void CheckText(const std::string& text)
{
    FuzzRequire(IsUTF8(text) && text.find('\n') == std::string::npos);
    FuzzRequire(text.size() < cLocalizedStrings::kMaxFileSize);
    FuzzRequire(text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back())));
}

// Looks up the key of each of the first lines that holds a '=' and checks
// what the reader promises for it.
void CheckFirstLines(const cLocalizedStrings& strings, std::string_view input)
{
    std::set<std::string> defined;
    for (size_t line = 0; line < kLinesChecked && !input.empty(); ++line)
    {
        const std::string_view text = input.substr(0, input.find('\n'));
        input.remove_prefix(std::min(input.size(), text.size() + 1));
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string key = WithoutEdgeBlanks(text.substr(0, equals));
        const std::string* found = strings.Find(key);
        if (found)
            CheckText(*found);
        if (key.empty() || text.front() == '#' || !IsUTF8(text))
            continue;
        FuzzRequire(found != nullptr);
        if (defined.insert(key).second)
            FuzzRequire(*found == WithoutEdgeBlanks(text.substr(equals + 1)));
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cLocalizedStrings strings;
    const bool loaded = strings.Load(file.Write(data, size));
    FuzzRequire(loaded == (size <= cLocalizedStrings::kMaxFileSize));
    FuzzRequire(strings.Find("") == nullptr);
    if (loaded)
        CheckFirstLines(strings, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
} // namespace fuzz_localizedstrings

QM_FUZZ_ENTRY(localizedstrings)

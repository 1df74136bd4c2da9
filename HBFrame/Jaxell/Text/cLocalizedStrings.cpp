/*
 * Reads one language's key=value file into a map and answers lookups from it. Load empties the
 * map, takes in the file through ReadBounded and hands it line by line to ParseLine, which stores
 * or drops each line. Find returns a pointer into that map, so the pointer must not be used after
 * the next Load or the end of the object. CopyString runs the whole path on a temporary object, so
 * each call reads the file again.
 */
#include "HBFrame/Jaxell/Text/cLocalizedStrings.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdio>
#include <cstring>

namespace
{
// CR counts as a blank because Load splits at LF alone; a CR LF file would otherwise leave a CR at
// the end of its values.
constexpr const char* kLineBlanks = " \t\r";

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(kLineBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kLineBlanks) - first + 1);
}

// The whole file, or false when it cannot be read or exceeds the limit.
bool ReadBounded(const std::string& path, std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    text.clear();
    char chunk[4096];
    size_t count = 0;
    // Reading stops once the text has passed the limit, so an oversized file costs at most one
    // chunk too many and is still told apart from one of exactly kMaxFileSize bytes.
    while (text.size() <= cLocalizedStrings::kMaxFileSize &&
           (count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, count);
    const bool whole = !std::ferror(file) && text.size() <= cLocalizedStrings::kMaxFileSize;
    std::fclose(file);
    return whole;
}

std::string LanguageFolder()
{
    cJXString name;
    cIHBLanguageManager* languages = JX::LM();
    if (!languages || !languages->GetLanguageDirectoryName(name, 0) || name.Strlen() == 0)
        return "English";
    return name.Data();
}
} // namespace

bool cLocalizedStrings::Load(const std::string& path)
{
    mTexts.clear();
    std::string text;
    if (!ReadBounded(path, text))
        return false;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ParseLine(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

void cLocalizedStrings::ParseLine(const std::string& line)
{
    const size_t equals = line.find('=');
    // Finding '=' first proves the line is not empty before line[0] is looked at.
    if (equals == std::string::npos || line[0] == '#' ||
        !UTF8IsStringValid(reinterpret_cast<const uint8*>(line.data()), uint32(line.size())))
        return;
    std::string key = Trimmed(line.substr(0, equals));
    // emplace leaves an existing entry alone, which is what makes the first line of a key win.
    if (!key.empty())
        mTexts.emplace(std::move(key), Trimmed(line.substr(equals + 1)));
}

const std::string* cLocalizedStrings::Find(const std::string& key) const
{
    const auto text = mTexts.find(key);
    return text == mTexts.end() ? nullptr : &text->second;
}

std::string cLocalizedStrings::CurrentLanguagePath()
{
    cJXString data;
    if (!JX::DDir(data) || data.Strlen() == 0)
        return {};
    return std::string(data.Data()) + LanguageFolder() + "/" + kFileName;
}

bool cLocalizedStrings::CopyString(const char* key, char* buffer, uint32 size)
{
    cLocalizedStrings strings;
    const std::string path = CurrentLanguagePath();
    if (path.empty() || !strings.Load(path))
        return false;
    const std::string* text = strings.Find(key);
    // size must also hold the terminating 0: a text of 5 bytes needs size 6, and size 0 fails for
    // any text.
    if (!text || text->size() >= size)
        return false;
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    return true;
}

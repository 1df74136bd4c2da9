#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <string>

// The application's localized texts by key: one UTF-8 file per language,
// "LocalizedStrings.txt" in the language's folder of the data folder, of
// "key=value" lines. Blanks around keys and values are dropped; empty lines,
// lines starting with '#', lines without '=' or that are not UTF-8 are
// skipped. The first line of a key wins.
class cLocalizedStrings
{
public:
    static constexpr const char* kFileName = "LocalizedStrings.txt";
    // A larger file is not one of ours and is not read.
    static constexpr uint64 kMaxFileSize = 1 << 20;

    // False, with no texts, when the file cannot be read whole or is too big.
    bool Load(const std::string& path);
    // Null when the key is absent.
    const std::string* Find(const std::string& key) const;

    // The file of the current language (English without a language
    // manager); empty without a data folder.
    static std::string CurrentLanguagePath();
    // The current language's text of the key into buffer (size bytes with
    // the terminating 0). False, buffer untouched, when there is no such
    // text or it does not fit.
    static bool CopyString(const char* key, char* buffer, uint32 size);

private:
    void ParseLine(const std::string& line);

    std::map<std::string, std::string> mTexts;
};

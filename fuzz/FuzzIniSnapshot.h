#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "fuzz/FuzzRequire.h"

#include <string>
#include <utility>
#include <vector>

// What an ini file gives: its sections in order, each with the entries it
// enumerates and what a lookup of each key finds. Every section and key it
// lists must be found again by name.
struct FuzzIniSection
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> lookedUp;

    bool operator==(const FuzzIniSection&) const = default;
};

inline std::string FuzzIniText(const cIHBString& text)
{
    return std::string(text.Data(), text.Strlen());
}

// Back to the ini file's own strings, embedded nul bytes and all.
inline cJXString FuzzIniString(const std::string& text)
{
    cJXString string;
    string.FromChar(text.data(), uint32(text.size()));
    return string;
}

inline std::vector<FuzzIniSection> FuzzIniSnapshot(cJXIniFile& ini)
{
    using Pairs = std::vector<std::pair<cJXString, cJXString>>;
    const auto collect = [](const cJXString& key, const cJXString& value, void* context)
    { static_cast<Pairs*>(context)->emplace_back(key, value); };

    Pairs names;
    ini.EnumSections(collect, &names);
    std::vector<FuzzIniSection> sections;
    for (const auto& [name, unused] : names)
    {
        FuzzRequire(ini.SectionExists(name));
        FuzzIniSection& snapshot = sections.emplace_back();
        snapshot.name = FuzzIniText(name);
        Pairs entries;
        ini.EnumEntries(name, collect, &entries);
        for (const auto& [key, value] : entries)
        {
            cJXString found;
            FuzzRequire(ini.ReadEntry(name, key, found));
            snapshot.entries.emplace_back(FuzzIniText(key), FuzzIniText(value));
            snapshot.lookedUp.push_back(FuzzIniText(found));
        }
    }
    return sections;
}

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>

// Sets of language IDs (below 64) as bit masks, written as single IDs and
// ranges: JXLanguages({1, 2, {17, 20}}).
struct sJXLanguageRange
{
    constexpr sJXLanguageRange(uint32 id) : first(id), last(id) {}
    constexpr sJXLanguageRange(uint32 from, uint32 to) : first(from), last(to) {}
    uint32 first;
    uint32 last;
};

using JXLanguageSet = uint64;

constexpr JXLanguageSet JXLanguages(std::initializer_list<sJXLanguageRange> ranges)
{
    JXLanguageSet set = 0;
    for (const sJXLanguageRange& range : ranges)
        for (uint32 id = range.first; id <= range.last; ++id)
            set |= JXLanguageSet(1) << id;
    return set;
}

constexpr bool JXHoldsLanguage(JXLanguageSet set, uint32 language)
{
    return language < 64 && ((set >> language) & 1) != 0;
}

// A value chosen by language: the first entry whose set holds the language.
template <typename Value> struct sJXByLanguage
{
    JXLanguageSet languages;
    Value value;
};

template <typename Value, size_t Count>
constexpr Value JXChooseByLanguage(const sJXByLanguage<Value> (&table)[Count], uint32 language,
                                   Value otherwise)
{
    for (const sJXByLanguage<Value>& entry : table)
        if (JXHoldsLanguage(entry.languages, language))
            return entry.value;
    return otherwise;
}

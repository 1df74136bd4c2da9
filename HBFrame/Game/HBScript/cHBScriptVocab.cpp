/*
 * Keeps words in an ordered map whose comparison ignores case, with one counted reference for each
 * stored value that is not null. Entries leave the map before their values are released.
 */
#include "HBFrame/Game/HBScript/cHBScriptVocab.h"

#include "HBFrame/Jaxell/Objects/cJXVariant.h"

#include <strings.h>

cHBScriptVocab::~cHBScriptVocab()
{
    Clear();
}

// Answers whether left sorts before right, not whether they are equal; two words of which neither
// sorts first share one entry.
bool cHBScriptVocab::l_stricmp(const cJXString& left, const cJXString& right)
{
    return strcasecmp(left.ToChar(), right.ToChar()) < 0;
}

bool cHBScriptVocab::AddTranslation(const cIHBString& word, cIHBVariant* value)
{
    const auto [entry, added] = mWords.emplace(cJXString(word), value);
    if (added && value)
        value->AddRef();
    return added;
}

bool cHBScriptVocab::AddTranslation(const cIHBString& word, uint32 value)
{
    // The local reference keeps the variant alive during the call and frees it when the word was
    // present already.
    cJXVariant* variant = new cJXVariant(value);
    variant->AddRef();
    const bool added = AddTranslation(word, variant);
    variant->Release();
    return added;
}

bool cHBScriptVocab::RemoveTranslation(const cIHBString& word)
{
    const auto entry = mWords.find(cJXString(word));
    if (entry == mWords.end())
        return false;
    cIHBVariant* value = entry->second;
    mWords.erase(entry);
    if (value)
        value->Release();
    return true;
}

bool cHBScriptVocab::GetTranslation(const cIHBString& word, cIHBVariant** out)
{
    const auto entry = mWords.find(cJXString(word));
    if (entry == mWords.end())
        return false;
    *out = entry->second;
    if (*out)
        (*out)->AddRef();
    return true;
}

bool cHBScriptVocab::Clear()
{
    // Emptied before the releases, so that a value's destruction never meets
    // a half-cleared map.
    auto words = std::move(mWords);
    mWords.clear();
    for (auto& [word, value] : words)
        if (value)
            value->Release();
    return true;
}

/*
 * Replaces tokens written between two "#" signs in a text, given directly or loaded as a resource
 * by key. Doubled signs are first hidden behind a placeholder, then each token's name is cut out,
 * looked up and its replacement appended, and at the end the placeholders become "#" again. The
 * lookup tries fixed values, then the function set for the name, then the fallbacks. The result is
 * true only if every token found an answer, but the output is written either way.
 */
#include "VQMLib/Properties/cKZStringDetokenizer.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace
{
constexpr char kTokenDelimiter = '#';
// Stands for a literal "#" while the tokens are found.
constexpr char kLiteralDelimiter = '\0';

// Each "##" becomes one literal "#": the first "#" goes, the second becomes
// the placeholder. Pairs are taken from the start, so "###" is a literal "#"
// followed by a delimiter. One pass, however many pairs the text holds.
void CollapseDoubledDelimiters(std::string& text)
{
    // Reads at one index and writes at another that never runs ahead, so the text can be rewritten
    // in place. "a##b" shrinks from four bytes to three, with the placeholder in the middle.
    size_t kept = 0;
    for (size_t at = 0; at < text.size(); ++at, ++kept)
    {
        const bool doubled =
            text[at] == kTokenDelimiter && at + 1 < text.size() && text[at + 1] == kTokenDelimiter;
        text[kept] = doubled ? kLiteralDelimiter : text[at];
        at += doubled ? 1 : 0;
    }
    text.resize(kept);
}

cJXString TokenName(const std::string& text, size_t open, size_t close)
{
    cJXString name;
    // For "#City#" the signs are at 0 and 5, so four bytes are taken from index 1.
    name.FromChar(text.data() + open + 1, uint32(close - open - 1));
    name.Trim();
    return name;
}
} // namespace

bool cKZStringDetokenizer::CaseInsensitiveStringCompare::operator()(const cJXString& a,
                                                                    const cJXString& b) const
{
    const uint32 shorter = std::min(a.Strlen(), b.Strlen());
    const int order = strncasecmp(a.Data(), b.Data(), shorter);
    // "City" and "CityHall" agree over four bytes, so the lengths 4 and 8 decide. Without this
    // step both would count as the same key in the maps.
    return order != 0 ? order < 0 : a.Strlen() < b.Strlen();
}

void cKZStringDetokenizer::SetTokenReplacementValue(const cIHBString& token, const cIHBString& value)
{
    // Setting a name again, in whatever case, replaces its earlier value.
    mValues.insert_or_assign(cJXString(token), cJXString(value));
}

void cKZStringDetokenizer::SetTokenReplacementMethod(const cIHBString& token, tReplacementFunction function,
                                                     void* context)
{
    mMethods.insert_or_assign(cJXString(token), tMethodDef{function, context});
}

void cKZStringDetokenizer::AddUnknownTokenReplacementMethod(tReplacementFunction function, void* context,
                                                            bool add)
{
    // Entries are matched by function alone. Adding a function again keeps its first context, and
    // removing one ignores the context passed in.
    const auto found =
        std::find_if(mFallbacks.begin(), mFallbacks.end(),
                     [function](const tMethodDef& entry) { return entry.mFunction == function; });
    if (add && found == mFallbacks.end())
        mFallbacks.push_back({function, context});
    else if (!add && found != mFallbacks.end())
        mFallbacks.erase(found);
}

bool cKZStringDetokenizer::Detokenize(const cIHBString& in, cIHBString& out)
{
    return PerformDetokenize(in, out);
}

bool cKZStringDetokenizer::Detokenize(const cHBPersistResourceKey& key, cIHBString& out)
{
    cJXAutoRefCount<cIHBString> text;
    if (!WL::spRM || !WL::spRM->GetResource(key, cIHBString::kIID, text.AsPPVoidParam(), 0, nullptr) || !text)
        return false;
    return PerformDetokenize(*text, out);
}

bool cKZStringDetokenizer::PerformDetokenize(const cIHBString& text, cIHBString& out)
{
    // Work is done on a copy, so writing the output cannot disturb the text still being read.
    std::string work(text.Data(), text.Strlen());
    if (work.find(kTokenDelimiter) == std::string::npos)
    {
        // in and out may be one string.
        out.FromChar(work.data(), uint32(work.size()));
        return true;
    }
    // Must come before the search for tokens, or "##" would be taken as a token with an empty
    // name.
    CollapseDoubledDelimiters(work);
    std::string result;
    bool allFound = true;
    size_t position = 0;
    for (size_t open = work.find(kTokenDelimiter); open != std::string::npos;
         open = work.find(kTokenDelimiter, position))
    {
        // In "Hi #City#!" the signs are at 3 and 8: "Hi " is copied, the token replaced, and the
        // search goes on at 9. Replacements go straight to the result, so a "#" inside one does
        // not start a new token.
        result.append(work, position, open - position);
        const size_t close = work.find(kTokenDelimiter, open + 1);
        if (close == std::string::npos)
        {
            // An unmatched "#" and what follows stand as they are.
            position = open;
            break;
        }
        cJXString replacement;
        // An unknown token makes the answer false but does not stop the loop, so later tokens are
        // still replaced.
        allFound &= ConvertToken(TokenName(work, open, close), replacement);
        result.append(replacement.Data(), replacement.Strlen());
        position = close + 1;
    }
    // Copies the text after the last token, or from an unmatched "#" onwards.
    result.append(work, position);
    std::replace(result.begin(), result.end(), kLiteralDelimiter, kTokenDelimiter);
    out.FromChar(result.data(), uint32(result.size()));
    return allFound;
}

bool cKZStringDetokenizer::ConvertToken(const cJXString& token, cIHBString& out)
{
    const bool found = FindReplacement(token, out);
    // This also overwrites whatever a function left in the output before it answered false.
    if (!found)
        out.FromChar(token.Data(), token.Strlen());
    // Only the replacement or bare name is escaped; the text around the tokens keeps its markup.
    if (mbHTMLCleanMode)
        MakeHTMLClean(out);
    return found;
}

bool cKZStringDetokenizer::FindReplacement(const cJXString& token, cIHBString& out)
{
    if (const auto value = mValues.find(token); value != mValues.end())
    {
        out.FromChar(value->second.Data(), value->second.Strlen());
        return true;
    }
    // A function that answers false does not end the search: the fallbacks still get the token.
    if (const auto method = mMethods.find(token); method != mMethods.end())
        if (method->second.mFunction(token, out, method->second.mContext))
            return true;
    // A copy: a fallback may add or remove fallbacks.
    const std::vector<tMethodDef> fallbacks = mFallbacks;
    return std::any_of(fallbacks.begin(), fallbacks.end(),
                       [&](const tMethodDef& entry) { return entry.mFunction(token, out, entry.mContext); });
}

void cKZStringDetokenizer::MakeHTMLClean(cIHBString& text)
{
    // Built in a separate string, so the "&" of an escape already written is not escaped again:
    // "a<b" becomes "a&lt;b".
    std::string clean;
    const char* const data = text.Data();
    for (const char* c = data; c != data + text.Strlen() && *c != '\0'; ++c)
    {
        switch (*c)
        {
        case '"':
            clean += "&quot;";
            break;
        case '&':
            clean += "&amp;";
            break;
        case '<':
            clean += "&lt;";
            break;
        case '>':
            clean += "&gt;";
            break;
        default:
            clean += *c;
        }
    }
    text.FromChar(clean.data(), uint32(clean.size()));
}

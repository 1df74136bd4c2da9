/*
 * Translates the game's addresses into resource keys and reads the matching records through the
 * resource manager. The URL form of LoadDocument gets its key from KeyFromURL and passes it to the
 * key form, which finds the segment, learns the record's size and reads it whole. Init or
 * SetResourceManager has to supply the manager first; without one, as after Shutdown, every load
 * returns false.
 */
#include "VQMUI/Links/cVQMUIHTMLHook.h"

#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
constexpr size_t kInstanceDigits = 8;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

uint32 HexNumber(std::string_view text)
{
    return JXAtoUint32HexA(std::string(text).c_str());
}

uint32 GroupOfWord(std::string_view word)
{
    const std::string lower = Lower(word);
    if (lower == cVQMUIHTMLHook::kHTMLLinkPrefix)
        return cVQMUIHTMLHook::kHTMLGroup;
    if (lower == cVQMUIHTMLHook::kImageLinkPrefix)
        return cVQMUIHTMLHook::kImageGroup;
    // An unknown word is no error: the key simply gets group 0.
    return 0;
}
} // namespace

bool cVQMUIHTMLHook::Init()
{
    mpResourceManager = JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                                            cIHBPersistResourceManager::kServiceID>();
    return true;
}

void cVQMUIHTMLHook::Shutdown()
{
    mpResourceManager = nullptr;
}

bool cVQMUIHTMLHook::TestURL(cJXURL& url)
{
    return url.GetScheme().IsEqual("vqm", 3, false);
}

bool cVQMUIHTMLHook::KeyFromURL(const std::string& url, cHBPersistResourceKey& key)
{
    const std::string_view prefix(kLinkPrefix);
    if (!std::string_view(url).starts_with(prefix))
        return false;
    std::string_view rest = std::string_view(url).substr(prefix.size());
    const size_t wordEnd = rest.find('/');
    // An address with no slash after its word is refused, and key stays untouched.
    if (wordEnd == std::string_view::npos)
        return false;
    const std::string_view word = rest.substr(0, wordEnd);
    rest.remove_prefix(wordEnd + 1);
    key = cHBPersistResourceKey(kResourceType, 0, 0);
    const size_t groupEnd = rest.find('/');
    if (groupEnd == std::string_view::npos)
        key.group = GroupOfWord(word);
    else
    {
        key.group = HexNumber(rest.substr(0, groupEnd));
        rest.remove_prefix(groupEnd + 1);
    }
    // Anything after the eighth digit is ignored, such as a file ending; a shorter text leaves the
    // 0 set above.
    if (rest.size() >= kInstanceDigits)
        key.instance = HexNumber(rest.substr(0, kInstanceDigits));
    return true;
}

bool cVQMUIHTMLHook::LoadDocument(cJXURL& url, std::string& data)
{
    cHBPersistResourceKey key;
    const cJXString& address = url.GetFullURL();
    return KeyFromURL(std::string(address.Data(), address.Strlen()), key) && LoadDocument(key, data);
}

bool cVQMUIHTMLHook::LoadDocument(const cHBPersistResourceKey& key, std::string& data)
{
    cJXAutoRefCount<cIHBPersistDBSegment> segment;
    if (!mpResourceManager ||
        !mpResourceManager->FindDBSegment(
            key, reinterpret_cast<cIHBPersistDBSegment**>(segment.AsPPVoidParam())) ||
        !segment)
        return false;
    uint32 asked = 0;
    // Without a buffer this call serves only to learn the size.
    const uint32 size = segment->ReadRecord(key, nullptr, asked);
    // Only a size the segment itself stands by is allocated.
    if (size == cIHBPersistDBSegment::kNoSize || size != segment->GetRecordSize(key))
        return false;
    std::string bytes(size, '\0');
    uint32 read = size;
    // Both the returned size and the count written back must match, so a partial read is never
    // delivered.
    if (segment->ReadRecord(key, bytes.data(), read) != size || read != size)
        return false;
    // The caller's string changes only after a complete read.
    data = std::move(bytes);
    return true;
}

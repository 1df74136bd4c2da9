/*
 * Fetches display texts from the resource manager and readies them for showing. Both exemplar
 * overloads end in VQMLoadString: the one given a group and instance finds the exemplar and passes
 * its property holder on, and the other reads a key from the holder and passes on the key's group
 * and instance. VQMLoadString then looks up the localized copy, detokenizes it and replaces
 * bullets last, so bullets brought in by tokens are replaced too. The set of groups already logged
 * is shared by all callers under a mutex.
 */
#include "VQMLib/Utility/VQMLoadString.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace
{
const cJXString& BulletCharacterUTF8()
{
    static const cJXString sBulletCharacterUTF8("\xE2\x80\xA2");
    return sBulletCharacterUTF8;
}

const cJXString& ZeroWidthSpaceCharacterUTF8()
{
    static const cJXString sZeroWidthSpaceCharacterUTF8("\xE2\x80\x8B");
    return sZeroWidthSpaceCharacterUTF8;
}

bool GetText(const cHBPersistResourceKey& key, cJXAutoRefCount<cIHBString>& text)
{
    return WL::spRM->GetPrivateResource(key, cIHBString::kIID, text.AsPPVoidParam(), 0, nullptr);
}

// A text the data lacks shows empty; the log says so once for each group of
// texts, so that a missing or damaged texts package is plain from the log.
void NoteMissingText(uint32 group, uint32 instance)
{
    static std::mutex sMutex;
    static std::set<uint32> sNotedGroups;
    {
        // Held only for the set: insert gives false in second for a group already noted, and the
        // log call runs after the unlock.
        std::lock_guard<std::mutex> lock(sMutex);
        if (!sNotedGroups.insert(group).second)
            return;
    }
    char key[32];
    std::snprintf(key, sizeof key, "0x%08X-0x%08X", group, instance);
    VQMAppLogNote("Text missing, shown empty (the first of its group)", cJXString(key));
}

uint32 CurrentLanguage()
{
    cIHBLanguageManager* languages = JX::LM();
    return languages ? languages->GetCurrentLanguage() : 0;
}
} // namespace

bool VQMGetLocalizedText(const cHBPersistResourceKey& key, cJXAutoRefCount<cIHBString>& text)
{
    if (!WL::spRM)
        return false;
    const uint32 language = CurrentLanguage();
    // With group 0x100 and language 3 this tries 0x103, then 0x100. For language 0 the first
    // lookup already uses the plain group, so a second would only repeat it.
    return GetText({key.type, key.group + language, key.instance}, text) ||
           (language != 0 && GetText(key, text));
}

void VQMReplaceBulletsWithZeroWidthSpaces(cIHBString& text)
{
    const cJXString& bullet = BulletCharacterUTF8();
    // Searching again from the same place still ends, because what now stands there is no bullet.
    for (uint64 at = text.Find(bullet, 0, true); at != cIHBString::kNotFound;
         at = text.Find(bullet, at, true))
        text.Replace(at, ZeroWidthSpaceCharacterUTF8());
}

bool VQMLoadString(cIHBString& out, uint32 group, uint32 instance, cIKZStringDetokenizer* detokenizer)
{
    cJXAutoRefCount<cIHBString> text;
    bool loaded = false;
    if (VQMGetLocalizedText({kVQMTextResourceType, group, instance}, text))
    {
        out.FromChar(text->Data(), text->Strlen());
        cIKZStringDetokenizer* tokens = detokenizer ? detokenizer : WL::spStringDetokenizer;
        // With neither detokenizer the raw text counts as loaded. Detokenize gets the same string
        // as input and output.
        loaded = !tokens || tokens->Detokenize(out, out);
    }
    else
        NoteMissingText(group, instance);
    if (!loaded)
    {
        // Also drops the raw text copied above when detokenizing failed.
        out.Resize(0);
        return false;
    }
    VQMReplaceBulletsWithZeroWidthSpaces(out);
    return true;
}

bool VQMLoadExemplarString(cIHBString& out, cIKZPropertyHolder* holder, uint32 propertyID,
                           cIKZStringDetokenizer* detokenizer)
{
    cHBPersistResourceKey key;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, propertyID, key))
        return false;
    // Up to here out is untouched; once a key has been read, a failed load empties it.
    return VQMLoadString(out, key.group, key.instance, detokenizer);
}

bool VQMLoadExemplarString(cIHBString& out, uint32 group, uint32 instance, uint32 propertyID,
                           cIKZStringDetokenizer* detokenizer)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!WL::spRM ||
        !WL::spRM->GetPrivateResource({kVQMExemplarResourceType, group, instance}, cIKZResExemplar::kIID,
                                      exemplar.AsPPVoidParam(), 0, nullptr))
        return false;
    return VQMLoadExemplarString(out, exemplar->AsIKZPropertyHolder(), propertyID, detokenizer);
}

/*
 * Turns single window or control values into layout attributes for the family writers. Most steps
 * follow one pattern: fetch into zeroed locals, test whether the fetch succeeded, and append to
 * the text only then, so a missing value leaves no trace. The steps keep no state, and attributes
 * appear in the order of the calls.
 */
#include "HBFrame/Game/HBUIScript/HBScriptUnscriptSteps.h"

#include "HBFrame/Game/HBUIScript/HBScriptParamFetch.h"
#include "HBFrame/Game/HBUIScript/HBScriptResources.h"
#include "HBFrame/Game/HBUIScript/HBScriptValueWriters.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

void WriteAutoFit(cIHBWin* window, cJXString& text)
{
    if (GetBoolParam(window, kParamAutoFit))
        script_tag_simple(text, "autofit");
}

void WriteSlotFont(cIHBWin* window, cJXString& text, const char* keyword, uint32 slot)
{
    cJXString name;
    if (GetHBWinFont(window, name, slot))
        script_tag_symbol(text, keyword, name);
}

void WriteSlotImage(cIHBWin* window, cJXString& text, const char* keyword, uint32 slot)
{
    uint32 group = 0;
    uint32 instance = 0;
    if (GetHBWinImage(window, group, instance, slot))
        script_tag_imagekey(text, keyword, group, instance);
}

void WriteResourceImage(cIHBWin* window, cJXString& text, const char* keyword, uint32 parameter)
{
    cHBPersistResourceKey key;
    if (GetResourceKeyParam(window, parameter, key))
        script_tag_imagekey(text, keyword, key.group, key.instance);
}

// The untyped pointer is handed back to the function unchanged. The header's template passes the
// address of its own parameter, which is valid only during this call, so it must not be stored.
void WriteFontID(cJXString& text, const char* keyword, bool (*get)(void*, uint32&), void* getter)
{
    uint32 fontID = 0;
    cJXString name;
    if (get(getter, fontID) && GetHBWinFont(int32(fontID), name))
        script_tag_symbol(text, keyword, name);
}

void WriteCodeWord(cJXString& text, const char* keyword, int64 code, tCodeWords words)
{
    // The bounds are tested before the entry is read. With three words, codes -1 and 3 both write
    // nothing.
    if (code < 0 || uint64(code) >= words.size() || !words[size_t(code)])
        return;
    script_tag_symbol(text, keyword, cJXString(words[size_t(code)]));
}

// Writes in both cases, so a clear flag is stated as well.
void WriteFlagWord(cJXString& text, const char* keyword, bool set, const char* whenSet, const char* whenClear)
{
    script_tag_symbol(text, keyword, cJXString(set ? whenSet : whenClear));
}

void WriteNativeColorIf(cJXString& text, const char* keyword, bool (*get)(void*, uint32&), void* getter)
{
    uint32 native = 0;
    if (get(getter, native))
        script_tag_nativecolor(text, keyword, native);
}

void WriteGroupInstanceKey(cIHBWin* window, cJXString& text, const char* keyword, uint32 parameter)
{
    uint32 group = 0;
    uint32 instance = 0;
    // A key with only one half at 0 is still written.
    if (GetGroupInstanceParam(window, parameter, group, instance) && (group != 0 || instance != 0))
        script_tag_textkey(text, keyword, group, instance);
}

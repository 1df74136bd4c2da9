/*
 * Fills a string from a localized text resource and then edits it in place. Load fetches the text
 * by mKey, converts tokens if asked and replaces bullets last, so bullets brought in by the tokens
 * are covered too. The constructors that take a key or its parts load at once with HTML clean mode
 * off, whereas SetKey leaves the old text until the next Load.
 */
#include "VQMLib/Windows/cWLString.h"

#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

cWLString::cWLString(const cHBPersistResourceKey& key, bool convertTokens) : mKey(key)
{
    Load(convertTokens, false);
}

cWLString::cWLString(uint32 group, uint32 instance, bool convertTokens)
    : cWLString(cHBPersistResourceKey(kVQMTextResourceType, group, instance), convertTokens)
{
}

cWLString& cWLString::operator=(const cWLString& other)
{
    if (this != &other)
    {
        cJXString::operator=(other);
        mKey = other.mKey;
    }
    return *this;
}

cIHBString& cWLString::operator=(const cIHBString& other)
{
    return cJXString::operator=(other);
}

void cWLString::GetKey(cHBPersistResourceKey& key) const
{
    key = mKey;
}

void cWLString::SetKey(const cHBPersistResourceKey& key)
{
    mKey = key;
}

bool cWLString::Load(bool convertTokens, bool htmlClean)
{
    cJXAutoRefCount<cIHBString> text;
    if (!VQMGetLocalizedText(mKey, text))
    {
        Resize(0);
        return false;
    }
    FromChar(text->Data(), text->Strlen());
    if (convertTokens)
        ConvertTokens(nullptr, htmlClean);
    VQMReplaceBulletsWithZeroWidthSpaces(*this);
    return true;
}

void cWLString::ConvertTokens(cIKZStringDetokenizer* detokenizer, bool htmlClean)
{
    cIKZStringDetokenizer* tokens = detokenizer ? detokenizer : WL::spStringDetokenizer;
    // Without a detokenizer the text keeps its tokens, and Load still returns true.
    if (!tokens)
        return;
    const bool previousMode = tokens->GetHTMLCleanMode();
    tokens->SetHTMLCleanMode(htmlClean);
    tokens->Detokenize(*this, *this);
    tokens->SetHTMLCleanMode(previousMode);
}

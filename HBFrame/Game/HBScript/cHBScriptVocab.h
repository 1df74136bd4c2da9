#pragma once
#include "HBFrame/Game/HBScript/cIHBScriptVocab.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>

// A word-to-value dictionary whose words ignore the case of ASCII letters.
// The map holds one reference to every value.
class cHBScriptVocab : public cJXCountedInterface<cIHBScriptVocab>
{
public:
    static constexpr uint32 kCLSID = 0xBA2E7954;

    cHBScriptVocab() = default;
    cHBScriptVocab(const cHBScriptVocab&) = delete;
    cHBScriptVocab& operator=(const cHBScriptVocab&) = delete;
    ~cHBScriptVocab() override;

    bool AddTranslation(const cIHBString& word, cIHBVariant* value) override;
    bool AddTranslation(const cIHBString& word, uint32 value) override;
    bool RemoveTranslation(const cIHBString& word) override;
    bool GetTranslation(const cIHBString& word, cIHBVariant** out) override;
    bool Clear() override;

    // Byte-wise order without regard to the case of ASCII letters.
    static bool l_stricmp(const cJXString& left, const cJXString& right);

private:
    struct WordLess
    {
        bool operator()(const cJXString& left, const cJXString& right) const
        {
            return l_stricmp(left, right);
        }
    };

    std::map<cJXString, cIHBVariant*, WordLess> mWords;
};

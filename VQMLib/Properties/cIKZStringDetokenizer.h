#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
struct cHBPersistResourceKey;

// Replaces the tokens of display texts ("#City#") by live values. A token
// is the text between two "#"; "##" stands for one literal "#".
class cIKZStringDetokenizer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A2C3240;

    // Writes the token's replacement into out; false when it has none.
    using tReplacementFunction = bool (*)(const cIHBString& token, cIHBString& out, void* context);

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Token names match without regard to case.
    virtual void SetTokenReplacementValue(const cIHBString& token, const cIHBString& value) = 0;
    virtual void SetTokenReplacementMethod(const cIHBString& token, tReplacementFunction function,
                                           void* context) = 0;
    // Asked, in turn, for tokens that have neither a value nor a method.
    // Adding a function already there keeps its first context.
    virtual void AddUnknownTokenReplacementMethod(tReplacementFunction function, void* context, bool add) = 0;
    // in and out may be the same string; false when a token found no value.
    virtual bool Detokenize(const cIHBString& in, cIHBString& out) = 0;
    // The text resource at the key; false when it is absent.
    virtual bool Detokenize(const cHBPersistResourceKey& key, cIHBString& out) = 0;
    // Whether replacements are escaped for HTML.
    virtual void SetHTMLCleanMode(bool clean) = 0;
    virtual bool GetHTMLCleanMode() const = 0;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"

#include <map>
#include <vector>

// The detokenizer: each token is replaced by its fixed value, else by what
// its replacement function gives, else by the first fallback function that
// answers; a token nothing answers stands as its bare name.
class cKZStringDetokenizer : public cJXCountedInterface<cIKZStringDetokenizer>
{
public:
    struct tMethodDef
    {
        tReplacementFunction mFunction = nullptr;
        void* mContext = nullptr;
    };
    // Byte-wise without case over the shorter name; on an equal prefix the
    // shorter name comes first.
    struct CaseInsensitiveStringCompare
    {
        bool operator()(const cJXString& a, const cJXString& b) const;
    };

    cKZStringDetokenizer() = default;
    cKZStringDetokenizer(const cKZStringDetokenizer&) = delete;
    cKZStringDetokenizer& operator=(const cKZStringDetokenizer&) = delete;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void SetTokenReplacementValue(const cIHBString& token, const cIHBString& value) override;
    void SetTokenReplacementMethod(const cIHBString& token, tReplacementFunction function,
                                   void* context) override;
    void AddUnknownTokenReplacementMethod(tReplacementFunction function, void* context, bool add) override;
    bool Detokenize(const cIHBString& in, cIHBString& out) override;
    bool Detokenize(const cHBPersistResourceKey& key, cIHBString& out) override;
    void SetHTMLCleanMode(bool clean) override { mbHTMLCleanMode = clean; }
    bool GetHTMLCleanMode() const override { return mbHTMLCleanMode; }

    virtual ~cKZStringDetokenizer() = default;
    virtual bool PerformDetokenize(const cIHBString& text, cIHBString& out);
    // The token's replacement (its name when nothing answers: false).
    virtual bool ConvertToken(const cJXString& token, cIHBString& out);

    // Escapes double quotes, "&", "<" and ">" for HTML, up to the first NUL.
    static void MakeHTMLClean(cIHBString& text);

private:
    bool FindReplacement(const cJXString& token, cIHBString& out);

    std::map<cJXString, cJXString, CaseInsensitiveStringCompare> mValues;
    std::map<cJXString, tMethodDef, CaseInsensitiveStringCompare> mMethods;
    // One entry per function, tried in the order they were added.
    std::vector<tMethodDef> mFallbacks;
    bool mbHTMLCleanMode = false;
};

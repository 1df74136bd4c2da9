// Display texts from the data packages detokenized by a detokenizer that
// knows a fixed token, a token with a function and a fallback, in plain and
// HTML clean mode, with the neighbour-deal tokens of an advice that speaks
// of a deal or of none. A text without "#" must come back unchanged, and the
// output must detokenize again.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/tests/Utility/FakeNeighborDeal.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace fuzz_detokenizer
{
namespace
{
bool Shout(const cIHBString& token, cIHBString& out, void*)
{
    std::string text(token.Data(), token.Strlen());
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    out.FromChar(text.data(), uint32(text.size()));
    return true;
}

// An advisor system whose context advice is a deal advice, about a deal
// or about nothing.
struct tDealContext
{
    tDealContext()
    {
        system->AddRef();
        subject->AddRef();
        advice->AddRef();
        subject->SetObject(&deal);
    }
    void Speak(bool ofDeal)
    {
        advice->SetEventSubject(ofDeal ? subject : nullptr);
        system->PopContextAdvice();
        system->PushContextAdvice(advice);
    }

    cFakeNeighborDeal deal{0x4773FFE2, 12, nullptr};
    cVQMAdvisorSystem* system = new cVQMAdvisorSystem;
    cVQMAdviceSubject* subject = new cVQMAdviceSubject;
    cVQMAdviceNeghborDeal* advice = new cVQMAdviceNeghborDeal;
};

bool OnlyShortTokens(const cIHBString& token, cIHBString& out, void*)
{
    if (token.Strlen() > 3)
        return false;
    out.FromChar("<&>");
    return true;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    cKZStringDetokenizer detokenizer;
    detokenizer.AddRef();
    detokenizer.SetTokenReplacementValue(cJXString("City"), cJXString("River#ton"));
    detokenizer.SetTokenReplacementMethod(cJXString("loud"), &Shout, nullptr);
    static tDealContext context;
    context.Speak((data[0] & 2) != 0);
    detokenizer.AddUnknownTokenReplacementMethod(&gNeighborDealAdviceDetokenizerFunction, context.system,
                                                 true);
    detokenizer.AddUnknownTokenReplacementMethod(&OnlyShortTokens, nullptr, true);
    detokenizer.SetHTMLCleanMode((data[0] & 1) != 0);

    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data + 1), uint32(size - 1));
    cJXString out;
    const bool found = detokenizer.Detokenize(text, out);
    const std::string in(text.Data(), text.Strlen());
    if (in.find('#') == std::string::npos)
        FuzzRequire(found && std::string(out.Data(), out.Strlen()) == in);
    cJXString again;
    detokenizer.Detokenize(out, again);
    return 0;
}
} // namespace fuzz_detokenizer

QM_FUZZ_ENTRY(detokenizer)

#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cctype>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kScheme = "vqm://";
// Scheme, word and "/": what is taken off before the link's own text.
constexpr size_t kWordPosition = 6;
constexpr size_t kSlashPosition = 12;
constexpr size_t kBodyPosition = 13;

bool IsGameScheme(std::string_view link)
{
    if (link.size() < kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(link[i]))) != kScheme[i])
            return false;
    return true;
}

// The word stands first right after the scheme and is followed by "/".
bool HasWord(std::string_view link, std::string_view word)
{
    return link.find(word) == kWordPosition && link.size() > kSlashPosition && link[kSlashPosition] == '/';
}

bool DoAdviceLink(std::string_view body)
{
    cIVQMCity* city = WL::spCity;
    cIVQMAdvisorSystem* advisors = city ? city->GetAdvisorSystem() : nullptr;
    return advisors && advisors->DoLink(cJXString(std::string(body).c_str()));
}
} // namespace

bool cVQMHTMLLinkHandler::DoURL(const cIHBString& link, void*)
{
    const std::string_view text(link.Data() ? link.Data() : "", link.Strlen());
    if (text.size() < kWordPosition || !IsGameScheme(text))
        return false;
    // Action links ("vqm://action/name?arguments") belong to the window
    // that shows them.
    if (HasWord(text, "action"))
        return false;
    if (HasWord(text, "advice"))
        return DoAdviceLink(text.substr(kBodyPosition));
    return false;
}

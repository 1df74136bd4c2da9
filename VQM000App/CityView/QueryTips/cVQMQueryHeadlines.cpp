/*
 * Keeps text instances sorted by priority and appends the highest ones to a tip, looking up each
 * string only when it is shown.
 */
#include "VQM000App/CityView/QueryTips/cVQMQueryHeadlines.h"

#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQMLib/Windows/cWLString.h"

void cVQMQueryHeadlines::Insert(int32 priority, uint32 textInstance)
{
    // A multimap inserts after its equal keys; read backwards, the later
    // comes first.
    mByPriority.emplace(priority, textInstance);
}

// With A and then B at priority 5 and C at 9, a count of 2 gives C, B.
std::vector<uint32> cVQMQueryHeadlines::Top(size_t count) const
{
    std::vector<uint32> texts;
    for (auto it = mByPriority.rbegin(); it != mByPriority.rend() && texts.size() < count; ++it)
        texts.push_back(it->second);
    return texts;
}

void cVQMQueryHeadlines::AppendTo(cIHBString& text, size_t count) const
{
    for (uint32 instance : Top(count))
    {
        cWLString headline(kTextGroup, instance, true);
        if (text.Strlen() != 0)
            text.Append("\n", 1);
        text.Append(headline);
    }
}

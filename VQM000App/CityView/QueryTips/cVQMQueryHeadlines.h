#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <map>
#include <vector>

class cIHBString;

// What a lot's most suitable developer would say about it: text instances
// by priority. Of equal priorities the one said last is read first, so a
// later, more specific finding wins.
class cVQMQueryHeadlines
{
public:
    static constexpr uint32 kTextGroup = 0xEA5524EB;
    static constexpr size_t kShownCount = 3;

    void Insert(int32 priority, uint32 textInstance);
    size_t Count() const { return mByPriority.size(); }

    // Highest priority first, at most count of them.
    std::vector<uint32> Top(size_t count = kShownCount) const;
    // The top texts, each after a line break unless the text is empty.
    void AppendTo(cIHBString& text, size_t count = kShownCount) const;

private:
    std::multimap<int32, uint32> mByPriority;
};

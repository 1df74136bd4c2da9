#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// The names written at a graph's categories. Setting a name past the end
// grows the list with empty names; removing a name empties it in place.
class cHBGraphCategories
{
public:
    static constexpr uint32 kLast = 0xFFFFFFFFu;

    void Insert(const cJXString& name, uint32 index)
    {
        if (index == kLast)
            index = uint32(mNames.size());
        if (index >= mNames.size())
            mNames.resize(size_t(index) + 1);
        mNames[index] = name;
    }
    void Remove(uint32 index)
    {
        if (index == kLast && !mNames.empty())
            index = uint32(mNames.size() - 1);
        if (index < mNames.size())
            mNames[index] = cJXString();
    }
    void Clear() { mNames.clear(); }
    const std::vector<cJXString>& Names() const { return mNames; }

private:
    std::vector<cJXString> mNames;
};

/*
 * Maps types to indices and back; IndexOf appends to the vector and the map together, so the two
 * agree.
 */
#include "VQMLib/Properties/VQMPropTypeList.h"

VQMPropTypeList::VQMPropTypeList()
{
    mTypes.push_back(0);
    mIndices.emplace(0, 0);
}

VQMPropTypeList& VQMPropTypeList::Shared()
{
    static VQMPropTypeList list;
    return list;
}

bool VQMPropTypeList::IndexOf(uint32 type, uint16& index)
{
    if (const auto found = mIndices.find(type); found != mIndices.end())
    {
        index = found->second;
        return true;
    }
    // At 65536 entries the last index is 65535, the highest a uint16 holds; one more would wrap to
    // 0.
    if (mTypes.size() >= kMostEntries)
        return false;
    index = uint16(mTypes.size());
    mTypes.push_back(type);
    mIndices.emplace(type, index);
    return true;
}

uint32 VQMPropTypeList::TypeAt(uint16 index) const
{
    return index < mTypes.size() ? mTypes[index] : 0;
}

uint32 VQMPropTypeList::Size() const
{
    return uint32(mTypes.size());
}

#include "VQMLib/Utility/VQMQuadGridQuadrant.h"

#include "VQMLib/Utility/VQMGridElement.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstCapacity = 8;
}

void VQMQuadGridQuadrant::Add(VQMGridElement* element)
{
    // Most quadrants list a handful: one allocation instead of three.
    if (mElements.capacity() == 0)
        mElements.reserve(kFirstCapacity);
    mElements.push_back(element);
    element->AddRef();
}

bool VQMQuadGridQuadrant::Remove(VQMGridElement* element)
{
    const auto found = std::find(mElements.begin(), mElements.end(), element);
    if (found == mElements.end())
        return false;
    // The list is walked every frame: the last entry fills the gap instead of
    // shifting the rest down.
    *found = mElements.back();
    mElements.pop_back();
    element->Release();
    return true;
}

void VQMQuadGridQuadrant::RemoveAll()
{
    // Unlisted before the references go, so that a destructor finds no entry
    // still naming its element.
    std::vector<VQMGridElement*> listed;
    listed.swap(mElements);
    for (VQMGridElement* element : listed)
        element->Release();
}

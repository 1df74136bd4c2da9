/*
 * Keeps an ordered list of counted references, adding and removing at either end. Elements go out
 * through Ask, which queries them for the interface the caller wants, so the caller receives a
 * reference of its own. Whole lists come in through ElementsOf, which builds a separate set of
 * references before the target changes.
 */
#include "HBFrame/Jaxell/Objects/cJXUnknownList.h"

#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"

bool cJXUnknownList::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBUnknownList::kIID)
        return false;
    *out = static_cast<cIHBUnknownList*>(this);
    AddRef();
    return true;
}

uint32 cJXUnknownList::AddRef()
{
    return ++mRefCount;
}

uint32 cJXUnknownList::Release()
{
    const uint32 remaining = nJXRefCount::Release(mRefCount);
    if (remaining == 0)
        delete this;
    return remaining;
}

uint32 cJXUnknownList::Size() const
{
    return static_cast<uint32>(mElements.size());
}

bool cJXUnknownList::Ask(cIHBUnknown* element, uint32 iid, void** out)
{
    // A null element can be stored, and answers no interface.
    return element != nullptr && element->QueryInterface(iid, out);
}

bool cJXUnknownList::GetElement(uint32 index, uint32 iid, void** out) const
{
    if (index >= mElements.size())
        return false;
    return Ask(mElements[index], iid, out);
}

bool cJXUnknownList::EnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data)
{
    return ConstEnumElements(enumerator, context, data);
}

bool cJXUnknownList::ConstEnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context,
                                       uint32 data) const
{
    // Null elements are passed on too. The enumerator must not add or remove elements of this
    // list, since that would invalidate the iteration.
    for (const auto& element : mElements)
        enumerator.Enumerate(element, context, data);
    return true;
}

cJXUnknownList::tElements cJXUnknownList::ElementsOf(const cIHBUnknownList& other)
{
    tElements elements;
    const uint32 size = other.Size();
    for (uint32 index = 0; index < size; ++index)
    {
        cIHBUnknown* element = nullptr;
        // An element that fails the query is skipped, so the result can be shorter than
        // other.Size(); the rest keep their order.
        if (other.GetElement(index, cIHBUnknown::kIID, reinterpret_cast<void**>(&element)))
        {
            elements.emplace_back(element);
            element->Release(); // the list's own reference replaces the query's
        }
    }
    return elements;
}

bool cJXUnknownList::Push_Front(cIHBUnknown* element)
{
    mElements.emplace_front(element);
    return true;
}

bool cJXUnknownList::Push_Front(const cIHBUnknownList& other)
{
    // The separate copy lets a list be added to itself: a, b becomes a, b, a, b.
    tElements elements = ElementsOf(other);
    mElements.insert(mElements.begin(), elements.begin(), elements.end());
    return true;
}

bool cJXUnknownList::Push_Back(cIHBUnknown* element)
{
    mElements.emplace_back(element);
    return true;
}

bool cJXUnknownList::Push_Back(const cIHBUnknownList& other)
{
    tElements elements = ElementsOf(other);
    mElements.insert(mElements.end(), elements.begin(), elements.end());
    return true;
}

bool cJXUnknownList::Peek_Front(uint32 iid, void** out)
{
    return !mElements.empty() && Ask(mElements.front(), iid, out);
}

bool cJXUnknownList::Peek_Back(uint32 iid, void** out)
{
    return !mElements.empty() && Ask(mElements.back(), iid, out);
}

bool cJXUnknownList::Pop_Front(uint32 iid, void** out)
{
    // The element is removed only once it has answered, so a failed query leaves the list as it
    // was. The caller's reference is taken before the list drops its own, which keeps the object
    // alive in between.
    if (!Peek_Front(iid, out))
        return false;
    mElements.pop_front();
    return true;
}

bool cJXUnknownList::Pop_Back(uint32 iid, void** out)
{
    if (!Peek_Back(iid, out))
        return false;
    mElements.pop_back();
    return true;
}

bool cJXUnknownList::Clear()
{
    mElements.clear();
    return true;
}

bool cJXUnknownList::CopyFrom(const cIHBUnknownList& other)
{
    // Read the other list first: it may be this list itself.
    tElements elements = ElementsOf(other);
    mElements = std::move(elements);
    return true;
}

bool cJXUnknownList::CreateClone(cIHBUnknownList** out) const
{
    auto* clone = new cJXUnknownList;
    // A new list has a count of 0; this reference is the caller's to release.
    clone->AddRef();
    *out = clone;
    // The clone shares the elements, holding further references to the same objects. Those that
    // ElementsOf leaves out, null ones included, are missing from it.
    return clone->Push_Front(*this);
}

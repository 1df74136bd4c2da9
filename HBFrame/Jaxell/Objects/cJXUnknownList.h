/*
 * Declares a reference-counted list whose elements are themselves counted objects, held in a deque
 * for cheap changes at both ends.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknownList.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <deque>

// The list holds one reference for each non-null entry, so an object added twice is held twice.
// Nothing here locks, so threads sharing a list must take turns.
class cJXUnknownList : public cIHBUnknownList
{
public:
    cJXUnknownList() = default;
    ~cJXUnknownList() override = default;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    uint32 Size() const override;
    bool GetElement(uint32 index, uint32 iid, void** out) const override;
    bool EnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data) override;
    bool Push_Front(cIHBUnknown* element) override;
    bool Push_Front(const cIHBUnknownList& other) override;
    bool Push_Back(cIHBUnknown* element) override;
    bool Push_Back(const cIHBUnknownList& other) override;
    bool Peek_Front(uint32 iid, void** out) override;
    bool Peek_Back(uint32 iid, void** out) override;
    bool Pop_Front(uint32 iid, void** out) override;
    bool Pop_Back(uint32 iid, void** out) override;
    bool Clear() override;
    bool CopyFrom(const cIHBUnknownList& other) override;
    bool CreateClone(cIHBUnknownList** out) const override;
    bool ConstEnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context,
                           uint32 data) const override;

private:
    using tElements = std::deque<cJXAutoRefCount<cIHBUnknown>>;

    // The other list's elements, each asked for its cIHBUnknown view; those
    // that do not answer are left out.
    static tElements ElementsOf(const cIHBUnknownList& other);
    // Queries one element for an interface, answering false for a null element without touching
    // out.
    static bool Ask(cIHBUnknown* element, uint32 iid, void** out);

    // Removing an entry, or destroying the list, releases its reference through cJXAutoRefCount.
    tElements mElements;
    // Counts the references to the list itself, apart from those it holds on its elements.
    uint32 mRefCount = 0;
};

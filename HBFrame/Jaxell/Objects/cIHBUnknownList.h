/*
 * Declares a list whose elements are handled only as cIHBUnknown, so one list can mix objects of
 * different classes. Elements come out by interface ID through a void pointer, in the form
 * QueryInterface uses.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknownEnumerator.h"

// An ordered list of held references.
class cIHBUnknownList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 302;

    virtual uint32 Size() const = 0;
    virtual bool GetElement(uint32 index, uint32 iid, void** out) const = 0;
    virtual bool EnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context, uint32 data) = 0;
    // A list is itself a cIHBUnknown: passing its pointer chooses this overload and treats it as
    // one element, while passing it by reference chooses the whole-list overload.
    virtual bool Push_Front(cIHBUnknown* element) = 0;
    virtual bool Push_Front(const cIHBUnknownList& other) = 0;
    virtual bool Push_Back(cIHBUnknown* element) = 0;
    virtual bool Push_Back(const cIHBUnknownList& other) = 0;
    virtual bool Peek_Front(uint32 iid, void** out) = 0;
    virtual bool Peek_Back(uint32 iid, void** out) = 0;
    virtual bool Pop_Front(uint32 iid, void** out) = 0;
    virtual bool Pop_Back(uint32 iid, void** out) = 0;
    virtual bool Clear() = 0;
    virtual bool CopyFrom(const cIHBUnknownList& other) = 0;
    virtual bool CreateClone(cIHBUnknownList** out) const = 0;
    // The form callable on a const list; EnumElements needs a non-const one.
    virtual bool ConstEnumElements(cIHBUnknownEnumerator& enumerator, cIHBUnknown* context,
                                   uint32 data) const = 0;
};

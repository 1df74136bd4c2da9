/*
 * Declares the interface of a value whose type is known only at run time. One list of scalar names
 * and C++ types is expanded by three local macros into the typed accessors, so the GetVal, SetVal,
 * As and Ref families cover the same types. Strings, raw blocks and objects do not fit that
 * pattern and have hand-written members beside them. Because everything is pure virtual, a new
 * entry in the list obliges each concrete variant class to implement the whole set for it.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/tagJXVariant.h"

// A forward declaration is enough, as strings appear here only by pointer or reference.
class cIHBString;

// The scalar types a variant reads and writes, which are also the element
// types of its arrays: X(name, C++ type).
#define JX_VARIANT_SCALARS(X)                                                                                \
    X(Bool, bool)                                                                                            \
    X(Uint8, uint8)                                                                                          \
    X(Sint8, int8)                                                                                           \
    X(Uint16, uint16)                                                                                        \
    X(Sint16, int16)                                                                                         \
    X(Uint32, uint32)                                                                                        \
    X(Sint32, int32)                                                                                         \
    X(Uint64, uint64)                                                                                        \
    X(Sint64, int64)                                                                                         \
    X(UintPtr, unsigned long)                                                                                \
    X(Float32, float)                                                                                        \
    X(Float64, double)                                                                                       \
    X(Char, char)                                                                                            \
    X(JXUnicodeChar, uint16)                                                                                 \
    X(JXChar, char)                                                                                          \
    X(VoidPtr, void*)

// A typed value: a scalar, an array, a raw block, a pointer or an object.
class cIHBVariant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x60FD4D2B;

    virtual uint16 GetType() const = 0;
    virtual uint32 GetCount() const = 0;
    virtual bool Erase() = 0;
    virtual bool CopyFrom(const cIHBVariant& other) = 0;
    // The copy comes back through out and the bool tells whether there is one, so test the result
    // before using the pointer.
    virtual bool CreateCopy(cIHBVariant** out) const = 0;
    virtual bool CanGetVal(tagJXVariant::Type type) const = 0;

// The name is pasted into the function because the C++ type alone cannot tell entries apart: Char
// and JXChar are both char, so plain SetVal overloads would collide. The entry (Bool, bool) yields
// GetValBool(bool&), GetValBool() and SetValBool(bool). The first getter can report failure
// through its result; the second has only the value to return.
#define JX_DECLARE_GET_SET(Name, T)                                                                          \
    virtual bool GetVal##Name(T& out) const = 0;                                                             \
    virtual T GetVal##Name() const = 0;                                                                      \
    virtual void SetVal##Name(T value) = 0;
    // The order of the list sets the order of these virtual functions. Adding, removing or moving
    // an entry changes the vtable, so implementers and callers must be rebuilt together.
    JX_VARIANT_SCALARS(JX_DECLARE_GET_SET)
#undef JX_DECLARE_GET_SET

    virtual bool CreateValString(cIHBString** out) const = 0;
    virtual bool GetValString(cIHBString& out) const = 0;
    virtual void SetValString(const cIHBString& text) = 0;
    // length is taken by reference, so the caller needs a uint32 variable of its own, which the
    // call may change.
    virtual bool GetValVoid(void* buffer, uint32& length) const = 0;
    virtual void SetValVoid(const void* data, uint32 length) = 0;
    virtual bool GetValUnknown(uint32 iid, void** out) = 0;
    // Not const, so a const variant offers its object only through RefIHBUnknown().
    virtual cIHBUnknown* GetValUnknown() = 0;
    virtual void SetValUnknown(cIHBUnknown* object) = 0;

// The constness of the variant picks the overload: a non-const one gives a reference that can be
// assigned through, a const one gives the value by copy.
#define JX_DECLARE_AS(Name, T)                                                                               \
    virtual T& As##Name() = 0;                                                                               \
    virtual T As##Name() const = 0;
    JX_VARIANT_SCALARS(JX_DECLARE_AS)
#undef JX_DECLARE_AS

#define JX_DECLARE_REF(Name, T)                                                                              \
    virtual T* Ref##Name() const = 0;                                                                        \
    virtual T* Ref##Name(T const* data, uint32 count) = 0;
    JX_VARIANT_SCALARS(JX_DECLARE_REF)
#undef JX_DECLARE_REF
    virtual void* RefVoid() const = 0;
    // Overloads share one name for reading and setting: without arguments it is the const read,
    // with data and a count it is the setting form. The typed Ref functions above follow the same
    // split.
    virtual void* RefVoid(const void* data, uint32 count) = 0;

    virtual cIHBUnknown* RefIHBUnknown() const = 0;
    virtual bool RefIHBUnknown(uint32 iid, void** out) = 0;
    // Differs from the two reading overloads only by its argument, and returns nothing, so a
    // caller gets no sign of failure.
    virtual void RefIHBUnknown(cIHBUnknown* object) = 0;

    // Public here although the root's destructor is protected: delete compiles on a cIHBVariant
    // pointer but not on a cIHBUnknown pointer. Holders of a counted reference give it up with
    // Release.
    ~cIHBVariant() override = default;
};

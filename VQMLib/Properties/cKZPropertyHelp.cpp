/*
 * Reads and writes typed values through a property holder, so that callers need not handle the
 * variants inside. Getters start at ValueOf and return false for a null holder or an absent
 * property; scalars then use the variant's own conversions, vectors are checked for element width,
 * and keys and percentages have type tests of their own. Setters all go through SetValue, which
 * edits the holder's own property or adds a new one. A read can therefore return an inherited
 * default, while a write leaves that default alone. Unlike the getters, the setters need a holder
 * that is not null.
 */
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMPercentage.h"

#include <cstring>

namespace
{
// The value of the holder's property, loaded when it is a resource; null
// for no holder or when the holder has no such property.
cIHBVariant* ValueOf(const cIKZPropertyHolder* holder, uint32 id)
{
    // No reference is added, so the value is usable only while its property lives. It may also
    // belong to a shared default exemplar, which is why the readers below take it as const.
    cIKZProperty* property = holder ? holder->GetProperty(id) : nullptr;
    return property ? property->GetPropertyValue() : nullptr;
}

// The variant getter is a template argument, so each overload below names its conversion at
// compile time. A value that the getter refuses gives false, just like a missing property.
template <class T, bool (cIHBVariant::*tGet)(T&) const>
bool GetScalar(const cIKZPropertyHolder* holder, uint32 id, T& out)
{
    const cIHBVariant* value = ValueOf(holder, id);
    return value && (value->*tGet)(out);
}

bool IsArray(uint16 type)
{
    // kVoid is a flag bit combined with the element type: kVoid | kUint32 marks an array of
    // uint32.
    return (type & tagJXVariant::kVoid) != 0;
}

// The stored elements when they are as wide as T; a single value has none.
template <class T, class tElement = T>
bool GetElements(const cIKZPropertyHolder* holder, uint32 id, std::vector<T>& out)
{
    const cIHBVariant* value = ValueOf(holder, id);
    if (!value)
        return false;
    // A single value counts as present but without elements, so the result is true with an empty
    // vector. Swapping with a temporary also gives up the old capacity, which clear() need not do.
    if (!IsArray(value->GetType()))
    {
        std::vector<T>().swap(out);
        return true;
    }
    // Only the width is compared, not the exact type. An int32 array can be read into a uint32
    // vector, where -1 comes out as 4294967295, while a uint8 array is refused there and leaves
    // out unchanged.
    if (cJXVariant::ElementSize(value->GetType()) != sizeof(tElement))
        return false;
    const auto* first = static_cast<const tElement*>(value->RefVoid());
    // Built anew, so its capacity is its size.
    std::vector<T> elements;
    elements.reserve(value->GetCount());
    // Elements are converted one at a time because T can differ from the stored type, as it does
    // for vector<bool>, whose packed elements could not take a block copy.
    for (uint32 i = 0; i < value->GetCount(); ++i)
        elements.push_back(T(first[i]));
    out.swap(elements);
    return true;
}

bool TakesPercentage(uint16 type)
{
    // Types not listed are refused before any conversion is tried. An array of float32 also
    // carries the kVoid bit, so it matches no case.
    switch (type)
    {
    case tagJXVariant::kUint8:
    case tagJXVariant::kSint8:
    case tagJXVariant::kUint16:
    case tagJXVariant::kSint16:
    case tagJXVariant::kUint32:
    case tagJXVariant::kSint32:
    case tagJXVariant::kSint64:
    case tagJXVariant::kFloat32:
    case tagJXVariant::kFloat64:
        return true;
    default:
        return false;
    }
}

// The holder's own property of that ID. An exemplar-backed holder also
// answers with its default exemplar's, which every such holder shares.
cIKZProperty* OwnProperty(cIKZPropertyHolder* holder, uint32 id)
{
    // The qualified call bypasses the virtual override, so an exemplar-backed holder answers from
    // its local properties only.
    if (auto* concrete = dynamic_cast<cKZPropertyHolder*>(holder))
        return concrete->cKZPropertyHolder::GetProperty(id);
    // For a holder of another class, whatever it returns is treated as its own and will be changed
    // in place.
    return holder->GetProperty(id);
}

// An own property changes in place; any other value becomes the holder's
// own, so that a shared default stays as it was.
template <class tSetValue> void SetValue(cIKZPropertyHolder* holder, uint32 id, tSetValue setValue)
{
    // Suppose the default exemplar has 10 under an ID that the holder lacks locally. Setting 20
    // finds no own property and adds a local one with 20, while the exemplar keeps 10. Setting 30
    // afterwards edits that local property.
    if (cIKZProperty* property = OwnProperty(holder, id))
    {
        // AddProperty is not called here, so the property object stays the same and code already
        // holding it sees the new value.
        setValue(*property->GetPropertyValue());
        return;
    }
    // A new property starts without a reference, so the auto pointer holds it until the holder has
    // taken it. Its value is set before it is added, so the holder does not receive an empty
    // property.
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(id));
    setValue(*property->GetPropertyValue());
    holder->AddProperty(property, false);
}
} // namespace

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, bool& value)
{
    return GetScalar<bool, &cIHBVariant::GetValBool>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint8& value)
{
    return GetScalar<uint8, &cIHBVariant::GetValUint8>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int16& value)
{
    return GetScalar<int16, &cIHBVariant::GetValSint16>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint16& value)
{
    return GetScalar<uint16, &cIHBVariant::GetValUint16>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int32& value)
{
    return GetScalar<int32, &cIHBVariant::GetValSint32>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, uint32& value)
{
    return GetScalar<uint32, &cIHBVariant::GetValUint32>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, int64& value)
{
    return GetScalar<int64, &cIHBVariant::GetValSint64>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, float& value)
{
    return GetScalar<float, &cIHBVariant::GetValFloat32>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, double& value)
{
    return GetScalar<double, &cIHBVariant::GetValFloat64>(holder, id, value);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, cIHBString& text)
{
    const cIHBVariant* value = ValueOf(holder, id);
    return value && value->GetValString(text);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       cHBPersistResourceKey& key)
{
    const cIHBVariant* value = ValueOf(holder, id);
    if (!value)
        return false;
    const uint16 type = value->GetType();
    // Signed and unsigned words are both accepted, since only their bits are used.
    const bool holdsWords = type == (tagJXVariant::kVoid | tagJXVariant::kUint32) ||
                            type == (tagJXVariant::kVoid | tagJXVariant::kSint32);
    // Fewer than three words cannot fill a key; words after the third are ignored.
    if (!holdsWords || value->GetCount() < 3)
        return false;
    uint32 words[3];
    std::memcpy(words, value->RefVoid(), sizeof(words));
    key = {words[0], words[1], words[2]};
    return true;
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, VQMPercentage& percentage)
{
    const cIHBVariant* value = ValueOf(holder, id);
    float percent = 0.0f;
    // The output is assigned only after the conversion succeeds, so on failure the caller's
    // percentage stays as it was.
    if (!value || !TakesPercentage(value->GetType()) || !value->GetValFloat32(percent))
        return false;
    // No scaling happens here: a stored uint8 of 50 is passed on as 50.0f.
    percentage = VQMPercentage::FromPercent(percent);
    return true;
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<uint8>& values)
{
    // cKZPropertyFieldReader fetches the set indices of a bitset through this overload; a property
    // with a single value gives it none.
    return GetElements(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<uint16>& values)
{
    return GetElements(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<uint32>& values)
{
    return GetElements(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<int32>& values)
{
    return GetElements(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<float>& values)
{
    return GetElements(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id, std::vector<bool>& values)
{
    // Flags are read from an array of one-byte elements, where any nonzero byte is true: 0, 1 and
    // 7 give false, true and true.
    return GetElements<bool, uint8>(holder, id, values);
}

bool cKZPropertyHelp::GetPropertyValue(const cIKZPropertyHolder* holder, uint32 id,
                                       std::vector<int64>& values)
{
    // The stored elements must be eight bytes wide; an array of 32-bit values is refused rather
    // than widened.
    return GetElements(holder, id, values);
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, bool value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValBool(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, uint8 value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValUint8(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, int32 value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValSint32(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, uint32 value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValUint32(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, int64 value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValSint64(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, float value)
{
    SetValue(holder, id, [value](cIHBVariant& to) { to.SetValFloat32(value); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id, const cIHBString& text)
{
    // Capturing the text by reference works because SetValue runs the lambda before it returns and
    // does not keep it.
    SetValue(holder, id, [&text](cIHBVariant& to) { to.SetValString(text); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id,
                                       const std::vector<uint8>& values)
{
    // An empty vector passes a count of 0 with a pointer that may be null.
    SetValue(holder, id, [&values](cIHBVariant& to) { to.RefUint8(values.data(), uint32(values.size())); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id,
                                       const std::vector<uint16>& values)
{
    SetValue(holder, id, [&values](cIHBVariant& to) { to.RefUint16(values.data(), uint32(values.size())); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id,
                                       const std::vector<uint32>& values)
{
    SetValue(holder, id, [&values](cIHBVariant& to) { to.RefUint32(values.data(), uint32(values.size())); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id,
                                       const std::vector<float>& values)
{
    SetValue(holder, id, [&values](cIHBVariant& to) { to.RefFloat32(values.data(), uint32(values.size())); });
}

void cKZPropertyHelp::SetPropertyValue(cIKZPropertyHolder* holder, uint32 id,
                                       const std::vector<int64>& values)
{
    // Stored with eight-byte elements, the width that the int64 vector getter asks for when
    // reading them back.
    SetValue(holder, id, [&values](cIHBVariant& to) { to.RefSint64(values.data(), uint32(values.size())); });
}

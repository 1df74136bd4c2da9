#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZProperty.h"

#include <optional>
#include <type_traits>

// Helpers the exemplar tests share.

inline cJXAutoRefCount<cIKZProperty> Uint32Property(uint32 id, uint32 value)
{
    return cJXAutoRefCount<cIKZProperty>(new cKZProperty(id, cJXVariant(value)));
}

// What a property holder, or an exemplar or cohort through its holder
// interface, answers for the ID as uint32; nothing when it has no such
// property.
template <class tObject> std::optional<uint32> Answer(tObject&& object, uint32 id)
{
    cIKZPropertyHolder* holder = nullptr;
    if constexpr (std::is_convertible_v<tObject, cIKZPropertyHolder*>)
        holder = object;
    else
        holder = object->AsIKZPropertyHolder();
    uint32 value = 0;
    return holder->GetProperty(id, value) ? std::optional<uint32>(value) : std::nullopt;
}

// An out-parameter slot for a counted pointer.
template <class T> T** Slot(cJXAutoRefCount<T>& pointer)
{
    return reinterpret_cast<T**>(pointer.AsPPVoidParam());
}

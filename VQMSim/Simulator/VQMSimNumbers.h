#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <limits>
#include <type_traits>

// Arithmetic the simulators share for values that saved records or
// properties can push past their range, and the interface query they use.
namespace VQMSimNumbers
{
// Counts and sums wrap around instead of overflowing.
template <class T> T WrapAdd(T a, T b)
{
    using tUnsigned = std::make_unsigned_t<T>;
    return T(tUnsigned(a) + tUnsigned(b));
}
template <class T> T WrapSubtract(T a, T b)
{
    using tUnsigned = std::make_unsigned_t<T>;
    return T(tUnsigned(a) - tUnsigned(b));
}
// A float truncated toward zero and held within the range of T; NaN is 0.
template <class T> T Truncate(float value)
{
    if (!(value == value))
        return 0;
    if (value >= float(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= float(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return T(value);
}
// The object's interface T, with a reference; null when it has none.
template <class T> cJXAutoRefCount<T> Face(cIHBUnknown* object)
{
    cJXAutoRefCount<T> face;
    if (object)
        object->QueryInterface(T::kIID, face.AsPPVoidParam());
    return face;
}
} // namespace VQMSimNumbers

#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <utility>

// Wraps a plain value so that it can travel as a reference-counted object.
// It is created holding its creator's reference.
template <class T> class cJXUnknownAutoObject : public cJXCountedInterface<cIHBUnknown>
{
public:
    cJXUnknownAutoObject() { mRefCount = 1; }
    explicit cJXUnknownAutoObject(T value) : mValue(std::move(value)) { mRefCount = 1; }

    T& Get() { return mValue; }
    const T& Get() const { return mValue; }

private:
    ~cJXUnknownAutoObject() override = default;

    T mValue{};
};

#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <utility>

// Holds exactly one reference to an interface, released on destruction.
template <class T> class cJXAutoRefCount
{
public:
    cJXAutoRefCount() = default;
    cJXAutoRefCount(T* object) : mpObject(object)
    {
        if (mpObject)
            mpObject->AddRef();
    }
    cJXAutoRefCount(const cJXAutoRefCount& other) : cJXAutoRefCount(other.mpObject) {}
    cJXAutoRefCount(cJXAutoRefCount&& other) noexcept : mpObject(std::exchange(other.mpObject, nullptr)) {}
    ~cJXAutoRefCount()
    {
        if (mpObject)
            mpObject->Release();
    }

    cJXAutoRefCount& operator=(T* object)
    {
        if (object != mpObject)
        {
            // The new reference is taken before the old one goes, so that
            // assigning an object reachable only through the old one is safe.
            if (object)
                object->AddRef();
            T* old = mpObject;
            mpObject = object;
            if (old)
                old->Release();
        }
        return *this;
    }
    cJXAutoRefCount& operator=(const cJXAutoRefCount& other) { return *this = other.mpObject; }
    cJXAutoRefCount& operator=(cJXAutoRefCount&& other) noexcept
    {
        if (this != &other)
        {
            T* old = std::exchange(mpObject, std::exchange(other.mpObject, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    // Drops the held reference and exposes the slot as an out-parameter for
    // QueryInterface or GetClassObject, which store a new reference into it.
    void** AsPPVoidParam()
    {
        if (mpObject)
            mpObject->Release();
        mpObject = nullptr;
        return reinterpret_cast<void**>(&mpObject);
    }

    T* operator->() const { return mpObject; }
    operator T*() const { return mpObject; }

private:
    T* mpObject = nullptr;
};

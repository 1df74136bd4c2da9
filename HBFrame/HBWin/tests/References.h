#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The references held on an object, read without changing them.
template <class T> uint32 References(T* object)
{
    object->AddRef();
    return object->Release();
}

#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/VQMSerializableReferences.h"

// Reads the reference the stream names into held, asked for T's interface;
// held becomes empty when the stream names none or the object refuses.
template <class T> void VQMReadHeldReference(cIHBIStream& stream, cJXAutoRefCount<T>& held)
{
    T* object = nullptr;
    VQMReadHBSerializable(stream, T::kIID, reinterpret_cast<void**>(&object));
    held = object;
    if (object)
        object->Release();
}

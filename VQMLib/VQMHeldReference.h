#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMLib/VQMSerializableReferences.h"

// Reads the reference the stream names into held, asked for the interface
// iid, which must give a T; held becomes empty when the stream names none or
// the object refuses.
template <class T> void VQMReadHeldReference(cIHBIStream& stream, cJXAutoRefCount<T>& held, uint32 iid)
{
    T* object = nullptr;
    VQMReadHBSerializable(stream, iid, reinterpret_cast<void**>(&object));
    held = object;
    if (object)
        object->Release();
}

// The same, asked for T's own interface.
template <class T> void VQMReadHeldReference(cIHBIStream& stream, cJXAutoRefCount<T>& held)
{
    VQMReadHeldReference(stream, held, T::kIID);
}

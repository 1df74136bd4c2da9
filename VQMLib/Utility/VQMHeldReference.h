#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"

// Reads the reference the stream names into held, asked for the interface
// iid, which must give a T; held becomes empty when the stream names none or
// the object refuses. False when no reference could be read, as on a stream
// that is not a game stream.
template <class T> bool VQMReadHeldReference(cIHBIStream& stream, cJXAutoRefCount<T>& held, uint32 iid)
{
    T* object = nullptr;
    const bool read = VQMReadHBSerializable(stream, iid, reinterpret_cast<void**>(&object));
    held = object;
    if (object)
        object->Release();
    return read;
}

// The same, asked for T's own interface.
template <class T> bool VQMReadHeldReference(cIHBIStream& stream, cJXAutoRefCount<T>& held)
{
    return VQMReadHeldReference(stream, held, T::kIID);
}

#pragma once

namespace nKGLDX7
{
// Releases what a slot holds and empties it.
template <typename Interface> void ReleaseSlot(Interface*& slot)
{
    if (slot)
        slot->Release();
    slot = nullptr;
}

// Holds object in slot with a reference of its own.
template <typename Interface> void TakeSlot(Interface*& slot, Interface* object)
{
    if (object)
        object->AddRef();
    ReleaseSlot(slot);
    slot = object;
}
} // namespace nKGLDX7

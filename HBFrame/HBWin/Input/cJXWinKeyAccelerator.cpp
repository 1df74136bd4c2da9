/*
 * Keeps a map from packed accelerator keys to messages and sends the bound message when a key
 * message hits. The TestForAccelerator overloads all end in the one that takes a key code and
 * fills a message, which alone does the lookup. ProcessAccelerator builds on them and needs the
 * message server that Init fetches; binding and testing work without it.
 */
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"

namespace
{
// The shift, control and alt keys themselves.
bool IsModifierKey(uint32 keyCode)
{
    return keyCode >= 16 && keyCode <= 18;
}
} // namespace

cJXWinKeyAccelerator::~cJXWinKeyAccelerator() = default;

bool cJXWinKeyAccelerator::Init()
{
    // A repeated call keeps the server already held.
    if (mbInitialized)
        return true;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBMessageServer::kServiceID, cIHBMessageServer::kIID,
                                    mpMessageServer.AsPPVoidParam());
    // Set even when no message server was found, so the search is not repeated until Shutdown has
    // cleared the flag.
    mbInitialized = true;
    return true;
}

bool cJXWinKeyAccelerator::Shutdown()
{
    if (mbInitialized)
    {
        // Only the server is let go; the bindings survive and work again after another Init.
        mpMessageServer = nullptr;
        mbInitialized = false;
    }
    return true;
}

bool cJXWinKeyAccelerator::RegisterAccelerator(uint32 key, uint32 commandID)
{
    // The command ID becomes the message type, which is where the lookups by command find it
    // again.
    return RegisterAccelerator(key, cHBMessage{commandID});
}

bool cJXWinKeyAccelerator::RegisterAccelerator(uint32 key, const cHBMessage& message)
{
    // Does nothing when the key exists. To change a binding, unregister the key first.
    mBindings.try_emplace(key, message);
    return true;
}

bool cJXWinKeyAccelerator::UnregisterAccelerator(uint32 key)
{
    return mBindings.erase(key) != 0;
}

bool cJXWinKeyAccelerator::IsAcceleratorPresent(uint32 key, bool matchModifiers, bool matchKeyUp)
{
    // Example: with 0x10041 bound (shift and code 0x41) and matchModifiers false, the bound key is
    // reduced to 0x41. Asking for 0x41 then hits, but asking for 0x10041 misses, since the given
    // key is compared unmasked.
    uint32 mask = ~uint32(0);
    if (!matchModifiers)
        mask &= ~(kShift | kControl | kAlt);
    if (!matchKeyUp)
        mask &= ~kKeyUp;
    for (const auto& binding : mBindings)
        if ((binding.first & mask) == key)
            return true;
    return false;
}

bool cJXWinKeyAccelerator::TestForAccelerator(const cHBMessage& keyMessage, uint32& commandID)
{
    // Looked up into a local, so the caller's commandID is untouched on a miss.
    cHBMessage bound;
    if (!TestForAccelerator(keyMessage, bound))
        return false;
    commandID = bound.mType;
    return true;
}

bool cJXWinKeyAccelerator::TestForAccelerator(const cHBMessage& keyMessage, cHBMessage& bound)
{
    if (keyMessage.mType != cHBMessage::KeyDown && keyMessage.mType != cHBMessage::KeyUp)
        return false;
    return TestForAccelerator(keyMessage.KeyCode(), keyMessage.KeyFlags(),
                              keyMessage.mType == cHBMessage::KeyDown, bound);
}

bool cJXWinKeyAccelerator::TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, uint32& commandID)
{
    cHBMessage bound;
    if (!TestForAccelerator(keyCode, modifiers, down, bound))
        return false;
    commandID = bound.mType;
    return true;
}

bool cJXWinKeyAccelerator::TestForAccelerator(uint32 keyCode, uint32 modifiers, bool down, cHBMessage& bound)
{
    // A modifier key pressed by itself never hits, even if a binding for it was registered.
    // Modifiers with all bits set are refused before they are packed.
    if (modifiers == 0xFFFFFFFF || IsModifierKey(keyCode))
        return false;
    // Code 0x41 with modifiers 1 looks up 0x10041 on key down and 0x10010041 on key up, so the two
    // can be bound separately.
    const auto found = mBindings.find(MakeAcceleratorKey(keyCode, modifiers, down));
    if (found == mBindings.end())
        return false;
    bound = found->second;
    return true;
}

uint32 cJXWinKeyAccelerator::GetKeysForAccelerator(uint32 commandID, uint32* keys, uint32& count)
{
    // Read before count is reset, because count brings the capacity in and takes the stored number
    // out. With three matching keys and room for two, the lowest two are stored, count becomes 2
    // and the answer is 3. Null keys only counts.
    const uint32 capacity = keys ? count : 0;
    count = 0;
    uint32 total = 0;
    for (const auto& [key, message] : mBindings)
    {
        if (message.mType != commandID)
            continue;
        ++total;
        if (count < capacity)
            keys[count++] = key;
    }
    return total;
}

bool cJXWinKeyAccelerator::ProcessAccelerator(const cHBMessage& keyMessage)
{
    // Holds a copy of the binding, so a receiver may change the table while the message is being
    // sent.
    cHBMessage bound;
    if (!TestForAccelerator(keyMessage, bound))
        return false;
    // A table nobody initialised still reaches the server; without one the
    // key was not handled, and its window may pass it on.
    if (!mbInitialized)
        Init();
    if (!mpMessageServer)
        return false;
    mpMessageServer->MessageSend(bound);
    // True means the message was handed to the server, whatever its receivers made of it.
    return true;
}

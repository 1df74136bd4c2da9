#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBSerializable;
struct cHBPersistResourceKey;

// Changes are posted on message server 2, never sent, so that no subscriber
// runs inside the change it hears about.

// A standard message of that type without data.
void KZResPostMessage(uint32 type);
// Data 1 and 2 are the key's group and instance; the changed object rides
// along as the extra.
void KZResPostChangeMessage(uint32 type, const cHBPersistResourceKey& key, cIHBSerializable* changed);

#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIKZPropertyHolder;
struct cHBPersistResourceKey;

// Hands every exemplar of the resource manager whose exemplar type
// (property 0x10) is exemplarType to visit, in the order the resource list
// gives them; nothing without a resource manager. An exemplar listed but
// not readable goes to unreadable, when given: its type cannot be told.
void VQMForEachExemplarOfType(
    uint32 exemplarType, const std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>& visit,
    const std::function<void(const cHBPersistResourceKey&)>& unreadable = nullptr);

// Hands every exemplar listed under the resource type and group to visit,
// in the order the resource list gives them; nothing without a resource
// manager.
void VQMForEachExemplarInGroup(
    uint32 resourceType, uint32 group,
    const std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>& visit);

// The file the resource manager reads the key from, also when a folder of
// packages answers it; empty when no segment holds the key.
cJXString VQMResourceFileOf(const cHBPersistResourceKey& key);

#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <functional>

class cIKZPropertyHolder;
struct cHBPersistResourceKey;

// Hands every exemplar of the resource manager whose exemplar type
// (property 0x10) is exemplarType to visit, in the order the resource list
// gives them; nothing without a resource manager.
void VQMForEachExemplarOfType(
    uint32 exemplarType, const std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>& visit);

// Hands every exemplar listed under the resource type and group to visit,
// in the order the resource list gives them; nothing without a resource
// manager.
void VQMForEachExemplarInGroup(
    uint32 resourceType, uint32 group,
    const std::function<void(const cHBPersistResourceKey&, cIKZPropertyHolder*)>& visit);

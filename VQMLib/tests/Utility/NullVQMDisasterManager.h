/*
 * Turns down both ways of starting a disaster and ignores instances added to it, so the active
 * count stays 0.
 */
#pragma once
#include "VQMDisasters/cIVQMDisasterManager.h"

// A disaster manager whose disasters never start.
class cNullVQMDisasterManager : public cIVQMDisasterManager
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetID() override { return 0; }
    bool AttemptDisasterStart() override { return false; }
    bool AttemptDisasterStart(int32, int32) override { return false; }
    void AddInstanceToList(cIVQMDisasterInstance*) override {}
    bool RemoveInstanceFromList(cIVQMDisasterInstance*) override { return false; }
    uint32 GetActiveInstanceCount() override { return 0; }
    // Null and not an empty list, so test the pointer before iterating.
    const tInstanceList* GetInstances() override { return nullptr; }
};

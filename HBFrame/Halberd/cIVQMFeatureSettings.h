#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBFile;

// What the feature manager needs of the game: its settings resources as
// file objects, and the application that runs shutdown callbacks.
class cIVQMFeatureSettings
{
public:
    static constexpr uint32 kResourceType = 0;
    static constexpr uint32 kResourceGroup = 0x8A5971C5;
    static constexpr uint32 kFirstResourceInstance = 0x2B563701;

    // False while the resources cannot be asked for yet: the feature manager
    // then reads nothing and asks again later.
    virtual bool IsReachable() = 0;
    // False, or a null file, when there is no such resource; the file comes
    // with one reference for the caller.
    virtual bool GetResourceAsFile(uint32 type, uint32 group, uint32 instance, cIHBFile** file) = 0;
    virtual void RegisterShutdownCallback(bool (*callback)(void* data), void* data) = 0;

protected:
    ~cIVQMFeatureSettings() = default;
};

#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMGameDataRegistry;

// Hears of entries added to and removed from the game data registry, and
// of its shutdown; called synchronously by the registry.
class cIVQMGameDataRegistryNotificationTarget : public cIHBUnknown
{
public:
    virtual void OnGameDataRegistryNotification(cIVQMGameDataRegistry* registry, int type,
                                                unsigned long entry) = 0;

protected:
    ~cIVQMGameDataRegistryNotificationTarget() override = default;
};

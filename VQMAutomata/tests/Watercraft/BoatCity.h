#pragma once
#include "VQMLib/tests/Utility/SizedCity.h"

// A square city of 16 m cells whose traffic network is the one given, with
// neither an automata controller manager nor city situations: a manager
// that starts takes them, and boats use none of them.
class cBoatCity : public cSizedCity
{
public:
    cBoatCity(int32 cells, cIVQMTrafficNetworkMap* network) : cSizedCity(cells, cells), mpNetwork(network)
    {
        mpAutomataControllerManager = nullptr;
    }

    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpNetwork; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }

private:
    cIVQMTrafficNetworkMap* mpNetwork;
};

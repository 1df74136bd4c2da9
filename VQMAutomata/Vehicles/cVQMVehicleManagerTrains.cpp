/*
 * Passes the wanted car count on to trains; null and other automata are ignored.
 */
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"

void cVQMVehicleManager::SetDesiredCarCount(cVQMTrafficAutomaton* train, uint32 cars)
{
    if (auto* engine = dynamic_cast<cVQMTrain*>(train))
        engine->SetDesiredNumCars(cars);
}

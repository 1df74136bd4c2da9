#pragma once
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"

// A controller of the template with every saved field set, on an occupant
// and with two automata, all of them saved objects: a record test's and a
// fuzz seed's starting point. The automata's class must be registered
// (RegisterRecordAutomatonClass) before the record is read back.
inline cJXAutoRefCount<cTestController> MakeSavedController(const tControllerTemplate& controllerTemplate)
{
    cJXAutoRefCount<cTestController> controller(new cTestController);
    cJXAutoRefCount<cRecordAutomaton> occupant(new cRecordAutomaton);
    occupant->SetFields();
    controller->SetOccupant(occupant->AsOccupant());
    controller->SetTemplate(&controllerTemplate);
    const float position[3] = {1.5f, 2.25f, 3.1f};
    controller->SetPosition(position);
    controller->mElapsedLifetime = 0.1f;
    controller->mLifetime = 7.3f;
    controller->mCurrentSoundID = 0x5F0;
    controller->mFlags = 0x1A03;
    for (int each = 0; each < 2; ++each)
        controller->AddControlled(cJXAutoRefCount<cRecordAutomaton>(new cRecordAutomaton));
    return controller;
}

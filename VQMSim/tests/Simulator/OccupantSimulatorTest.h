#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// A test of one simulator told of occupants by the messages it listens for,
// sent straight to it; the occupants a test makes live as long as the test.
template <class tSimulator> class OccupantSimulatorTest : public ::testing::Test
{
protected:
    void Send(uint32 type, cIVQMOccupant* occupant)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        mSimulator->DoMessage(message);
    }
    template <class T, class... tArgs> T& Make(tArgs&&... args)
    {
        auto made = std::make_shared<T>(std::forward<tArgs>(args)...);
        mMade.push_back(made);
        return *made;
    }
    void Insert(cIVQMOccupant* occupant) { Send(tSimulator::kMsgOccupantInserted, occupant); }
    void Remove(cIVQMOccupant* occupant) { Send(tSimulator::kMsgOccupantRemoved, occupant); }

    std::vector<std::shared_ptr<void>> mMade;
    tSimulator* mSimulator = nullptr;
};

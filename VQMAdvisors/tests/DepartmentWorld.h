#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"

#include <string>
#include <utility>
#include <vector>

// A building of the tests' city with a building type and occupant groups.
class cAdvisedBuilding : public cFilterTestOccupant, public cNullVQMBuildingOccupant
{
public:
    explicit cAdvisedBuilding(uint32 type = kTypeBuilding, uint32 buildingType = 0)
        : cFilterTestOccupant(type)
    {
        mBuildingType = buildingType;
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return cFilterTestOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMBuildingOccupant*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cFilterTestOccupant::AddRef(); }
    uint32 Release() override { return cFilterTestOccupant::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
    uint32 GetBuildingType() const override { return mBuildingType; }

    uint32 mBuildingType = 0;
};

// An advisor that keeps the events the advisor system hands it.
class cAdvisorEventRecorder : public cUncounted<cNullVQMAdvisor>
{
public:
    bool PushEvent(int32 event, cIVQMAdviceSubject* subject) override
    {
        mEvents.emplace_back(uint32(event), cJXAutoRefCount<cIVQMAdviceSubject>(subject));
        return true;
    }
    std::vector<uint32> EventIDs() const
    {
        std::vector<uint32> ids;
        for (const auto& [event, subject] : mEvents)
            ids.push_back(event);
        return ids;
    }

    std::vector<std::pair<uint32, cJXAutoRefCount<cIVQMAdviceSubject>>> mEvents;
};

// One department advisor of a class, started by the advisor system from a
// script with one plain advice, and a way to read what it published.
class DepartmentWorld : public AdvisorWorld
{
protected:
    static constexpr int32 kAdvisorID = 0x7E5A0001;

    template <class tAdvisor> tAdvisor* Start(const std::string& advices = "")
    {
        Script("advisors = { { id = " + std::to_string(kAdvisorID) +
               ", class_id = " + std::to_string(tAdvisor::kCLSID) +
               ", advice_type = 1, caption = 'Department', name = 'Wes' } }\n"
               "advices = { " +
               advices + " }\n");
        EXPECT_TRUE(mSystem->Init());
        Establish();
        return dynamic_cast<tAdvisor*>(mSystem->GetAdvisor(kAdvisorID));
    }
    // Hands the recorder every one of the events the advisor system gets.
    void Record(std::initializer_list<uint32> events)
    {
        for (const uint32 event : events)
            mSystem->SubscribeToEvent(int32(event), &mRecorder);
    }
    // A value of the table "game" as text, "nil" when absent.
    std::string Game(const std::string& name) { return Eval("game." + name); }
    double Number(const std::string& name) { return std::stod(Game(name)); }
    // The subject published with a local value; null when it has none.
    cIVQMAdviceSubject* Subject(const std::string& name)
    {
        const int top = mLua->GetTop();
        mLua->GetGlobal("game");
        mLua->PushString((name + "_subject").c_str());
        mLua->GetTable(-2);
        void* subject = mLua->IsUserData(-1) ? mLua->ToUserTag(-1) : nullptr;
        mLua->SetTop(top);
        return static_cast<cIVQMAdviceSubject*>(subject);
    }
    void DeliverTo(cIHBMessageTarget2* advisor, uint32 type, void* pointer = nullptr,
                   cIHBUnknown* object = nullptr, uint64 data1 = 0, uint64 data2 = 0, uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData3(data3);
        if (pointer)
            message->SetVoid1(pointer);
        if (object)
            message->SetIHBUnknown(object);
        advisor->DoMessage(message);
    }
    // Delivers the self-update messages the advisor posted to itself.
    size_t DeliverSelfUpdates(cIHBMessageTarget2* advisor)
    {
        const auto posted = mServer.mPostedToTargets;
        mServer.mPostedToTargets.clear();
        size_t delivered = 0;
        for (const auto& entry : posted)
            if (entry.message->GetType() == cVQMAdvisorBase::kMsgSelfUpdate && entry.target == advisor)
            {
                advisor->DoMessage(entry.message);
                ++delivered;
            }
        return delivered;
    }

    cAdvisorEventRecorder mRecorder;
};

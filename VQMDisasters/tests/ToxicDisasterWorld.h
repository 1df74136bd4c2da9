#pragma once
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMDisasters/cVQMDisasterInstanceToxic.h"
#include "VQMDisasters/cVQMDisasterManagerToxic.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "VQMLib/Occupants/cVQMToxicOccupant.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

// Posted once a city, new or loaded, stands ready.
inline constexpr uint32 kMsgCityReady = 0x26D31EC1;

// Files spills read with a saved city where their record left them, as the
// occupant manager does, whatever their box says now.
class cLoadedFiling : public cFiledOccupants
{
public:
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32 most) override
    {
        ilist<cIVQMOccupant*> found;
        cFiledOccupants::GetOccupantsByStandardCityCells(found, min, max, type, most);
        for (cIVQMOccupant* occupant : found)
            if (mStored.count(occupant) == 0)
                list.push_back(occupant);
            else
                occupant->Release();
        for (const auto& [occupant, cells] : mStored)
            if (std::find(mFiled.begin(), mFiled.end(), occupant) != mFiled.end() && cells.x1 <= max[0] &&
                cells.x2 >= min[0] && cells.z1 <= max[1] && cells.z2 >= min[1])
            {
                occupant->AddRef();
                list.push_back(occupant);
            }
        return true;
    }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override
    {
        mStored.erase(occupant);
        return cFiledOccupants::InsertOccupant(occupant, extra);
    }

    std::map<cIVQMOccupant*, VQMRect<int>> mStored;
};

// A 16 by 16 city whose disaster layer holds the toxic manager, which
// registers its command with a command server of its own.
class cToxicDisasterWorld : public cDisasterWorld
{
public:
    cToxicDisasterWorld()
    {
        WL::spCity = &mSizedCity;
        WL::spOccupantManager = &mFiled;
        WL::spDisasterLayer = &mLayer;
        WL::spEffectsManager = &mEffects;
        WL::spCommandServer = mCommands;
        mCommands->Init();
        mManager->AddRef();
        mLayer.mpManager = mManager;
        mManager->Init();
    }
    ~cToxicDisasterWorld()
    {
        // The city lets go of what is left of its spills as it closes.
        for (cIVQMOccupant* occupant : std::vector<cIVQMOccupant*>(mFiled.mFiled))
            mFiled.RemoveOccupant(occupant, true, 0);
        mManager->Shutdown();
        mManager->Release();
        mCommands->Shutdown();
        WL::spCommandServer = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spDisasterLayer = nullptr;
    }

    cJXAutoRefCount<cVQMDisasterInstanceToxic> Instance() { return mManager->GetInstance(); }
    cVQMToxicOccupant* SpillAt(int32 x, int32 z)
    {
        return mManager->GetToxicCount() == 0 ? nullptr : Instance()->FindSpill(x, z);
    }
    // One animation tick a second later, as the tick manager delivers it.
    void Tick()
    {
        Wait(1);
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard());
        tick->SetType(kVQMMessageAnimationTick);
        const cIVQMDisasterManager::tInstanceList* instances = mManager->GetInstances();
        if (instances->empty())
            return;
        // Only the manager's list holds the instance, which may end itself
        // inside the tick.
        cIHBMessageTarget2* target = nullptr;
        instances->front()->QueryInterface(cIHBMessageTarget2::kIID, reinterpret_cast<void**>(&target));
        target->Release();
        target->DoMessage(tick);
    }
    // Ticks until no spill is left; the number of the tick that removed the
    // last, or 0 when it stayed past the limit.
    int TicksUntilWashedAway(int most)
    {
        for (int tick = 1; tick <= most; ++tick)
        {
            Tick();
            if (mManager->GetToxicCount() == 0)
                return tick;
        }
        return 0;
    }
    // A typed command, delivered as the command server delivers it.
    void Command(const char* text)
    {
        uint32 id = 0;
        cIHBCommandParameterSet* in = nullptr;
        if (!mCommands->ConvertStringToCommand(text, uint32(strlen(text)), id, in) || !in)
            return;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(id);
        message->SetVoid1(in);
        mManager->DoMessage(message);
        in->Release();
    }

    cFireDisasterWorld::cSizedCity mSizedCity;
    cLoadedFiling mFiled;
    cPlaceNotingDisasterLayer mLayer;
    cFakeEffectsManager mEffects;
    cJXAutoRefCount<cHBCommandServer> mCommands{new cHBCommandServer};
    cVQMDisasterManagerToxic* mManager = new cVQMDisasterManagerToxic();
};

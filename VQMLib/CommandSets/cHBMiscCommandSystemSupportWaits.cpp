#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/CommandSets/cHBMiscCommandSystemSupport.h"

#include <algorithm>
#include <limits>

// A script asks again and again with the same name until its wait is met:
// each ask answers 1 until a message of the type has come, then 0 once.

void cHBMiscCommandSystemSupport::WaitForMessageCommand(tParameters& in, tParameters& out)
{
    const uint32 type = in[0].GetValUint32();
    const std::string name = ParameterText(in, 1).ToChar();
    if (type == 0 || name.empty())
        return;
    out.SetStatusParameterValue(WaitForMessage(type, name));
}

void cHBMiscCommandSystemSupport::CancelWaitForMessageCommand(tParameters& in, tParameters&)
{
    const uint32 type = in[0].GetValUint32();
    const std::string name = ParameterText(in, 1).ToChar();
    if (type != 0 && !name.empty())
        CancelWaitForMessage(type, name);
}

int32 cHBMiscCommandSystemSupport::WaitForMessage(uint32 type, const std::string& name)
{
    auto found = mMessageWaits.find(type);
    if (found == mMessageWaits.end())
    {
        mMessageWaits[type].mPending.insert(name);
        if (mpMessageServer)
            mpMessageServer->AddNotification(this, type);
        return kStatusNotYet;
    }
    MessageWaitInfo& waits = found->second;
    const bool met = waits.mSignalled.erase(name) != 0;
    if (!met)
        waits.mPending.insert(name);
    ForgetSettledWait(type);
    return met ? kStatusDone : kStatusNotYet;
}

void cHBMiscCommandSystemSupport::CancelWaitForMessage(uint32 type, const std::string& name)
{
    auto found = mMessageWaits.find(type);
    if (found == mMessageWaits.end())
        return;
    found->second.mPending.erase(name);
    found->second.mSignalled.erase(name);
    ForgetSettledWait(type);
}

void cHBMiscCommandSystemSupport::ForgetSettledWait(uint32 type)
{
    auto found = mMessageWaits.find(type);
    if (found == mMessageWaits.end() || !found->second.mPending.empty())
        return;
    if (mpMessageServer)
        mpMessageServer->RemoveNotification(this, type);
    if (found->second.mSignalled.empty())
        mMessageWaits.erase(found);
}

bool cHBMiscCommandSystemSupport::SignalWaits(uint32 type)
{
    auto found = mMessageWaits.find(type);
    if (found == mMessageWaits.end())
        return false;
    MessageWaitInfo& waits = found->second;
    waits.mSignalled.insert(waits.mPending.begin(), waits.mPending.end());
    waits.mPending.clear();
    return true;
}

void cHBMiscCommandSystemSupport::GetRandomNumberCommand(tParameters& in, tParameters& out)
{
    const double low = in[0].GetValFloat64();
    double high = in[1].GetValFloat64();
    if (!(high > low))
        high = low + 1.0;
    out.SetParameter(0, cJXVariant(mRandom.RandomDoubleRangeUniform(low, high)));
}

void cHBMiscCommandSystemSupport::GetRandomIntegerCommand(tParameters& in, tParameters& out)
{
    out.SetParameter(0,
                     cJXVariant(RandomIntegerInRange(mRandom, in[0].GetValSint32(), in[1].GetValSint32())));
}

int32 cHBMiscCommandSystemSupport::RandomIntegerInRange(cJXRandom& random, int32 low, int32 high)
{
    const int64 count = int64(std::max(high, low)) + 1 - int64(low);
    // The whole 32-bit range is one draw of every bit.
    const uint64 offset = count > int64(std::numeric_limits<uint32>::max())
                              ? random.RandomUint32Uniform()
                              : random.RandomUint32Uniform(uint32(count));
    return int32(int64(low) + int64(offset));
}

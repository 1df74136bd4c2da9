/*
 * Keeps one demand's figures, derives the active value from them and posts it to the message
 * server. Additions gather in pending fields until EndOfCycle commits them and recalculates, while
 * the setters only store, so their effect shows at the next calculation. Nothing is posted before
 * Init has fetched the message server or after Shutdown has let it go. Read marks the demand as
 * loaded, which keeps Init from resetting the values and SimulationBegin from recalculating them.
 */
#include "VQMLib/Utility/cVQMDemand.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// The widest range a demand starts with.
const float kUnboundedActiveDemand = std::bit_cast<float>(0x7E7FFFFFu);

// The record's fields after the version, in order; the cap follows them.
template <class tValues, class tField> void ForEachDemandField(tValues& values, tField&& field)
{
    // Write and Read both walk this list, so its order is the record's layout; moving or inserting
    // a field makes existing records unreadable.
    field(values.id);
    field(values.supply);
    field(values.demand);
    field(values.newSupply);
    field(values.newDemand);
    field(values.reserved1);
    field(values.reserved2);
    field(values.activeMin);
    field(values.activeMax);
    field(values.active);
    field(values.reservedFlag);
    field(values.economyModifier);
    field(values.taxModifier);
}

// The member's type picks the overload, so changing a type in tValues also changes the bytes in
// the record.
void PutDemandField(cIHBOStream& stream, uint32 value)
{
    stream.SetUint32(value);
}
void PutDemandField(cIHBOStream& stream, float value)
{
    stream.SetFloat32(value);
}
void PutDemandField(cIHBOStream& stream, bool value)
{
    stream.SetUint8(value ? 1 : 0);
}

void GetDemandField(cIHBIStream& stream, uint32& value)
{
    stream.GetUint32(value);
}
void GetDemandField(cIHBIStream& stream, float& value)
{
    stream.GetFloat32(value);
}
void GetDemandField(cIHBIStream& stream, bool& value)
{
    uint8 byte = 0;
    if (stream.GetUint8(byte))
        value = byte != 0;
}

// Within [low, high], leaving NaN as it is; high wins should the range be
// inverted.
float LimitTo(float value, float low, float high)
{
    // The argument order matters: std::max and std::min return their first argument when a
    // comparison with NaN is false.
    return std::min(std::max(value, low), high);
}
} // namespace

cVQMDemand::tValues::tValues() : activeMin(-kUnboundedActiveDemand), activeMax(kUnboundedActiveDemand) {}

cVQMDemand::cVQMDemand() = default;

cVQMDemand::~cVQMDemand() = default;

bool cVQMDemand::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDemand::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIVQMDemand*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMDemand::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMDemand::Release()
{
    // A count of 0 goes on to deletion just as 1 does, so releasing an object that was never
    // referenced does not wrap the count.
    if (mRefCount > 1)
        return --mRefCount;
    mRefCount = 0;
    Shutdown();
    delete this;
    return 0;
}

bool cVQMDemand::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    // Unless a record was read before, values set ahead of Init, the ID included, are lost here.
    if (!mbLoaded)
        mValues = tValues();
    mpCity = WL::spCity;
    mpMessageServer = WL::spMS2;
    return mpCity && mpMessageServer;
}

bool cVQMDemand::Shutdown()
{
    if (mbInitialized)
    {
        mbInitialized = false;
        mpCity = nullptr;
        mpMessageServer = nullptr;
    }
    return true;
}

bool cVQMDemand::SimulationBegin()
{
    if (!mbLoaded)
        CalculateActiveDemand(false);
    PostDemandChanged(int32(ActivePerMille()));
    return true;
}

bool cVQMDemand::AddToSupplyValue(float value)
{
    mValues.newSupply += value;
    return true;
}

bool cVQMDemand::AddToDemandValue(float value)
{
    mValues.newDemand += value;
    return true;
}

bool cVQMDemand::SetSupplyValue(float value)
{
    mValues.supply = value;
    return true;
}

bool cVQMDemand::SetDemandValue(float value)
{
    mValues.demand = value;
    return true;
}

void cVQMDemand::SetActiveDemandMax(float value)
{
    // When both ends move beyond the old range, the order of the calls counts: going from 0..100
    // to 200..300 needs the maximum first, as a minimum of 200 would stop at 100.
    mValues.activeMax = std::max(value, mValues.activeMin);
}

void cVQMDemand::SetActiveDemandMin(float value)
{
    mValues.activeMin = std::min(value, mValues.activeMax);
}

bool cVQMDemand::EndOfCycle()
{
    // Tested before the amounts are cleared. Additions that cancel out, such as 5 and -5, count as
    // nothing pending, but the recalculation below runs either way and picks up changed modifiers,
    // limits and cap.
    const bool pending = mValues.newSupply != 0.0f || mValues.newDemand != 0.0f;
    mValues.supply += mValues.newSupply;
    mValues.demand += mValues.newDemand;
    mValues.newSupply = 0.0f;
    mValues.newDemand = 0.0f;
    CalculateActiveDemand(false);
    return pending;
}

void cVQMDemand::CalculateActiveDemand(bool)
{
    // With a range of -1000..1000, demand 600, supply 200, modifiers adding up to 0.25 and a cap
    // fraction of 0.5, raw is 400, the adjustment min(250, 150) = 150, and the sum of 550 is cut
    // to the capped 500.
    const float high = mValues.activeMax;
    const float low = mValues.activeMin;
    const float raw = LimitTo(mValues.demand - mValues.supply, low, high);
    const float modifier = mValues.economyModifier + mValues.taxModifier;
    // While demand is below the maximum, a positive modifier thus scales the demand, and a
    // negative one the maximum: at -0.25 the same figures give min(-250, -150) = -250.
    const float adjustment = std::min(high * modifier, mValues.demand * modifier);
    const float capped = high - mValues.cap.GetFraction() * high;
    // The cap lowers only the upper end: a fraction of 1 allows nothing above 0 but leaves a
    // negative value alone, and the outer max keeps the result from falling below the minimum.
    mValues.active = std::max(low, std::min(LimitTo(raw + adjustment, low, high), capped));
    PostDemandChanged(int32(std::nearbyint(ActivePerMille())));
}

float cVQMDemand::ActivePerMille() const
{
    const double active = mValues.active;
    // An active value of -50 with a minimum of -200 is measured against 200 and gives -250.
    const double side = active >= 0.0 ? mValues.activeMax : -double(mValues.activeMin);
    const double perMille = active * 1000.0 / side;
    if (side == 0.0 || std::isnan(perMille))
        return 0.0f;
    return float(std::clamp(perMille, -1000.0, 1000.0));
}

void cVQMDemand::PostDemandChanged(int32 perMille)
{
    if (!mpMessageServer)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgDemandChanged);
    message->SetData1(mValues.id);
    message->SetData2(uint64(int64(perMille)));
    mpMessageServer->MessagePost(message, false);
}

bool cVQMDemand::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    ForEachDemandField(mValues, [&](const auto& field) { PutDemandField(stream, field); });
    stream.SetFloat32(mValues.cap.GetFraction());
    return !stream.GetError();
}

bool cVQMDemand::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version > kRecordVersion)
        return false;
    tValues read;
    ForEachDemandField(read, [&](auto& field) { GetDemandField(stream, field); });
    if (version == kPercentCapVersion)
    {
        uint8 percent = 0;
        stream.GetUint8(percent);
        read.cap = VQMPercentage::FromPercent(percent);
    }
    else
    {
        float fraction = 0.0f;
        stream.GetFloat32(fraction);
        read.cap.SetFraction(fraction);
    }
    // The results of the single reads are ignored above, so this one test decides; on failure the
    // demand keeps its former values.
    if (stream.GetError())
        return false;
    mValues = read;
    mbLoaded = true;
    return true;
}

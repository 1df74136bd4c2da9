/*
 * Keeps a building's own state (type, box, facing, light, completion) and asks others for the
 * rest. The stored type is the key with which the profile and both type names are fetched from the
 * development simulator at each call, so they follow SetBuildingType at once. Reference counting,
 * the common messages and the occupant part of the saved record come from the occupant base. The
 * box is the one source of the position.
 */
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"

#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/VQMOccupantAnimation.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <array>

namespace
{
const VQMOccupantAllocation sBuildingAllocation{sizeof(cVQMBuildingOccupant)};

const cIVQMBuildingOccupant::BuildingProfile& EmptyBuildingProfile()
{
    static const cIVQMBuildingOccupant::BuildingProfile empty;
    return empty;
}

const cIHBString& EmptyBuildingText()
{
    static const cJXString empty;
    return empty;
}
} // namespace

// A new building is complete, unlit, faces 0 and has a box of no size until the setters or Read
// fill it in.
cVQMBuildingOccupant::cVQMBuildingOccupant() : cVQMOccupant(kTypeBuilding) {}

void* cVQMBuildingOccupant::operator new(std::size_t size)
{
    return sBuildingAllocation.Allocate(size);
}

void cVQMBuildingOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQMBuildingOccupant::QueryInterface(uint32 iid, void** out)
{
    // The casts pick the base the caller will use. An iid left to the occupant does not reach the
    // AddRef below.
    if (iid == cIVQMBuildingOccupant::kIID)
        *out = static_cast<cIVQMBuildingOccupant*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cVQMOccupant::QueryInterface(iid, out);
    AddRef();
    return true;
}

bool cVQMBuildingOccupant::DoMessage(cIHBMessage2* message)
{
    // The animation coordinator has the tick manager tick a building whose
    // animations may run.
    if (float milliseconds = 0.0f; VQMAnimationTickMilliseconds(message, milliseconds))
        VQMAdvanceOccupantAnimations(*this, milliseconds);
    return true;
}

uint32 cVQMBuildingOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMBuildingOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMBuildingOccupant::AsOccupant()
{
    return this;
}

uint32 cVQMBuildingOccupant::GetBuildingType() const
{
    return mBuildingType;
}

void cVQMBuildingOccupant::SetBuildingType(uint32 type)
{
    mBuildingType = type;
}

int cVQMBuildingOccupant::GetBuildingAge() const
{
    return 0;
}

void cVQMBuildingOccupant::SetBuildingAge(int) {}

void cVQMBuildingOccupant::SetBoundingBox(const float min[3], const float max[3])
{
    std::copy(min, min + 3, mMin);
    std::copy(max, max + 3, mMax);
}

const VQMPercentage& cVQMBuildingOccupant::GetCompletionPercent()
{
    return mCompletion;
}

void cVQMBuildingOccupant::SetCompletionPercent(const VQMPercentage& completion)
{
    mCompletion = completion;
}

const cIVQMBuildingOccupant::BuildingProfile& cVQMBuildingOccupant::GetBuildingProfile() const
{
    return WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetBuildingProfile(mBuildingType)
                                        : EmptyBuildingProfile();
}

const cIHBString& cVQMBuildingOccupant::GetBuildingName() const
{
    return WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetBuildingName(mBuildingType)
                                        : EmptyBuildingText();
}

const cIHBString& cVQMBuildingOccupant::GetExemplarName() const
{
    return WL::spBuildingDevelopmentSim ? WL::spBuildingDevelopmentSim->GetExemplarName(mBuildingType)
                                        : EmptyBuildingText();
}

int cVQMBuildingOccupant::GetOrientation() const
{
    return mOrientation;
}

bool cVQMBuildingOccupant::SetOrientation(int orientation)
{
    // Clamping comes before the narrowing: -1 becomes 0 rather than 255, and 7 becomes 3. The
    // answer is true even when the value was changed.
    mOrientation = uint8(std::clamp(orientation, 0, kMostOrientation));
    return true;
}

bool cVQMBuildingOccupant::IsLit() const
{
    return (mLit & kLitBit) != 0;
}

void cVQMBuildingOccupant::SetLit(bool lit)
{
    // The early return is what makes the XOR below correct, since that flips the bit without
    // looking at lit. The other bits of mLit stay as they are, and no message goes out for an
    // unchanged state.
    if (lit == IsLit())
        return;
    mLit ^= kLitBit;
    Post(MakeMessage(kMsgLightsChanged));
}

void cVQMBuildingOccupant::SetName(cJXString& name)
{
    // Always the building's own property: one found in the default exemplar
    // is shared by every building of the type.
    cKZPropertyHolder::AddProperty(kNameProperty, name, false);
    PostOccupantMessage(kMsgChanged, 0);
}

bool cVQMBuildingOccupant::GetName(cJXString& name)
{
    cIKZPropertyHolder* holder = AsPropertyHolder();
    // The first source that answers wins: the player's name, then the type's localized text, then
    // the exemplar's plain name. False means that none of them had one.
    return holder->GetProperty(kNameProperty, name) ||
           VQMLoadExemplarString(name, holder, kLocalizedNameProperty, nullptr) ||
           holder->GetProperty(kExemplarNameProperty, name);
}

bool cVQMBuildingOccupant::Write(cIHBOStream& stream) const
{
    // Read takes only this exact version, so a change to these fields or their order needs a new
    // version number and the same change there.
    return WriteFamilyRecord(stream, kBuildingRecordVersion,
                             [&]
                             {
                                 stream.SetUint32(mBuildingType);
                                 stream.SetUint8(mLit);
                                 VQMWriteFloat3(stream, mMin);
                                 VQMWriteFloat3(stream, mMax);
                                 stream.SetSint8(int8(mOrientation));
                                 stream.SetFloat32(mCompletion.GetFraction());
                             });
}

bool cVQMBuildingOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // The version is tested before the occupant part is read, so a record of another version
    // leaves the building untouched.
    if (!stream.GetUint16(version) || version != kBuildingRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    int8 orientation = 0;
    float completion = 0;
    stream.GetUint32(mBuildingType);
    stream.GetUint8(mLit);
    VQMReadFloat3(stream, mMin);
    VQMReadFloat3(stream, mMax);
    stream.GetSint8(orientation);
    stream.GetFloat32(completion);
    // A damaged facing is brought into range as SetOrientation would.
    SetOrientation(orientation);
    mCompletion.SetFraction(completion);
    // One test of the stream's error state covers the reads above; when it answers false, the
    // fields may already be partly overwritten.
    return !stream.GetError();
}

uint32 cVQMBuildingOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMBuildingOccupant::GetPosition(float pos[3])
{
    pos[0] = (mMin[0] + mMax[0]) / 2;
    pos[1] = mMin[1];
    pos[2] = (mMin[2] + mMax[2]) / 2;
}

void cVQMBuildingOccupant::SetPosition(const float pos[3])
{
    // The sizes are taken before a corner is moved, since the writes destroy what they are
    // computed from. A box of x 16 to 32 and y 270 to 290, put at x 100 and y 280, becomes x 92 to
    // 108 and y 280 to 300. With a box of no size both corners land on pos.
    const float halfX = (mMax[0] - mMin[0]) / 2;
    const float halfZ = (mMax[2] - mMin[2]) / 2;
    const float height = mMax[1] - mMin[1];
    mMin[0] = pos[0] - halfX;
    mMax[0] = pos[0] + halfX;
    mMin[2] = pos[2] - halfZ;
    mMax[2] = pos[2] + halfZ;
    mMin[1] = pos[1];
    mMax[1] = pos[1] + height;
}

void cVQMBuildingOccupant::GetBoundingBox(float min[3], float max[3])
{
    std::copy(mMin, mMin + 3, min);
    std::copy(mMax, mMax + 3, max);
}

void cVQMBuildingOccupant::PostOccupantMessage(uint32 type, uint32 extra)
{
    cVQMOccupant::PostOccupantMessage(type, extra);
    if (type == kMsgInserted)
        PostWithOccupantLayout(kMsgBuildingInserted, extra);
    else if (type == kMsgRemoved)
        PostWithOccupantLayout(kMsgBuildingRemoved, extra);
}

uint32 cVQMBuildingOccupant::ConvertZoneToDensity(cIVQMZoneManager::ZoneType zone)
{
    static constexpr std::array<uint32, 9> kDensityOfZone = {1, 2, 3, 1, 2, 3, 3, 3, 3};
    // The range test guards the index: zone 5 reads entry 4 and gives 2, while 0 and 10 give 0
    // without touching the table.
    return zone >= 1 && zone <= 9 ? kDensityOfZone[size_t(zone - 1)] : 0;
}

cIHBUnknown* ZADID_CreatecVQMBuildingOccupant()
{
    return static_cast<cIVQMBuildingOccupant*>(new cVQMBuildingOccupant());
}

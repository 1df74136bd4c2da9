#include "VQMLib/Occupants/cVQMToxicOccupant.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/VQMHoseCount.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <limits>

namespace
{
// Started and stopped at once, as the spill comes and goes.
constexpr auto kEffectTransition = cIVQMVisualEffect::tTransitionType(0);
} // namespace

cVQMToxicOccupant::cVQMToxicOccupant() : cVQMOccupant(kTypeToxicSpill) {}

cVQMToxicOccupant::~cVQMToxicOccupant() = default;

bool cVQMToxicOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMToxicOccupant::kIID)
        return cVQMOccupant::QueryInterface(iid, out);
    *out = static_cast<cIVQMToxicOccupant*>(this);
    AddRef();
    return true;
}

uint32 cVQMToxicOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMToxicOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMToxicOccupant::AsOccupant()
{
    return this;
}

int32 cVQMToxicOccupant::GetHosed()
{
    return mHosed;
}

int32 cVQMToxicOccupant::SetHosed(int32 delta)
{
    return VQMAddHoses(mHosed, delta);
}

bool cVQMToxicOccupant::IsActive()
{
    return mbActive;
}

void cVQMToxicOccupant::SetCell(int32 x, int32 z)
{
    float px = 0.0f;
    float pz = 0.0f;
    if (cIVQMCity* city = WL::City())
        city->CellCenterToPosition(x, z, px, pz);
    mPosition[0] = px;
    mPosition[1] = WL::Terrain() ? WL::Terrain()->GetAltitude(px, pz) : 0.0f;
    mPosition[2] = pz;
    PlaceEffect();
    mCellX = x;
    mCellZ = z;
}

void cVQMToxicOccupant::GetCell(int32& x, int32& z) const
{
    x = mCellX;
    z = mCellZ;
}

int32 cVQMToxicOccupant::CellFromReach(int32 first, int32 last)
{
    // The box spans the cell and one more each side; only the city's first
    // cell has none before it.
    return first > 0 ? first + 1 : std::max(0, last - 1);
}

bool cVQMToxicOccupant::Init()
{
    if (IsInitialized())
        return true;
    cVQMOccupant::Init();
    AddOccupantGroup(kOccupantGroup);
    StopEffect();
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (effects &&
        effects->CreateVisualEffect(kEffectName,
                                    reinterpret_cast<cIVQMVisualEffect**>(mpEffect.AsPPVoidParam())) &&
        mpEffect)
    {
        PlaceEffect();
        mpEffect->Start(kEffectTransition);
        mbActive = true;
    }
    return true;
}

bool cVQMToxicOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    StopEffect();
    cVQMOccupant::Shutdown();
    return true;
}

void cVQMToxicOccupant::GetPosition(float pos[3])
{
    std::copy(mPosition, mPosition + 3, pos);
}

void cVQMToxicOccupant::GetBoundingBox(float min[3], float max[3])
{
    min[0] = mPosition[0] - kHalfWidth;
    min[1] = mPosition[1];
    min[2] = mPosition[2] - kHalfWidth;
    max[0] = mPosition[0] + kHalfWidth;
    max[1] = mPosition[1] + kHeight;
    max[2] = mPosition[2] + kHalfWidth;
}

bool cVQMToxicOccupant::Write(cIHBOStream& stream) const
{
    return WriteFamilyRecord(stream, kRecordVersion,
                             [&]
                             {
                                 stream.SetUint32(uint32(mAmount));
                                 stream.SetUint32(uint32(mHosed));
                             });
}

bool cVQMToxicOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion || !cVQMOccupant::Read(stream))
        return false;
    uint32 amount = 0;
    uint32 hosed = 0;
    if (!stream.GetUint32(amount) || !stream.GetUint32(hosed) || stream.GetError())
        return false;
    mAmount = int32(amount);
    // Hoses are counted, never negative.
    mHosed = int32(std::min<uint32>(hosed, std::numeric_limits<int32>::max()));
    return true;
}

uint32 cVQMToxicOccupant::GetHBCLSID() const
{
    return kCLSID;
}

void cVQMToxicOccupant::StopEffect()
{
    if (mpEffect)
        mpEffect->Stop(kEffectTransition);
    mpEffect = nullptr;
    mbActive = false;
}

void cVQMToxicOccupant::PlaceEffect()
{
    if (!mpEffect)
        return;
    cQ3DTransform transform;
    transform.translation.SetValues(mPosition[0], mPosition[1], mPosition[2]);
    transform.partMask = cQ3DTransform::kTranslation;
    mpEffect->SetEffectTransform(transform);
}

cIHBUnknown* ZADID_CreatecVQMToxicOccupant()
{
    return static_cast<cIVQMToxicOccupant*>(new cVQMToxicOccupant());
}

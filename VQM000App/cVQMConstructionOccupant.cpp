/*
 * Presents a construction site both as a city occupant and as a drawable model instance. Reference
 * counting, start-up, streaming and position queries are passed to the occupant base, while the
 * owner is kept by the model instance base. Interface queries try the construction interface first
 * and then fall back to the occupant base. Drawing reports itself done without using the renderer.
 */
#include "VQM000App/cVQMConstructionOccupant.h"

#include "HBFrame/Jaxell/cIHBIStream.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/cIVQMBuildingOccupant.h"
#include "VQMAutomata/cIVQMAutomaton.h"
#include "VQMLib/cIVQMPropOccupant.h"
#include "VQMLib/cIVQMPropOccupantVisualEffect.h"
#include "VQMSim/cIVQMLot.h"

cVQMConstructionOccupant::cVQMConstructionOccupant() : cVQMOccupant(kOccupantType)
{
    SetProperties(kModelInstanceProperties);
}

cVQMConstructionOccupant::~cVQMConstructionOccupant() = default;

bool cVQMConstructionOccupant::QueryInterface(uint32 iid, void** out)
{
    // The cast selects the right base part of the object, whose address can differ from that of
    // the others.
    if (iid == cIVQMConstructionOccupant::kIID)
    {
        *out = static_cast<cIVQMConstructionOccupant*>(this);
        // The reference belongs to the caller, who must release it.
        AddRef();
        return true;
    }
    return cVQMOccupant::QueryInterface(iid, out);
}

// Counting goes through the one base counter, so references taken through different interfaces
// keep the same object alive.
uint32 cVQMConstructionOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}
uint32 cVQMConstructionOccupant::Release()
{
    return cVQMOccupant::Release();
}
void cVQMConstructionOccupant::SetLot(cIVQMLot*) {}
bool cVQMConstructionOccupant::Init()
{
    return cVQMOccupant::Init();
}
bool cVQMConstructionOccupant::Shutdown()
{
    return cVQMOccupant::Shutdown();
}
bool cVQMConstructionOccupant::Write(cIHBOStream& stream) const
{
    return cVQMOccupant::Write(stream);
}
bool cVQMConstructionOccupant::Read(cIHBIStream& stream)
{
    return cVQMOccupant::Read(stream);
}
void cVQMConstructionOccupant::GetPosition(float pos[3])
{
    cVQMOccupant::GetPosition(pos);
}
void cVQMConstructionOccupant::SetPosition(const float*) {}
void cVQMConstructionOccupant::GetBoundingBox(float min[3], float max[3])
{
    cVQMOccupant::GetBoundingBox(min, max);
}
cIHBUnknown* cVQMConstructionOccupant::GetOwner() const
{
    return cQ3DModelInstanceBasic::GetOwner();
}
void cVQMConstructionOccupant::SetOwner(cIHBUnknown* owner)
{
    cQ3DModelInstanceBasic::SetOwner(owner);
}
void cVQMConstructionOccupant::GetBounds(cQ3DBoundingBox& out)
{
    out = mWorldBounds;
}
void cVQMConstructionOccupant::SetTransform(const cQ3DTransform& transform)
{
    mTransform = transform;
}
uint32 cVQMConstructionOccupant::GetSortValue(uint32& out) const
{
    // Zero goes both to the output and to the return value.
    return out = 0;
}
int32 cVQMConstructionOccupant::Draw(cIQ3DModelRenderer*, bool)
{
    return kDrawDone;
}
bool cVQMConstructionOccupant::DoMessage(cIHBMessage2*)
{
    return true;
}

/*
 * Builds prop occupants on top of cVQMOccupant, which does the work of reference counting, start
 * and shutdown, saving, and reading the position and bounding box. The class adds its own memory
 * allocation and one random generator shared by its users. ZADID_CreatecVQMPropOccupant makes a
 * plain prop and returns it as a bare cIHBUnknown.
 */
#include "VQMLib/cVQMPropOccupant.h"

#include "HBFrame/Jaxell/cJXRandomSuper.h"
#include "VQMLib/VQMOccupantAllocation.h"

namespace
{
// Set up with the size of this class; operator new below draws on it for each prop.
const VQMOccupantAllocation sPropAllocation{sizeof(cVQMPropOccupant)};
} // namespace

cVQMPropOccupant::cVQMPropOccupant() : cVQMOccupant(kTypeProp) {}

cVQMPropOccupant::~cVQMPropOccupant() = default;

// A derived class without its own operator new comes here too, with a size that may be larger than
// the one sPropAllocation was set up with.
void* cVQMPropOccupant::operator new(std::size_t size)
{
    return sPropAllocation.Allocate(size);
}

// Must stay paired with operator new above: the memory came from VQMOccupantAllocation and has to
// go back through it, not through the global delete.
void cVQMPropOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

// This and the two methods below forward to cVQMOccupant, so a prop has a single reference count
// whichever of its interfaces a caller holds.
bool cVQMPropOccupant::QueryInterface(uint32 iid, void** out)
{
    return cVQMOccupant::QueryInterface(iid, out);
}

uint32 cVQMPropOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMPropOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMPropOccupant::AsOccupant()
{
    return this;
}

void cVQMPropOccupant::SetBoundingBox(const float*, const float*) {}
cVQMPropPlacementProperties* cVQMPropOccupant::GetPropPlacementProperties()
{
    return nullptr;
}
void cVQMPropOccupant::SetPropPlacementProperties(cVQMPropPlacementProperties*) {}
uint32 cVQMPropOccupant::GetPropType()
{
    return 0;
}
void cVQMPropOccupant::SetPropType(uint32) {}
int cVQMPropOccupant::GetOrientation()
{
    return mOrientation;
}
bool cVQMPropOccupant::SetOrientation(int)
{
    return true;
}
void cVQMPropOccupant::SetState(uint32) {}
uint32 cVQMPropOccupant::GetState()
{
    return mPropState;
}
void cVQMPropOccupant::SetTimeOfDayRange(float, float) {}
void cVQMPropOccupant::GetTimeOfDayRange(float& start, float& end)
{
    start = end = 0.0f;
}
void cVQMPropOccupant::SetSimulatorDateRange(uint32, uint32, uint8, uint8) {}
void cVQMPropOccupant::TickSimulatorDate(const cIHBDate&) {}
void cVQMPropOccupant::SetRandomChance(uint8) {}
uint8 cVQMPropOccupant::GetRandomChance()
{
    return mRandomChance;
}
uint8 cVQMPropOccupant::GetPropTimerBitfield()
{
    return mTimerBits;
}
bool cVQMPropOccupant::GetPropTimerState(tPropTimerMask)
{
    return false;
}
void cVQMPropOccupant::SetPropTimerState(tPropTimerMask, bool) {}
uint8 cVQMPropOccupant::GetPropUsage()
{
    return mPropUsage;
}
void cVQMPropOccupant::SetPropUsage(uint8) {}
bool cVQMPropOccupant::DoMessage(cIHBMessage2*)
{
    return true;
}
bool cVQMPropOccupant::Init()
{
    return cVQMOccupant::Init();
}
bool cVQMPropOccupant::Shutdown()
{
    return cVQMOccupant::Shutdown();
}
// Write and Read pass the whole record to the base. A field added to one of them alone would shift
// whatever is read after it.
bool cVQMPropOccupant::Write(cIHBOStream& stream) const
{
    return cVQMOccupant::Write(stream);
}
bool cVQMPropOccupant::Read(cIHBIStream& stream)
{
    return cVQMOccupant::Read(stream);
}
uint32 cVQMPropOccupant::GetHBCLSID() const
{
    return kCLSID;
}
void cVQMPropOccupant::GetPosition(float pos[3])
{
    cVQMOccupant::GetPosition(pos);
}
void cVQMPropOccupant::SetPosition(const float[3]) {}
void cVQMPropOccupant::GetBoundingBox(float min[3], float max[3])
{
    cVQMOccupant::GetBoundingBox(min, max);
}
bool cVQMPropOccupant::GetLotTag(uint32&) const
{
    return false;
}
void cVQMPropOccupant::SetLotTag(uint32 tag)
{
    mLotTag = tag;
}
bool cVQMPropOccupant::PlaceInOccupantManager(bool)
{
    return false;
}
bool cVQMPropOccupant::PlaceInRenderer(bool)
{
    return false;
}
// Created on the first call and then kept until the program ends. It is returned by reference, so
// a draw by one caller moves the sequence on for the others.
cJXRandomSuper& cVQMPropOccupant::SharedRandom()
{
    static cJXRandomSuper random;
    return random;
}
void cVQMPropOccupant::AdvanceByYear(cHBDate&) {}
void cVQMPropOccupant::ShowStateFrame(uint32) {}
void cVQMPropOccupant::AdvanceAnimations(float) {}
bool cVQMPropOccupant::WriteOwnFields(cIHBOStream&) const
{
    return true;
}
void cVQMPropOccupant::ReadOwnFields(cIHBIStream&, uint16) {}

cIHBUnknown* ZADID_CreatecVQMPropOccupant()
{
    // The cast picks the interface through which cIHBUnknown is reached. No reference is added
    // here, so the caller receives the object just as its constructor left it.
    return static_cast<cIVQMPropOccupant*>(new cVQMPropOccupant);
}

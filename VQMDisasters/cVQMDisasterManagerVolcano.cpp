/*
 * Starts a volcano at a random or a given place and answers lava height queries from the first
 * listed one. The random start only draws a place and leaves the rest to the start with
 * coordinates, which refuses while an instance is listed and otherwise creates, places,
 * initialises and erupts the volcano, in that order.
 */
#include "VQMDisasters/cVQMDisasterManagerVolcano.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMDisasters/cIVQMDisasterInstance.h"
#include "VQMDisasters/cVQMDisasterInstanceVolcano.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Whole metres of the city along one side; none without a city.
uint32 CityMetres(float size)
{
    // The comparison also sends negative sizes and NaN to 0, which the cast could not convert. A
    // size of 4096.7 gives 4096.
    return size >= 1.0f ? uint32(size) : 0;
}
} // namespace

cVQMDisasterManagerVolcano::cVQMDisasterManagerVolcano() = default;

bool cVQMDisasterManagerVolcano::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMDisasterManagerVolcano::kIID)
        return cVQMDisasterManager::QueryInterface(iid, out);
    *out = static_cast<cIVQMDisasterManagerVolcano*>(this);
    AddRef();
    return true;
}

uint32 cVQMDisasterManagerVolcano::AddRef()
{
    return cVQMDisasterManager::AddRef();
}

uint32 cVQMDisasterManagerVolcano::Release()
{
    return cVQMDisasterManager::Release();
}

bool cVQMDisasterManagerVolcano::AttemptDisasterStart()
{
    cIVQMCity* city = WL::City();
    if (!city)
        return false;
    // The volcano takes metres: the draw covers the whole city in them.
    const int32 x = int32(mRandom.RandomUint32Uniform(CityMetres(city->SizeX())));
    const int32 z = int32(mRandom.RandomUint32Uniform(CityMetres(city->SizeZ())));
    return AttemptDisasterStart(x, z);
}

bool cVQMDisasterManagerVolcano::AttemptDisasterStart(int32 x, int32 z)
{
    const tInstanceList* instances = GetInstances();
    cIVQMDisasterInstanceVolcano* made = nullptr;
    // The list is tested first, so nothing is created while an instance is listed.
    if ((instances && !instances->empty()) || !CreateVolcanoInstance(&made) || !made)
        return false;
    // Held to the end: a volcano without lava or eruption ends at once.
    const cJXAutoRefCount<cIVQMDisasterInstanceVolcano> volcano(made);
    volcano->SetLocation(x, z);
    // The cast holds because CreateVolcanoInstance makes exactly this class.
    static_cast<cVQMDisasterInstanceVolcano*>(made)->Init();
    volcano->SetState(cIVQMDisasterInstanceVolcano::kStateErupting);
    return true;
}

// Does not test for a running volcano; AttemptDisasterStart does that. The pointer goes out
// without a reference of its own and lives on through the list entry.
bool cVQMDisasterManagerVolcano::CreateVolcanoInstance(cIVQMDisasterInstanceVolcano** out)
{
    if (!out)
        return false;
    const cJXAutoRefCount<cVQMDisasterInstanceVolcano> volcano(new cVQMDisasterInstanceVolcano(this));
    AddInstanceToList(volcano->AsIVQMDisasterInstance());
    *out = volcano;
    return true;
}

float cVQMDisasterManagerVolcano::GetLavaHeightByCityCell(int x, int z)
{
    cIVQMDisasterInstanceVolcano* volcano = FirstVolcano();
    return volcano ? volcano->GetLavaHeightByCityCell(x, z) : 0.0f;
}

bool cVQMDisasterManagerVolcano::OnStandardMessage(cIHBMessage2Standard*)
{
    return true;
}

cIVQMDisasterInstanceVolcano* cVQMDisasterManagerVolcano::FirstVolcano()
{
    const tInstanceList* instances = GetInstances();
    if (!instances || instances->empty())
        return nullptr;
    // This reference is dropped on return, so the caller gets a borrowed pointer that lasts only
    // as long as the list entry.
    cJXAutoRefCount<cIVQMDisasterInstanceVolcano> volcano;
    if (!instances->front()->QueryInterface(cIVQMDisasterInstanceVolcano::kIID, volcano.AsPPVoidParam()))
        return nullptr;
    // The list keeps it.
    return volcano;
}

// Arbitrary bytes read as each kind of saved occupant filter through the
// game save stream. A filter that loads is written, read into a fresh one and
// written again: both writes must agree. With QM_OCCUPANTFILTERS_SEEDS set to
// a folder, the first input also writes there one saved record of each kind.
#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz_occupantfilters
{
namespace
{
// The group filter is made with its groups; read, it starts from none.
class cGroupFilter : public cVQMOccupantGroupOccupantFilter
{
public:
    cGroupFilter() : cVQMOccupantGroupOccupantFilter(std::vector<uint32>{}) {}
};

// A filter's record holds only its settings: the round trip is all it promises.
template <class tFilter> void RoundTripOnly(const tFilter&) {}

template <class tFilter> constexpr nFuzzSavedRecord::Loader Kind(const char* name)
{
    return {name, &nFuzzSavedRecord::LoadSaveLoad<tFilter, &RoundTripOnly<tFilter>>};
}

// The hashed filter writes its types in the set's order, which a reload need
// not keep: the types themselves must come back.
void LoadSaveLoadHashed(cVQMDBSegment& segment)
{
    using namespace nFuzzSavedRecord;
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> filter(new cVQMOccupantTypesFilterHashed);
    if (!ReadFrom(segment, kFuzzedKey, *filter))
        return;
    WriteTo(segment, kFirstSaveKey, *filter);
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> reloaded(new cVQMOccupantTypesFilterHashed);
    FuzzRequire(ReadFrom(segment, kFirstSaveKey, *reloaded));
    FuzzRequire(reloaded->Types() == filter->Types());
}

const nFuzzSavedRecord::Loader kFilters[] = {
    Kind<cVQMOccupantFilter>("any occupant"),
    Kind<cVQMDefaultOccupantFilter>("default"),
    Kind<cVQMRealisticOccupantFilter>("realistic"),
    Kind<cVQMNetworkOccupantFilter>("network"),
    Kind<cGroupFilter>("occupant group"),
    Kind<cVQMOccupantTypeFilter>("one type"),
    Kind<cVQMOccupantTypesFilter>("types"),
    {"hashed types", &LoadSaveLoadHashed},
    Kind<cVQMViewLevelOccupantFilter>("view level"),
    Kind<cVQMStringSpecificationOccupantFilter>("string specification"),
    Kind<cVQMComplexViewOccupantFilter>("data view"),
};

void WriteSeed(const std::string& folder, const char* name, const cIHBSerializable& filter)
{
    static cFuzzTempFile file;
    const std::string& path = file.Write(nullptr, 0);
    std::remove(path.c_str());
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    FuzzRequire(segment->Open(true, true));
    nFuzzSavedRecord::WriteTo(*segment, nFuzzSavedRecord::kFirstSaveKey, filter);
    const std::string bytes = nFuzzSavedRecord::RecordBytes(*segment, nFuzzSavedRecord::kFirstSaveKey);
    segment->Close();
    FuzzWriteFile(folder + "/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void WriteSeeds(const std::string& folder)
{
    cJXAutoRefCount<cVQMRealisticOccupantFilter> realistic(new cVQMRealisticOccupantFilter);
    realistic->SetKeepAllProps(true);
    realistic->SetKeepGroup5001(true);
    WriteSeed(folder, "realistic", *realistic);
    WriteSeed(folder, "default", *cJXAutoRefCount<cVQMDefaultOccupantFilter>(new cVQMDefaultOccupantFilter));
    WriteSeed(folder, "network",
              *cJXAutoRefCount<cVQMNetworkOccupantFilter>(new cVQMNetworkOccupantFilter(0x15)));
    WriteSeed(folder, "group",
              *cJXAutoRefCount<cVQMOccupantGroupOccupantFilter>(
                  new cVQMOccupantGroupOccupantFilter(std::vector<uint32>{0x1001, 0x1500})));
    WriteSeed(folder, "type",
              *cJXAutoRefCount<cVQMOccupantTypeFilter>(new cVQMOccupantTypeFilter(0x278128A0)));
    WriteSeed(
        folder, "types",
        *cJXAutoRefCount<cVQMOccupantTypesFilter>(new cVQMOccupantTypesFilter({0x278128A0, 0x6534284A, 7})));
    cJXAutoRefCount<cVQMOccupantTypesFilterHashed> hashed(new cVQMOccupantTypesFilterHashed);
    hashed->Types() = {0x278128A0, 9};
    WriteSeed(folder, "hashed", *hashed);
    WriteSeed(folder, "viewlevel",
              *cJXAutoRefCount<cVQMViewLevelOccupantFilter>(new cVQMViewLevelOccupantFilter(2)));
    cJXAutoRefCount<cVQMStringSpecificationOccupantFilter> text(new cVQMStringSpecificationOccupantFilter);
    text->BuildSpecification(cJXString("type 0x278128A0 group 0x1001 box 0 0 0 64 64 64"));
    WriteSeed(folder, "specification", *text);
    cVQMDataViewDefinition view;
    view.types = {0x278128A0, 0xA823821E};
    view.networkSet = cVQMDataViewDefinition::eNetworkSet::Subway;
    cJXAutoRefCount<cVQMComplexViewOccupantFilter> dataView(new cVQMComplexViewOccupantFilter);
    dataView->Configure(view);
    WriteSeed(folder, "dataview", *dataView);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kFilters);
    static const bool seeded = []
    {
        if (const char* folder = std::getenv("QM_OCCUPANTFILTERS_SEEDS"))
            WriteSeeds(folder);
        return true;
    }();
    (void)seeded;
    return 0;
}
} // namespace fuzz_occupantfilters

QM_FUZZ_ENTRY(occupantfilters)

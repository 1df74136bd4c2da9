// Arbitrary bytes opened as a saved city: the game save segment loads the
// class objects of the test classes, then every record is read through a game
// stream with each stream operator, the scoped loaders and the reference
// functions. Cell iterators read from it never hand out a cell outside their
// rectangle, and no loaded object outlives the segment. The same bytes are
// opened as a saved city with its version checked, and its string records and
// regional-city summary are read.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/BoundaryIterator.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMAutoLoadRecord.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/tests/Saving/SavedObjects.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstdint>
#include <string>

namespace fuzz_savedcity
{
namespace
{
// A framework whose class registry makes the test objects, for the process.
void StartFramework()
{
    static cHBFramework framework;
    cHBFramework::sSetFrameWork(&framework);
    framework.GetCOMObject()->RealInit();
    RegisterTestClasses();
}

template <class tIterator> void Walk(tIterator& iterator)
{
    int32 x = 0, z = 0;
    for (int steps = 0; steps < 1000 && iterator.Next(x, z); ++steps)
        FuzzRequire(iterator.mRect.ContainsCell(x, z));
}

void ReleaseAll(std::list<cIVQMOccupant*>& occupants)
{
    for (cIVQMOccupant* occupant : occupants)
        if (occupant)
            occupant->Release();
}

// Every form a saved component reads, one after the other, until the
// stream fails.
void ReadEverything(cIHBIStream& in)
{
    uint16 version = 0;
    bool flag = false;
    cJXRect rect;
    cHBPersistResourceKey key;
    cJXAutoRefCount<cIHBVariant> variant(new cJXVariant());
    BoundaryIterator border;
    RandomIterator walk;
    ScanningIterator scan;
    std::vector<std::vector<bool>> bits;
    std::vector<std::vector<uint8>> bytes;
    std::vector<float> floats;
    std::vector<uint8> small;
    std::vector<uint32> words;
    cQ3DVector2 v2;
    cQ3DVector3 v3;
    cQ3DBoundingBox box;
    cQ3DMatrix4 matrix;
    cQ3DTransform transform, legacy;
    std::list<cIVQMOccupant*> occupants;
    VQMRect<int> cells;
    cVQMResponseCurve curve;
    cJXString text;
    char buffer[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    in.GetUint16(version);
    in >> flag >> rect >> key >> *variant >> border >> walk >> scan >> bits >> bytes >> floats >> small >>
        words >> v2 >> v3 >> box >> matrix >> transform >> occupants >> cells >> curve;
    Q3DTransformLegacyLoad(in, legacy);
    in.GetHBStr(text);
    in.GetJXCharStr(buffer, sizeof buffer);
    FuzzRequire(std::string(buffer, sizeof buffer).find('\0') != std::string::npos || in.GetError());
    void* resource = nullptr;
    VQMReadHBPersistRef(in, 1, &resource);
    cIHBUnknown* object = nullptr;
    if (VQMReadHBSerializable(in, cIHBSerializable::kIID, reinterpret_cast<void**>(&object), true) && object)
        object->Release();
    ReleaseAll(occupants);
    Walk(scan);
    walk.Reset(true);
    Walk(walk);
}

void ReadEveryRecord(cVQMDBSegment& segment, uint32 version)
{
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    segment.GetResourceKeyList(keys, nullptr);
    cJXAutoRefCount<cIHBVariant> saveVersion(new cJXVariant(version));
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        const cHBPersistResourceKey key = keys->GetKey(i);
        if (segment.GetRecordSize(key) > (1u << 20))
            continue;
        cVQMAutoLoadStream scoped(&segment, key.type, key.group, key.instance);
        cVQMAutoLoadRecord plain(&segment, key.type, key.group, key.instance);
        cIVQMDBSegmentIStream* in = nullptr;
        if (!segment.OpenIStream(key, &in))
            continue;
        in->SetUserData(saveVersion);
        ReadEverything(*in);
        segment.CloseIStream(in);
        in->Release();
    }
}
// The saved-city functions' reading: the version check, every string record
// and the regional-city summary.
void ReadAsSavedCity(const std::string& path)
{
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), false, true);
    if (!segment)
        return;
    const uint32 version = VQMReadAppLoadSaveVersion(segment);
    FuzzRequire(version >= kVQMAppLoadSaveVersionOldest && version <= kVQMAppLoadSaveVersion);
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    segment->GetResourceKeyList(keys, nullptr);
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        const cHBPersistResourceKey key = keys->GetKey(i);
        cJXString text;
        if (key.type == kVQMStringRecordType)
            VQMReadStringRecord(segment, key.group, key.instance, text);
    }
    cIVQMRegionalCity* city = nullptr;
    if (VQMReadRegionalCity(segment, city))
        city->Release();
    FuzzRequire(VQMCloseSaveGame(segment));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartFramework(), true);
    static cFuzzTempFile file;
    (void)started;
    const std::string& path = file.Write(data, size);
    ReadAsSavedCity(path);
    // Older files carry 32-bit IDs; the last byte picks which kind to read.
    const uint32 version = size > 0 && (data[size - 1] & 1) ? 65 : 66;
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    segment->Init();
    segment->SetPath(cJXString(path.c_str()));
    if (!segment->Open(true, false))
        return 0;
    segment->LoadClassObjects(version);
    ReadEveryRecord(*segment, version);
    segment->Close();
    segment = nullptr;
    // Loaded objects may refer to each other in cycles; once these are
    // broken nothing may be left.
    cTestNode::UnlinkAll();
    FuzzRequire(cTestNode::LiveCount() == 0);
    return 0;
}
} // namespace fuzz_savedcity

QM_FUZZ_ENTRY(savedcity)

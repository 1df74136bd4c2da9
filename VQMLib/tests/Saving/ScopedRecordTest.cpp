/*
 * Checks the scoped savers and loaders, and the helpers for object and resource references,
 * against segments with real records. Each test puts known bytes or objects under a key, runs a
 * helper in an inner scope so that its destructor commits or closes the record, and then compares
 * raw bytes or reads back through the matching helper. Every versioned record starts with a
 * little-endian 16-bit version, which the saver writes and the loader consumes before the caller
 * gets the stream. References to objects work only through a game stream, while resource
 * references are three-word keys resolved through a global manager.
 */
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMAutoLoadRecord.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Saving/cVQMAutoSaveRecord.h"
#include "VQMLib/Saving/cVQMAutoSaveStream.h"
#include "VQMLib/tests/Saving/SaveTest.h"

namespace
{
using ScopedRecords = SaveTest;

constexpr Key kVersioned{0x7E5A0002, 1, 2};

TEST_F(ScopedRecords, LoadersReadTheLeadingVersionOrStayClosed)
{
    Segment segment = Open("v.vqm", false, true);
    // The explicit length of 6 keeps the zero byte, at which a plain literal would end. The bytes
    // 03 00 are version 3, followed by four bytes of content.
    ASSERT_TRUE(Put(*segment, kVersioned, std::string("\x03\x00rest", 6)));
    // One byte is too short for a 16-bit version, so the loaders must refuse this record although
    // it exists.
    ASSERT_TRUE(Put(*segment, {0x7E5A0002, 1, 3}, "\x03"));
    cIHBPersistDBSegment* package = segment->AsIHBPersistDBSegment();

    struct Case
    {
        uint32 instance;
        uint16 version;
    };
    // Instance 2 has a version, instance 3 only half of one, and instance 4 was never written.
    // Both failures leave 0xFFFF as the version.
    for (const Case c : {Case{2, 3}, Case{3, 0xFFFF}, Case{4, 0xFFFF}})
    {
        cVQMAutoLoadRecord record(package, 0x7E5A0002, 1, c.instance);
        cVQMAutoLoadStream stream(package, 0x7E5A0002, 1, c.instance);
        EXPECT_EQ(record.mVersion, c.version) << c.instance;
        EXPECT_EQ(stream.mVersion, c.version) << c.instance;
        EXPECT_EQ(record.IsOpen(), c.version == 3);
        EXPECT_EQ(stream.IsOpen(), c.version == 3);
    }
    EXPECT_FALSE(segment->IsRecordOpen({0x7E5A0002, 1, 3})) << "a short record is closed again at once";

    // The stream is open on the root record, but the loader is asked for another key: it uses the
    // stream only to find the segment, then opens its own record there.
    ASSERT_TRUE(Put(*segment, kRootKey, "x"));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    cVQMAutoLoadRecord throughStream(*in, 0x7E5A0002, 1, 2);
    EXPECT_EQ(throughStream.mVersion, 3) << "in the game stream's segment";
    segment->CloseIStream(in);

    // The stream interface of a record opened directly does not lead back to a segment, so a
    // loader built on it has nowhere to look and stays closed, even though the key exists.
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->OpenRecord(kRootKey, &record, 1));
    cJXAutoRefCount<cIHBIStream> plain;
    ASSERT_TRUE(record->QueryInterface(cIHBIStream::kIID, plain.AsPPVoidParam()));
    cVQMAutoLoadRecord notAGameStream(*plain, 0x7E5A0002, 1, 2);
    EXPECT_FALSE(notAGameStream.IsOpen());
    package->CloseRecord(&record);

    // A null segment is accepted and gives a closed loader, so callers can test IsOpen instead of
    // checking the segment first.
    cVQMAutoLoadStream plainSegment(nullptr, 0x7E5A0002, 1, 2);
    EXPECT_FALSE(plainSegment.IsOpen());
}

TEST_F(ScopedRecords, SaversWriteTheVersionFirstAndCommitWhenTheyGo)
{
    Segment segment = Open("v.vqm", false, true);
    cIHBPersistDBSegment* package = segment->AsIHBPersistDBSegment();
    // The old content is longer than the three bytes written next, so any tail that survived the
    // saver would show up in the comparison.
    ASSERT_TRUE(Put(*segment, kVersioned, "0123456789"));
    {
        // The saver is never closed by hand: leaving this scope commits the record, and only then
        // can Get see 07 00 for the version and 78 for the 'x'.
        cVQMAutoSaveStream stream(package, kVersioned.type, kVersioned.group, kVersioned.instance, 7);
        ASSERT_TRUE(stream.IsOpen());
        stream.mpStream->SetUint8('x');
    }
    EXPECT_EQ(Get(*segment, kVersioned), std::string("\x07\x00x", 3)) << "the whole record replaced";

    {
        // Here the commit is explicit. Close reports the result, which the destructor cannot, and
        // leaves the saver closed before it goes out of scope.
        cVQMAutoSaveRecord record(package, 0x7E5A0003, 0, 0, 9);
        ASSERT_TRUE(record.IsOpen());
        EXPECT_EQ(record.mVersion, 9);
        record.mpRecord->SetFieldUint32(0x01020304);
        EXPECT_TRUE(record.Close());
        EXPECT_FALSE(record.IsOpen());
    }
    // Version 9 gives 09 00, and the field 0x01020304 follows with its lowest byte first.
    EXPECT_EQ(Get(*segment, {0x7E5A0003, 0, 0}), std::string("\x09\x00\x04\x03\x02\x01", 6));

    {
        cVQMAutoSaveStream failing(package, 0x7E5A0004, 0, 0, 1);
        Node refuses = MakeNode(kClassA, 1);
        // The node still writes its fields but then returns false from Write, so the failure comes
        // from the object and not from the stream.
        refuses->mbRefuseWrite = true;
        ASSERT_TRUE(failing.IsOpen());
        EXPECT_FALSE(failing.mpStream->SetHBSerializable(*refuses));
        EXPECT_FALSE(failing.Close()) << "a failed write is reported when the record commits";
    }
    segment->Close();
}

TEST_F(ScopedRecords, ObjectReferencesNeedAGameStream)
{
    Segment segment = Open("r.vqm", false, true);
    cIHBPersistDBSegment* package = segment->AsIHBPersistDBSegment();
    Node node = MakeNode(kClassA, 1);
    // The node has several base classes, so the cast picks the interface whose address is later
    // compared with the pointer read back.
    auto* object = static_cast<cIHBSerializable*>(node.operator->());
    {
        // This stream comes from the record itself, not from the segment, so the reference is
        // refused before a byte is written.
        cVQMAutoSaveRecord plain(package, kVersioned.type, kVersioned.group, kVersioned.instance, 1);
        cJXAutoRefCount<cIHBOStream> plainStream;
        ASSERT_TRUE(plain.mpRecord->QueryInterface(cIHBOStream::kIID, plainStream.AsPPVoidParam()));
        EXPECT_FALSE(VQMWriteHBSerializable(*plainStream, object));
    }
    EXPECT_EQ(Get(*segment, kVersioned), std::string("\x01\x00", 2)) << "nothing after the version";

    EXPECT_TRUE(VQMIsHBSerializable(object));
    EXPECT_FALSE(VQMIsHBSerializable(nullptr));
    {
        cVQMAutoSaveStream game(package, kRootKey.type, kRootKey.group, kRootKey.instance, 1);
        cIHBOStream& stream = *game.mpStream;
        // Three references go out in a row: an object, a null and something that cannot be
        // serialized. All report success, and the reads below must take them in the same order.
        EXPECT_TRUE(VQMWriteHBSerializable(stream, object));
        EXPECT_TRUE(VQMWriteHBSerializable(stream, nullptr));
        cJXAutoRefCount<cIHBVariant> notSerializable(new cJXVariant(1u));
        EXPECT_TRUE(VQMWriteHBSerializable(stream, notSerializable)) << "written as no object";
    }
    {
        cVQMAutoLoadStream game(package, kRootKey.type, kRootKey.group, kRootKey.instance);
        cIHBIStream& stream = *game.mpStream;
        // A non-null start value proves that the helper sets the pointer to null itself when there
        // is no object.
        void* read = this;
        EXPECT_TRUE(VQMReadHBSerializable(stream, cIHBSerializable::kIID, &read));
        EXPECT_EQ(read, object) << "in the save that registered it, the object itself";
        // A successful read hands its caller a reference, which must be given back here.
        static_cast<cIHBSerializable*>(read)->Release();
        EXPECT_TRUE(VQMReadHBSerializable(stream, cIHBSerializable::kIID, &read));
        EXPECT_EQ(read, nullptr);
        EXPECT_TRUE(VQMReadHBSerializable(stream, cIHBSerializable::kIID, &read));
        EXPECT_EQ(read, nullptr);
    }
    {
        // A new loader starts again at the first reference. That node is of kClassA, whose
        // QueryInterface denies the occupant interface, so the read fails and clears the pointer.
        cVQMAutoLoadStream game(package, kRootKey.type, kRootKey.group, kRootKey.instance);
        void* read = this;
        EXPECT_FALSE(VQMReadHBSerializable(*game.mpStream, cIVQMOccupant::kIID, &read))
            << "read, but not an occupant";
        EXPECT_EQ(read, nullptr);
    }
    segment->Close();
}

TEST_F(ScopedRecords, ResourceReferencesAreKeysFetchedFromTheResourceManager)
{
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cHBPersistResource> resource(new cHBPersistResource);
    resource->SetKey({0xA, 0xB, 0xC});
    manager->RegisterResource(resource->GetKey(), *resource);
    // The read helper takes no manager, so the test installs its own in the global one and clears
    // it again at the end, before shutting it down.
    WL::spRM = manager;

    Segment segment = Open("k.vqm", false, true);
    cIHBPersistDBSegment* package = segment->AsIHBPersistDBSegment();
    Node notAResource = MakeNode(kClassA, 1);
    {
        cVQMAutoSaveStream game(package, kRootKey.type, kRootKey.group, kRootKey.instance, 1);
        cIHBOStream& stream = *game.mpStream;
        EXPECT_TRUE(VQMWriteHBPersistRef(stream, resource));
        EXPECT_FALSE(VQMWriteHBPersistRef(stream, static_cast<cIHBSerializable*>(notAResource.operator->())));
        EXPECT_FALSE(VQMWriteHBPersistRef(stream, nullptr));
    }
    // Both refused references still write three zero words each. With the version that makes 2 + 9
    // * 4 = 38 bytes, and a reader stays aligned whatever was refused.
    EXPECT_EQ(Get(*segment, kRootKey), std::string("\x01\x00", 2) + Words({0xA, 0xB, 0xC, 0, 0, 0, 0, 0, 0}));
    {
        cVQMAutoLoadStream game(package, kRootKey.type, kRootKey.group, kRootKey.instance);
        cIHBIStream& stream = *game.mpStream;
        void* read = nullptr;
        EXPECT_TRUE(VQMReadHBPersistRef(stream, cIHBPersistResource::kIID, &read));
        EXPECT_EQ(read, static_cast<cIHBPersistResource*>(resource.operator->()));
        static_cast<cIHBPersistResource*>(read)->Release();
        EXPECT_FALSE(VQMReadHBPersistRef(stream, cIHBPersistResource::kIID, &read))
            << "nothing under 0, 0, 0";
        // The failed lookup above still consumed its 12 bytes. Skipping the third key therefore
        // lands exactly on the record's end, and the next read fails the stream, not just the
        // lookup.
        stream.Skip(12);
        EXPECT_FALSE(VQMReadHBPersistRef(stream, cIHBPersistResource::kIID, &read)) << "past the end";
        EXPECT_TRUE(stream.GetError());
    }
    segment->Close();
    WL::spRM = nullptr;
    manager->Shutdown();
}
} // namespace

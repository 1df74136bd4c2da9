/*
 * Drives a game save segment through real packages in the test's folder and checks the bytes that
 * reach the records. Tests open a segment, put records in through output streams, close those
 * streams to commit them, then read back through input streams or as raw bytes. The flags given
 * when the segment opens choose the mode of its serializer, which decides whether saved objects
 * are written on closing or loaded on request. Failures are followed from the stream to the
 * record, which must keep its earlier content when a write breaks off.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBDBSegmentPackedFile.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <cmath>
#include <cstring>

namespace
{
using GameSaveSegment = SaveTest;

TEST_F(GameSaveSegment, CompletionAnnouncesEachMultipleOfTwoPassedAndNeverGoesDown)
{
    cMessageLog log;
    mServer->AddNotification(&log, cVQMDBSegment::kCompletionMessage);
    Segment segment = Open("a.vqm", false, true);
    // 0.5 and 1.9 pass no multiple of two, and 2.0 announces 2. The step back to 1.0 is ignored,
    // 3.9 is still short of the next multiple, and 4.0 announces 4, so six calls give two
    // messages.
    for (const float percent : {0.5f, 1.9f, 2.0f, 1.0f, 3.9f, 4.0f})
        segment->SetPercentageCompletion(percent);
    EXPECT_EQ(log.mMessages, (std::vector<std::pair<uint32, uint64>>{{0xC9E30725, 2}, {0xC9E30725, 4}}));
    EXPECT_EQ(segment->GetPercentageCompletion(), 4.0f);

    // NAN must neither replace the 4.0 nor stop later progress, and 250 is held to 100. Only the
    // last message is compared, so the test leaves open what is announced between 4 and 100.
    segment->SetPercentageCompletion(NAN);
    segment->SetPercentageCompletion(250.0f);
    EXPECT_EQ(segment->GetPercentageCompletion(), 100.0f);
    EXPECT_EQ(log.mMessages.back(), (std::pair<uint32, uint64>{0xC9E30725, 100}));
    EXPECT_EQ(segment->GetLastError(), 0);

    segment->Close();
    EXPECT_TRUE(segment->Open(true, false));
    EXPECT_EQ(segment->GetPercentageCompletion(), 0.0f) << "every Open starts again";
    segment->Close();
    // The log lives on the stack and its AddRef and Release count nothing, so the server cannot
    // keep it alive. It has to be taken off the server before it goes out of scope.
    mServer->RemoveNotification(&log, cVQMDBSegment::kCompletionMessage);
}

TEST_F(GameSaveSegment, ReadingPutsTheSerializerInLoadModeEvenWithWriting)
{
    // Writing is asked for in both cases, so the read flag alone decides the mode. Load mode still
    // lets a record be written, as the stream below shows.
    const std::pair<bool, int32> cases[] = {{true, cIVQMCOMSerializer::kModeLoad},
                                            {false, cIVQMCOMSerializer::kModeSave}};
    for (const auto& [read, mode] : cases)
    {
        Segment segment = Open("modes.vqm", read, true);
        ASSERT_TRUE(mOpened);
        EXPECT_EQ(segment->GetCOMSerializer()->GetMode(), mode);
        Node node = MakeNode(kClassA, 1);
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
        EXPECT_TRUE(out->WriteHBSerializable(static_cast<cIHBSerializable*>(node.operator->())));
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->Close());
        EXPECT_EQ(segment->GetCOMSerializer()->GetMode(), cIVQMCOMSerializer::kModeClosed);
        // Records opens the package again through a segment of its own, so the writing segment has
        // to be closed first. That close also writes the index in save mode, without a call to
        // SaveClassObjects.
        const bool indexed = Records("modes.vqm").contains(cVQMCOMSerializer::kIndexKey);
        EXPECT_EQ(indexed, !read) << "only save mode writes the class objects";
    }
}

TEST_F(GameSaveSegment, AnswersItsOwnAndThePackageInterfacesOnOneCount)
{
    Segment segment = Open("a.vqm", false, true);
    for (const uint32 iid : {cIVQMDBSegment::kIID, cIHBPersistDBSegment::kIID, cIHBDBSegmentPackedFile::kIID})
    {
        cIHBUnknown* answer = nullptr;
        ASSERT_TRUE(segment->QueryInterface(iid, reinterpret_cast<void**>(&answer))) << std::hex << iid;
        // A successful QueryInterface hands over a reference, and releasing it here leaves the
        // holder's own reference to keep the segment alive for the next pass.
        answer->Release();
    }
    cIVQMDBSegment* game = segment;
    // The cast picks the same base of the segment that the method returns; with several bases,
    // pointers to different ones need not be equal.
    EXPECT_EQ(game->AsIHBPersistDBSegment(), static_cast<cIHBPersistDBSegment*>(segment.operator->()));

    EXPECT_TRUE(segment->Shutdown());
    EXPECT_EQ(segment->GetCOMSerializer(), nullptr);
    // Init after Shutdown is not enough to make the segment usable again, so Open has to fail and
    // leave it closed.
    segment->Init();
    EXPECT_FALSE(segment->Open(false, true)) << "a shut-down segment has no serializer";
    EXPECT_FALSE(segment->IsOpen());
}

TEST_F(GameSaveSegment, AStreamsFirstFailureIsSticky)
{
    Segment segment = Open("a.vqm", false, true);
    // Three bytes are one too few for the 32-bit read but enough for the 8-bit read after it, so
    // the second failure can only come from the remembered error.
    ASSERT_TRUE(Put(*segment, kRootKey, "\x01\x02\x03"));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    uint32 word = 0;
    uint8 byte = 0;
    EXPECT_FALSE(in->GetError());
    EXPECT_FALSE(in->GetUint32(word));
    EXPECT_FALSE(in->GetUint8(byte)) << "three bytes remain, but the stream has failed";
    EXPECT_TRUE(in->GetError());
    segment->CloseIStream(in);

    EXPECT_FALSE(segment->OpenIStream({1, 2, 3}, Slot(in))) << "no such record";
    // After a failed open the holder is null, so a caller can test it instead of reaching a stream
    // with no record behind it.
    EXPECT_EQ(in.operator->(), nullptr);

    OStream out;
    ASSERT_TRUE(segment->OpenOStream({1, 2, 3}, Slot(out), false)) << "a missing record is created";
    cJXAutoRefCount<cIHBVariant> empty(new cJXVariant());
    EXPECT_TRUE(out->WriteVariant(*empty));
    EXPECT_TRUE(segment->CloseOStream(out));
    // An empty variant takes eight zero bytes: the four-byte marker 0 of a plain value and four
    // more.
    EXPECT_EQ(Get(*segment, {1, 2, 3}), Words({0, 0}));
}

TEST_F(GameSaveSegment, TheRewriteFlagReplacesTheRecordOrAppendsToIt)
{
    const std::string hundred(100, 'x');
    for (const bool rewrite : {false, true})
    {
        Segment segment = Open("a.vqm", false, true);
        // Both passes use one package name, so the record is set again to the hundred bytes.
        // Appending then gives 101 bytes, while a rewrite gives one.
        ASSERT_TRUE(Put(*segment, kRootKey, hundred));
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), rewrite));
        out->SetUint8('y');
        ASSERT_TRUE(segment->CloseOStream(out));
        EXPECT_EQ(Get(*segment, kRootKey), rewrite ? "y" : hundred + "y") << "a rewrite keeps no old tail";
        segment->Close();
    }
}

TEST_F(GameSaveSegment, ARecordWrittenInPartIsNeverCommitted)
{
    Segment segment = Open("a.vqm", false, true);
    ASSERT_TRUE(Put(*segment, kRootKey, "old"));
    Node refusing = MakeNode(kClassA, 1);
    refusing->mbRefuseWrite = true;
    const std::pair<Key, bool> cases[] = {{kRootKey, true}, {Key{1, 2, 3}, false}};
    for (const auto& [key, existed] : cases)
    {
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(key, Slot(out), true));
        // The word 7 goes into the stream before the node refuses, so the stream holds part of a
        // record when it is closed. Committing it would replace "old" in the first case and create
        // a record in the second.
        out->SetUint32(7);
        EXPECT_FALSE(out->SetHBSerializable(*refusing));
        EXPECT_FALSE(segment->CloseOStream(out)) << "a failed write is reported on closing";
        EXPECT_FALSE(out->IsOpen());
        EXPECT_EQ(segment->TestForRecord(key), existed);
        EXPECT_EQ(Get(*segment, key), existed ? "old" : "<absent>") << "the record stays as it was";

        // The same stream object is used again here. Opened for rewriting and closed with nothing
        // written, it commits an empty record, which Get tells apart from "<absent>".
        ASSERT_TRUE(out->Open(segment, key, true)) << "opening again starts a sound stream";
        EXPECT_FALSE(out->GetError());
        EXPECT_TRUE(out->Close());
        EXPECT_EQ(Get(*segment, key), "");
    }
    segment->Close();
}

TEST_F(GameSaveSegment, TextsAreCutToTheBufferAndAlwaysTerminated)
{
    Segment segment = Open("a.vqm", false, true);
    OStream out;
    ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
    out->SetJXCharStr("abcdef");
    out->SetJXCharStr("abcdef");
    out->SetJXCharStr(nullptr);
    ASSERT_TRUE(segment->CloseOStream(out));
    // A text is its length as a 32-bit word and then its bytes without a terminator; a null
    // pointer is stored like an empty text, as length 0.
    EXPECT_EQ(Get(*segment, kRootKey), Words({6}) + "abcdef" + Words({6}) + "abcdef" + Words({0}));

    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    char cut[5] = "####";
    char whole[8];
    char untouched = '#';
    // A size of 4 leaves room for three characters and the terminator. The unread "def" must still
    // be skipped, or the next read would take those bytes for a length.
    EXPECT_TRUE(in->GetJXCharStr(cut, 4));
    EXPECT_STREQ(cut, "abc");
    EXPECT_TRUE(in->GetJXCharStr(whole, sizeof whole));
    EXPECT_STREQ(whole, "abcdef");
    // With size 0 there is no room even for the terminator, so the buffer is left alone and the
    // read still succeeds.
    EXPECT_TRUE(in->GetJXCharStr(&untouched, 0));
    EXPECT_EQ(untouched, '#');
    segment->CloseIStream(in);
}

TEST_F(GameSaveSegment, VariantsKeepTheirValueOrTheirSavedObject)
{
    Node saved = MakeNode(kClassB, 77);
    cJXAutoRefCount<cIHBVariant> number(new cJXVariant(2.5f));
    cJXAutoRefCount<cIHBVariant> object(
        new cJXVariant(static_cast<cIHBUnknown*>(static_cast<cIHBSerializable*>(saved.operator->()))));
    // A variant inside a variant is an object that cannot be serialized, which makes it the case
    // of an object with nothing to save.
    cJXAutoRefCount<cIHBVariant> plain(new cJXVariant(static_cast<cIHBUnknown*>(new cJXVariant(1u))));
    {
        Segment segment = Open("v.vqm", false, true);
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
        EXPECT_TRUE(out->WriteVariant(*number));
        EXPECT_TRUE(out->WriteVariant(*object));
        EXPECT_TRUE(out->WriteVariant(*plain));
        ASSERT_TRUE(segment->CloseOStream(out));
        const std::string bytes = Get(*segment, kRootKey);
        EXPECT_EQ(bytes.substr(0, 4), Words({0})) << "a value has marker 0";
        const std::string objectMark = Words({0xA9BEE9AC});
        EXPECT_EQ(bytes.substr(bytes.size() - 12), objectMark + Le64(0))
            << "no serializable object: no object";
        // The last entry takes 12 bytes, a marker and eight zero bytes. The saved object before it
        // takes 16, so its marker starts 28 bytes from the end.
        EXPECT_EQ(bytes.substr(bytes.size() - 28, 4), objectMark);
        ASSERT_TRUE(segment->Close());
    }
    Segment segment = Open("v.vqm", true, false);
    // The record holds only a reference to the node, so the class objects have to be loaded before
    // the variant is read.
    ASSERT_TRUE(segment->LoadClassObjects(66));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    cJXAutoRefCount<cIHBVariant> readNumber(new cJXVariant()), readObject(new cJXVariant());
    // This variant starts with a value because reading the entry without an object must succeed
    // and leave the 5 in place.
    cJXAutoRefCount<cIHBVariant> unchanged(new cJXVariant(5u));
    EXPECT_TRUE(in->ReadVariant(*readNumber));
    EXPECT_TRUE(in->ReadVariant(*readObject));
    EXPECT_TRUE(in->ReadVariant(*unchanged));
    EXPECT_FALSE(in->GetError());
    EXPECT_EQ(readNumber->GetType(), tagJXVariant::kFloat32);
    EXPECT_EQ(readNumber->GetValFloat32(), 2.5f);
    // The casts go back through the same base that the node was stored by; going straight from
    // cIHBUnknown to the node could pick the wrong base.
    auto* loaded = static_cast<cTestNode*>(static_cast<cIHBSerializable*>(readObject->GetValUnknown()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, saved.operator->());
    EXPECT_EQ(loaded->mValue, 77u);
    EXPECT_EQ(unchanged->GetType(), tagJXVariant::kUint32);
    EXPECT_EQ(unchanged->GetValUint32(), 5u);
    segment->CloseIStream(in);
    segment->Close();
}
} // namespace

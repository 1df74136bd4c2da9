/*
 * Saves graphs of test nodes into packages, then checks both the stored bytes and the objects that
 * load back. The root record holds references, each object's body goes into an entry of its
 * class's record, and an index record lists the classes with their entry counts. Word, CRC and
 * Entry take apart or build that layout without the serializer, so expected bytes don't depend on
 * the code under test. Tests that drive a segment themselves close the root stream before
 * SaveClassObjects and close the segment last; on loading, LoadClassObjects comes before the
 * root's references are resolved.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Saving/cVQMStreamBlockReader.h"
#include "VQMLib/Saving/cVQMStreamBlockWriter.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <algorithm>
#include <functional>
#include <set>

namespace
{
const Key kIndex = cVQMCOMSerializer::kIndexKey;
Key ClassKey(uint32 classID)
{
    return cVQMCOMSerializer::ClassKey(classID);
}

// Reads four bytes as little-endian whatever the host's order, working from the highest down: 01
// 02 00 00 gives 0x0201. The cast to uint8 keeps bytes of 0x80 and above from being sign-extended,
// and at() throws instead of reading past the end.
uint32 Word(const std::string& bytes, size_t offset)
{
    uint32 word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | uint8(bytes.at(offset + i));
    return word;
}

uint32 CRC(const std::string& bytes)
{
    return nJXHash::CRC32(reinterpret_cast<const uint8*>(bytes.data()), uint32(bytes.size()));
}

// One class record entry: size, CRC of what follows, the ID and the body.
std::string Entry(const std::string& idAndBody)
{
    // The size counts its own eight bytes of header, so an ID of eight bytes with no body gives
    // 16. The CRC here runs over everything passed in, which matches the serializer only up to
    // 250000 bytes.
    return Words({uint32(idAndBody.size() + 8), CRC(idAndBody)}) + idAndBody;
}

class ClassSerializer : public SaveTest
{
protected:
    // Every record of a package, keys and bytes as stored before
    // compression: fixed for a given save since the pass order or the entry
    // layout last changed on purpose.
    uint32 RecordsCRC(const std::string& name)
    {
        std::string all;
        for (const auto& [key, bytes] : Records(name))
            all += Words({key.type, key.group, key.instance}) + bytes;
        return CRC(all);
    }
};

TEST_F(ClassSerializer, ANullReferenceIsEightZeroBytesAndANullSaveHasNoIndex)
{
    ASSERT_TRUE(Save("null.vqm", {Node()}));
    const auto records = Records("null.vqm");
    // A count of one, then a zero ID with no class ID after it; a reference to an object takes
    // twelve bytes.
    EXPECT_EQ(records.at(kRootKey), Words({1}) + Le64(0));
    EXPECT_FALSE(records.contains(kIndex)) << "nothing was registered";

    Segment segment = Open("null.vqm", true, false);
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    in->Skip(4);
    // Any non-null value will do, as it is never followed: the null afterwards must then come from
    // the reader.
    cIHBSerializable* object = reinterpret_cast<cIHBSerializable*>(&in);
    EXPECT_TRUE(in->ReadHBSerializable(&object, false));
    EXPECT_EQ(object, nullptr);
    segment->CloseIStream(in);
}

TEST_F(ClassSerializer, AnObjectReferredToTwiceIsSavedOnceAndLoadedOnce)
{
    Node shared = MakeNode(kClassB, 7);
    // Saved twice into the same package: the second save starts each class
    // record afresh.
    for (int save = 0; save < 2; ++save)
        ASSERT_TRUE(Save("shared.vqm", {MakeNode(kClassA, 1, {shared, shared}), shared}));
    const std::string classB = Records("shared.vqm").at(ClassKey(kClassB));
    // The first word is the size of the first entry. If it equals the whole record, no second
    // entry follows.
    EXPECT_EQ(classB.size(), Word(classB, 0)) << "one entry";

    bool loaded = false;
    const auto roots = Load("shared.vqm", 66, loaded);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_EQ(roots[0]->mRefs.size(), 2u);
    // Pointers are compared rather than values, as two equal copies would be wrong too.
    EXPECT_EQ(roots[0]->mRefs[0].operator->(), roots[1].operator->());
    EXPECT_EQ(roots[0]->mRefs[1].operator->(), roots[1].operator->());
    EXPECT_EQ(roots[1]->mValue, 7u);
}

TEST_F(ClassSerializer, AnObjectFirstReachedAfterItsClassWasWrittenIsAppendedInTheNextPass)
{
    // Reached only through the class C node, whose body is written after the class B record has
    // had its first entry. It therefore gets ID 3, behind the two roots.
    Node late = MakeNode(kClassB, 22);
    ASSERT_TRUE(Save("late.vqm", {MakeNode(kClassB, 21), MakeNode(kClassC, 3, {late})}));
    const auto records = Records("late.vqm");
    const std::string classB = records.at(ClassKey(kClassB));
    // The first entry's size is also the offset of the second entry. Eight bytes into an entry,
    // past size and CRC, is the low half of the object's ID.
    const uint32 first = Word(classB, 0);
    ASSERT_LT(first, classB.size());
    EXPECT_EQ(Word(classB, 8), 1u) << "the first node keeps the first ID";
    EXPECT_EQ(Word(classB, first + 8), 3u) << "appended after the class C node";
    // Version 1, two classes, three objects, then a class ID and an entry count for each class in
    // the order first met.
    EXPECT_EQ(records.at(kIndex), Words({1, 2, 3, kClassB, 2, kClassC, 1}));

    bool loaded = false;
    const auto roots = Load("late.vqm", 66, loaded);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(roots.size(), 2u);
    ASSERT_EQ(roots[1]->mRefs.size(), 1u);
    EXPECT_EQ(roots[1]->mRefs[0]->mValue, 22u);
}

TEST_F(ClassSerializer, AnEmptyBodyMakesASixteenByteEntryWhoseCRCCoversTheID)
{
    Node empty = MakeNode(kClassA, 0);
    empty->mbWriteNothing = true;
    ASSERT_TRUE(Save("empty.vqm", {empty}));
    EXPECT_EQ(Records("empty.vqm").at(ClassKey(kClassA)), Entry(Le64(1)));
}

TEST_F(ClassSerializer, TheCRCCoversOnlyTheFirst250000BytesAfterIt)
{
    Node big = MakeNode(kClassA, 5);
    big->mPayload.assign(300000, 0x5A);
    ASSERT_TRUE(Save("big.vqm", {big}));
    const std::string record = Records("big.vqm").at(ClassKey(kClassA));
    // The 28 bytes beyond the payload are size, CRC and the eight-byte ID, then the node's value,
    // reference count and payload length.
    ASSERT_EQ(record.size(), 300028u);
    EXPECT_EQ(Word(record, 0), 300028u);
    EXPECT_EQ(Word(record, 4), CRC(record.substr(8, 250000)));

    const std::string file = ReadBytes("big.vqm");
    // The CRC covers offsets 8 to 250007. A change at 300020 lies behind that and loads unnoticed,
    // while one at 200 fails the load.
    for (const auto& [offset, detected] : {std::pair<size_t, bool>{300020, false}, {200, true}})
    {
        // Each round starts from the undamaged file, so the changes don't add up.
        WriteBytes("changed.vqm", file);
        ASSERT_TRUE(Patch("changed.vqm", ClassKey(kClassA), [&](std::string& bytes) { bytes[offset] ^= 1; }));
        bool loaded = false;
        Load("changed.vqm", 66, loaded);
        EXPECT_EQ(loaded, !detected) << offset;
    }
}

// Entries written past the size at which the record leaves memory are laid
// out as every other: each one's size and CRC match what follows it.
TEST_F(ClassSerializer, EveryEntryOfAClassRecordPastTwoMegabytesCarriesItsSizeAndCRC)
{
    std::vector<Node> nodes;
    for (uint32 i = 0; i < 50000; ++i)
    {
        nodes.push_back(MakeNode(kClassA, i));
        // Payloads of 0 to 60 bytes make entries of 28 to 88 bytes, about 2.9 million bytes in
        // all. The uneven sizes keep entries from lining up with any round buffer size.
        nodes.back()->mPayload.assign(i % 61, uint8(i));
    }
    ASSERT_TRUE(Save("spilled.vqm", nodes));
    const std::string record = Records("spilled.vqm").at(ClassKey(kClassA));
    ASSERT_GT(record.size(), 2000000u);
    size_t entries = 0;
    for (size_t at = 0; at < record.size(); ++entries)
    {
        const uint32 size = Word(record, at);
        // Besides checking the layout, this keeps the walk moving: a size of zero would never
        // advance it. The next check keeps a wrong size from carrying it past the end.
        ASSERT_GE(size, 16u) << at;
        ASSERT_LE(at + size, record.size()) << at;
        ASSERT_EQ(Word(record, at + 4), CRC(record.substr(at + 8, size - 8))) << at;
        at += size;
    }
    EXPECT_EQ(entries, nodes.size());
    // Pins the stored bytes of this graph, so a change of layout or of pass order shows even when
    // saving and loading still agree with each other.
    EXPECT_EQ(RecordsCRC("spilled.vqm"), 0x39346074u) << "the bytes of this save changed";
}

TEST_F(ClassSerializer, AGraphOfAHundredThousandObjectsLoadsBackEqualAndSavesToTheSameBytes)
{
    constexpr uint32 kNodes = 100000;
    const uint32 classes[] = {kClassA, kClassB, kClassC};
    std::vector<Node> nodes;
    nodes.reserve(kNodes);
    for (uint32 i = 0; i < kNodes; ++i)
        nodes.push_back(MakeNode(classes[i % 3], i));
    // A cycle through all nodes and a few targets that many share.
    for (uint32 i = 0; i < kNodes; ++i)
        nodes[i]->mRefs = {nodes[(i + 1) % kNodes], nodes[(i * 7919) % 97]};
    // Ten roots are enough: the cycle leads from each of them to every other node, so the save
    // must find all 100000 by following references.
    const std::vector<Node> roots(nodes.begin(), nodes.begin() + 10);
    ASSERT_TRUE(Save("g1.vqm", roots));
    ASSERT_TRUE(Save("g2.vqm", roots));
    EXPECT_EQ(Records("g1.vqm"), Records("g2.vqm"));
    EXPECT_EQ(RecordsCRC("g1.vqm"), 0x7AC061E6u) << "the bytes of this save changed";
    nodes.clear();

    bool loaded = false;
    const auto loadedRoots = Load("g1.vqm", 66, loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loadedRoots.size(), roots.size());
    std::vector<cTestNode*> byValue(kNodes, nullptr);
    // An explicit stack, since following a chain of 100000 nodes by recursion could exhaust the
    // call stack.
    std::vector<cTestNode*> pending{loadedRoots[0].operator->()};
    while (!pending.empty())
    {
        cTestNode* node = pending.back();
        pending.pop_back();
        ASSERT_LT(node->mValue, kNodes);
        // Nodes are met again through the cycle and the shared targets. A second meeting must give
        // the same pointer, and skipping it is what ends the walk.
        if (byValue[node->mValue])
        {
            ASSERT_EQ(byValue[node->mValue], node) << "one object per saved object";
            continue;
        }
        byValue[node->mValue] = node;
        const uint32 i = node->mValue;
        ASSERT_EQ(node->mRefs.size(), 2u);
        EXPECT_EQ(node->mClassID, classes[i % 3]);
        EXPECT_EQ(node->mRefs[0]->mValue, (i + 1) % kNodes);
        // The product stays below 792 million, so it fits 32 bits. The remainder picks one of
        // nodes 0 to 96, each shared by about a thousand others.
        EXPECT_EQ(node->mRefs[1]->mValue, (i * 7919) % 97);
        for (const auto& next : node->mRefs)
            pending.push_back(next);
    }
    // No gap left means that every value from 0 to 99999 was reached.
    EXPECT_EQ(std::count(byValue.begin(), byValue.end(), nullptr), 0);
    for (uint32 i = 0; i < roots.size(); ++i)
        EXPECT_EQ(loadedRoots[i].operator->(), byValue[i]);
}

TEST_F(ClassSerializer, FilesOfVersion65Have32BitIDsInReferencesAndEntries)
{
    {
        Segment segment = Open("old.vqm", false, true);
        // ID 5, value 50, one reference made of ID 9 and its class, and an empty payload. The
        // second entry has ID 9, value 90, one null reference, which is a single zero word in this
        // version, and an empty payload.
        const std::string first = Words({5, 50, 1, 9, kClassA, 0});
        const std::string second = Words({9, 90, 1, 0, 0});
        ASSERT_TRUE(Put(*segment, kIndex, Words({1, 1, 2, kClassA, 2})));
        ASSERT_TRUE(Put(*segment, ClassKey(kClassA), Entry(first) + Entry(second)));
        ASSERT_TRUE(Put(*segment, kRootKey, Words({1, 5, kClassA})));
        ASSERT_TRUE(segment->Close());
    }
    bool loaded = false;
    auto roots = Load("old.vqm", 65, loaded);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_NE(roots[0].operator->(), nullptr);
    EXPECT_EQ(roots[0]->mValue, 50u);
    ASSERT_EQ(roots[0]->mRefs.size(), 1u);
    EXPECT_EQ(roots[0]->mRefs[0]->mValue, 90u);
    EXPECT_EQ(roots[0]->mRefs[0]->mRefs.size(), 1u);
    EXPECT_EQ(roots[0]->mRefs[0]->mRefs[0].operator->(), nullptr);
    roots.clear();

    // Under version 66 the words 5 and 50 would be taken together as one ID, which shifts
    // everything behind them.
    Load("old.vqm", 66, loaded);
    EXPECT_FALSE(loaded) << "read with 64-bit IDs it does not load";
}

TEST_F(ClassSerializer, ALoadNowReferenceReadsItsBodyAtOnce)
{
    ASSERT_TRUE(Save("now.vqm", {MakeNode(kClassA, 1), MakeNode(kClassA, 2)}));
    Segment segment = Open("now.vqm", true, false);
    ASSERT_TRUE(segment->LoadClassObjects(66));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    // Skips the count and the first root's reference, eight bytes of ID and four of class, to land
    // on the second root.
    in->Skip(4 + 12);
    cJXAutoRefCount<cIHBSerializable> object;
    ASSERT_TRUE(in->ReadHBSerializable(Slot(object), true));
    auto* second = static_cast<cTestNode*>(static_cast<cIHBSerializable*>(object));
    EXPECT_EQ(second->mValue, 2u);
    EXPECT_EQ(second->mReads, 2) << "once by the class load, once at once";
    segment->CloseIStream(in);
}

// Damage anywhere fails the load, even when the classes after it load.
TEST_F(ClassSerializer, AnyDamageFailsTheLoadWhateverLoadsAfterIt)
{
    Node b = MakeNode(kClassB, 20);
    // Class A comes first in the index, and roots 2 and 3 belong to the classes behind it. They
    // show whether loading went on after class A was damaged.
    ASSERT_TRUE(
        Save("base.vqm", {MakeNode(kClassA, 10, {b}), MakeNode(kClassA, 11), b, MakeNode(kClassC, 30)}));
    const std::string base = ReadBytes("base.vqm");
    const std::string classA = Records("base.vqm").at(ClassKey(kClassA));
    const uint32 firstEntry = Word(classA, 0);
    // The returned function captures by copy, because it runs long after this call's offset and
    // word are gone.
    const auto setWord = [](size_t offset, uint32 word)
    { return [=](std::string& bytes) { bytes.replace(offset, 4, Words({word})); }; };

    struct Case
    {
        const char* what;
        Key key;
        std::function<void(std::string&)> change;
        // These two name the class whose nodes fail in Read or read too far; zero picks none. They
        // damage no bytes, so their cases pass a change that does nothing.
        uint32 failReadClass = 0;
        uint32 overReadClass = 0;
        // False where the index itself is refused, since then no class can be found at all.
        bool laterClassesLoad = true;
        bool unmadeClassRecord = false;
    };
    // In the index, offset 0 is the version, 4 the number of classes, and 16 the entry count of
    // the first class listed. In class A's record, offset 0 is the first entry's size and byte 20
    // lies in its body, under the CRC.
    const Case cases[] = {
        {"a CRC that does not match", ClassKey(kClassA), [](std::string& bytes) { bytes[20] ^= 1; }},
        {"an entry past the record's end", ClassKey(kClassA), setWord(0, 0xFFFF)},
        {"an entry too short for its ID", ClassKey(kClassA), setWord(0, 12)},
        {"fewer entries than the index lists", ClassKey(kClassA),
         [&](std::string& bytes) { bytes.resize(firstEntry); }},
        {"a missing class record", ClassKey(kClassA), [](std::string& bytes) { bytes.clear(); }},
        {"an index count beyond the record", kIndex, setWord(16, 5000000)},
        {"a class the registry cannot make", kIndex,
         [](std::string& bytes) {
             // Puts a further class in front of the three real ones: the twelve header bytes are
             // replaced, with the class count raised to four, and the old pairs follow unchanged.
             bytes = Words({1, 4, 4, kUnmadeClass, 2}) + bytes.substr(12);
         },
         0, 0, true, true},
        {"a Read that fails", kIndex, [](std::string&) {}, kClassA},
        {"a Read past its entry", kIndex, [](std::string&) {}, 0, kClassA},
        {"an index listing more classes than it holds", kIndex, setWord(4, 1000), 0, 0, false},
        {"an index of another version", kIndex, setWord(0, 2), 0, 0, false},
    };
    for (const Case& c : cases)
    {
        WriteBytes("damaged.vqm", base);
        const auto copyOfClassA = [&](std::string& bytes) { bytes = classA; };
        if (c.unmadeClassRecord)
        {
            // The class gets a well-formed record, so the load fails because the class can't be
            // made and not because its record is absent.
            ASSERT_TRUE(Patch("damaged.vqm", ClassKey(kUnmadeClass), copyOfClassA));
        }
        ASSERT_TRUE(Patch("damaged.vqm", c.key, c.change)) << c.what;
        // Both are set in each round, so a class chosen by one case doesn't carry over into the
        // next.
        cTestNode::sFailReadClass = c.failReadClass;
        cTestNode::sOverReadClass = c.overReadClass;
        // Starts true, so that only Load can make the check below pass.
        bool loaded = true;
        const auto roots = Load("damaged.vqm", 66, loaded);
        EXPECT_FALSE(loaded) << c.what;
        // The size and the pointers are tested before any value is read, as a failed load may
        // leave fewer roots or null ones.
        const bool laterLoaded =
            roots.size() == 4 && roots[2] && roots[2]->mValue == 20 && roots[3] && roots[3]->mValue == 30;
        EXPECT_EQ(laterLoaded, c.laterClassesLoad) << c.what;
    }
}

// A record that keeps its values in blocks puts its references among them:
// the same bytes the stream writes, naming the same objects when read back.
TEST_F(ClassSerializer, ReferencesInBlocksAreTheBytesOfTheStreamsOwn)
{
    Node a = MakeNode(kClassA, 1);
    Node b = MakeNode(kClassB, 2, {a});
    // Covers a null, an object that refers to another root, and one root listed twice.
    const std::vector<Node> roots = {a, Node(), b, a};
    ASSERT_TRUE(Save("typed.vqm", roots));
    {
        Segment segment = Open("blocked.vqm", false, true);
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
        cVQMStreamBlockWriter block(*out);
        block.Put(uint32(roots.size()));
        for (const Node& root : roots)
            EXPECT_TRUE(block.PutReference(*out, static_cast<cIHBSerializable*>(root.operator->())));
        // The block holds values back, so it has to be flushed before the stream is closed, or the
        // record would lack its tail.
        EXPECT_TRUE(block.Flush());
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }
    // Compares the whole package, so references put through the block must also have registered
    // their objects for the class records.
    EXPECT_EQ(Records("blocked.vqm"), Records("typed.vqm"));

    Segment segment = Open("blocked.vqm", true, false);
    ASSERT_TRUE(segment->LoadClassObjects(66));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    const auto record = VQMStreamRecord(*in);
    cVQMStreamBlockReader block;
    uint32 count = 0;
    block.Get(*in, record, count);
    ASSERT_EQ(count, roots.size());
    // Each reference takes at least eight bytes: that many may be read ahead.
    block.AllowAhead(uint64(count) * 8);
    std::vector<cJXAutoRefCount<cIHBSerializable>> read(count);
    for (auto& object : read)
        EXPECT_TRUE(block.Reference(*in, record, *in, cIHBSerializable::kIID, object.AsPPVoidParam()));
    EXPECT_TRUE(block.Ok());
    // The record is 48 bytes: the count, three references of twelve bytes and a null of eight.
    // Nothing may be left unread.
    EXPECT_EQ(VQMStreamBytesLeft(*in), 0u);
    ASSERT_NE(read[0].operator->(), nullptr);
    EXPECT_EQ(read[1].operator->(), nullptr);
    EXPECT_EQ(read[3].operator->(), read[0].operator->());
    const auto* second = static_cast<cTestNode*>(static_cast<cIHBSerializable*>(read[2]));
    EXPECT_EQ(second->mValue, 2u);
    ASSERT_EQ(second->mRefs.size(), 1u);
    EXPECT_EQ(static_cast<cIHBSerializable*>(second->mRefs[0].operator->()), read[0].operator->());
    segment->CloseIStream(in);
}

// A reference's bytes name their length before anything is looked up: too
// few at hand ask for the rest, in the width of the stream's save version.
TEST_F(ClassSerializer, AReferenceFromTooFewBytesAsksForTheRest)
{
    ASSERT_TRUE(Save("short.vqm", {MakeNode(kClassA, 5)}));
    // Drops the root count, which leaves just the one reference.
    const std::string bytes = Records("short.vqm").at(kRootKey).substr(4);
    ASSERT_EQ(bytes.size(), 12u);
    Segment segment = Open("short.vqm", true, false);
    ASSERT_TRUE(segment->LoadClassObjects(66));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kRootKey, Slot(in)));
    const auto* at = reinterpret_cast<const uint8*>(bytes.data());
    cIHBSerializable* object = nullptr;
    uint32 used = 0;
    // Four bytes don't complete the ID, so eight are asked for. With eleven the ID is known not to
    // be zero, so the class ID is needed too, making twelve.
    EXPECT_FALSE(in->FindHBSerializable(at, 4, used, object));
    EXPECT_EQ(used, 8u);
    EXPECT_FALSE(in->FindHBSerializable(at, 11, used, object));
    EXPECT_EQ(used, 12u);
    EXPECT_EQ(object, nullptr);
    ASSERT_TRUE(in->FindHBSerializable(at, 12, used, object));
    EXPECT_EQ(used, 12u);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<cTestNode*>(object)->mValue, 5u);

    const std::string none = Le64(0);
    // A zero ID is complete at eight bytes: it succeeds with no object and asks for no class ID.
    ASSERT_TRUE(in->FindHBSerializable(reinterpret_cast<const uint8*>(none.data()), 8, used, object));
    EXPECT_EQ(used, 8u);
    EXPECT_EQ(object, nullptr);
    // A class nothing makes names no object.
    const std::string unmade = Le64(77) + Words({kUnmadeClass});
    // Here used equals the bytes given, which tells a reference that names nothing from one that
    // was merely cut short.
    EXPECT_FALSE(in->FindHBSerializable(reinterpret_cast<const uint8*>(unmade.data()), 12, used, object));
    EXPECT_EQ(used, 12u);

    // Files of version 65 name objects by 32-bit IDs.
    cJXAutoRefCount<cIHBVariant> old(new cJXVariant(uint32(65)));
    // The stream takes the save version from its user data, so replacing it switches the width of
    // IDs: a null now takes four bytes.
    in->SetUserData(old);
    const std::string narrow = Words({0});
    ASSERT_TRUE(in->FindHBSerializable(reinterpret_cast<const uint8*>(narrow.data()), 4, used, object));
    EXPECT_EQ(used, 4u);
    segment->CloseIStream(in);
}

TEST_F(ClassSerializer, AnObjectThatDeclinesToWriteFailsTheSave)
{
    for (const bool throws : {false, true})
    {
        Node refuses = MakeNode(kClassB, 2);
        refuses->mbRefuseWrite = !throws;
        refuses->mbThrowOnWrite = throws;
        Segment segment = Open("refused.vqm", false, true);
        OStream out;
        ASSERT_TRUE(segment->OpenOStream(kRootKey, Slot(out), true));
        // The refusing node is reached only through the body of the class A node, so the failure
        // shows in SaveClassObjects and not while the root record is written.
        out->WriteHBSerializable(
            static_cast<cIHBSerializable*>(MakeNode(kClassA, 1, {refuses}).operator->()));
        ASSERT_TRUE(segment->CloseOStream(out));
        EXPECT_FALSE(segment->SaveClassObjects()) << throws;
        EXPECT_FALSE(segment->SaveClassObjects()) << "it stays failed rather than write again";
        EXPECT_FALSE(segment->Close());
        // Without an index, a loader can't take the unfinished class records for a complete save.
        EXPECT_FALSE(Records("refused.vqm").contains(kIndex));
    }
}
} // namespace

#pragma once
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/tests/PackageFolder.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Saving/SavedObjects.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using Segment = cJXAutoRefCount<cVQMDBSegment>;
using IStream = cJXAutoRefCount<cIVQMDBSegmentIStream>;
using OStream = cJXAutoRefCount<cIVQMDBSegmentOStream>;
using Node = cJXAutoRefCount<cTestNode>;

// The record that the tests' saves keep their references in.
constexpr Key kRootKey{0x7E5A0001, 0, 0};

// The little-endian bytes of a 64-bit word.
inline std::string Le64(uint64 word)
{
    return Words({uint32(word), uint32(word >> 32)});
}

// Message types and first data words that message server 2 delivered.
class cMessageLog : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DoMessage(cIHBMessage2* message) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        mMessages.emplace_back(message->GetType(), standard ? standard->GetData1() : 0);
        return true;
    }
    std::vector<std::pair<uint32, uint64>> mMessages;
};

// A folder for saved cities, a class registry that makes the test nodes and
// message server 2; every node is gone, and the test classes are out of the
// registry, by the end of each test.
class SaveTest : public PackageFolder
{
protected:
    void SetUp() override
    {
        PackageFolder::SetUp();
        mFramework->GetCOMObject()->RealInit();
        RegisterTestClasses();
        WL::spMS2 = mServer;
    }

    void TearDown() override
    {
        WL::spMS2 = nullptr;
        mServer = nullptr;
        cTestNode::UnlinkAll();
        EXPECT_EQ(cTestNode::LiveCount(), 0u) << "saved objects leaked";
        cTestNode::sFailReadClass = cTestNode::sOverReadClass = 0;
        UnregisterTestClasses();
        mFramework->GetCOMObject()->RealShutdown();
        PackageFolder::TearDown();
    }

    Segment Open(const std::string& name, bool read, bool write)
    {
        Segment segment(new cVQMDBSegment);
        segment->Init();
        segment->SetPath(JXPath(name));
        mOpened = segment->Open(read, write);
        return segment;
    }

    static Node MakeNode(uint32 classID, uint32 value, std::vector<Node> refs = {})
    {
        Node node(new cTestNode(classID));
        node->mValue = value;
        node->mRefs = std::move(refs);
        return node;
    }

    // A save of a root record holding references to the roots; true when
    // every step succeeded.
    bool Save(const std::string& name, const std::vector<Node>& roots)
    {
        Segment segment = Open(name, false, true);
        OStream out;
        if (!mOpened || !segment->OpenOStream(kRootKey, Slot(out), true))
            return false;
        out->SetUint32(uint32(roots.size()));
        for (const Node& root : roots)
            out->WriteHBSerializable(static_cast<cIHBSerializable*>(root.operator->()));
        const bool written = segment->CloseOStream(out) && !out->GetError();
        const bool saved = segment->SaveClassObjects();
        return segment->Close() && written && saved;
    }

    // The roots of a save, loaded back with the save version; loaded tells
    // what LoadClassObjects answered.
    std::vector<Node> Load(const std::string& name, uint32 version, bool& loaded)
    {
        std::vector<Node> roots;
        Segment segment = Open(name, true, false);
        loaded = mOpened && segment->LoadClassObjects(version);
        IStream in;
        if (mOpened && segment->OpenIStream(kRootKey, Slot(in)))
        {
            cJXAutoRefCount<cIHBVariant> saveVersion(new cJXVariant(version));
            in->SetUserData(saveVersion);
            uint32 count = 0;
            in->GetUint32(count);
            for (uint32 i = 0; i < count && !in->GetError(); ++i)
            {
                cJXAutoRefCount<cIHBSerializable> object;
                in->ReadHBSerializable(reinterpret_cast<cIHBSerializable**>(object.AsPPVoidParam()), false);
                roots.emplace_back(static_cast<cTestNode*>(static_cast<cIHBSerializable*>(object)));
            }
            segment->CloseIStream(in);
        }
        segment->Close();
        return roots;
    }

    // A new save holding the record under key and the objects it refers to.
    void SaveRecord(const std::string& name, const Key& key, const cIHBSerializable& record)
    {
        Segment segment = Open(name, false, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(key, Slot(out), true));
        EXPECT_TRUE(record.Write(*out));
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }

    // What the record's Read answers for the bytes under key, the save's
    // objects loaded with the save version.
    bool LoadRecord(const std::string& name, const Key& key, uint32 version, cIHBSerializable& record)
    {
        Segment segment = Open(name, true, false);
        EXPECT_TRUE(mOpened && segment->LoadClassObjects(version));
        IStream in;
        EXPECT_TRUE(segment->OpenIStream(key, Slot(in)));
        const bool read = in && record.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    // What the record's Read answers for the bytes under key of a save that
    // keeps no objects.
    bool ReadPlainRecord(const std::string& name, const Key& key, cIHBSerializable& record)
    {
        Segment segment = Open(name, true, false);
        IStream in;
        if (!mOpened || !segment->OpenIStream(key, Slot(in)))
            return false;
        const bool read = record.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    // Every record of a package, by key; empty when it cannot be opened.
    std::map<Key, std::string> Records(const std::string& name)
    {
        std::map<Key, std::string> records;
        Segment segment = Open(name, true, false);
        if (!mOpened)
            return records;
        cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList);
        segment->GetResourceKeyList(keys, nullptr);
        for (uint32 i = 0; i < keys->Size(); ++i)
            records[keys->GetKey(i)] = Get(*segment, keys->GetKey(i));
        segment->Close();
        return records;
    }

    // Rewrites one record of a saved package; an empty result deletes it.
    template <class tChange> bool Patch(const std::string& name, const Key& key, tChange change)
    {
        Segment segment = Open(name, false, true);
        std::string bytes = Get(*segment, key);
        change(bytes);
        const bool patched = bytes.empty() ? segment->DeleteRecord(key) : Put(*segment, key, bytes);
        return segment->Close() && patched;
    }

    template <class T> static T** Slot(cJXAutoRefCount<T>& holder)
    {
        return reinterpret_cast<T**>(holder.AsPPVoidParam());
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer2> mServer{new cHBMessageServer2};
};

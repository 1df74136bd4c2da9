#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <vector>

// Class IDs of the saved test objects; the registry makes every one of them
// except kUnmadeClass, which sorts first.
constexpr uint32 kClassA = 0x7E5A0010;
constexpr uint32 kClassB = 0x7E5A0020;
constexpr uint32 kClassC = 0x7E5A0030;
constexpr uint32 kOccupantClass = 0x7E5A0040;
constexpr uint32 kUnmadeClass = 0x7E5A0005;

// A saved object: a value, references to other nodes and a payload of
// bytes, with switches that make its Write or Read misbehave. Every live
// node is known, so that a test can break the cycles of a graph and check
// that nothing leaked.
class cTestNode : public cIHBSerializable, public cFakeOccupant, public cJXRefCount
{
public:
    explicit cTestNode(uint32 classID) : mClassID(classID) { Live().insert(this); }
    ~cTestNode() override { Live().erase(this); }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBSerializable::kIID || iid == cIHBUnknown::kIID)
            *out = static_cast<cIHBSerializable*>(this);
        else if (iid == cIVQMOccupant::kIID && mClassID == kOccupantClass)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    uint32 GetHBCLSID() const override { return mClassID; }

    bool Write(cIHBOStream& stream) const override
    {
        if (mOnWrite)
            mOnWrite(stream);
        if (mbThrowOnWrite)
            throw std::runtime_error("write");
        if (mbWriteNothing)
            return true;
        stream.SetUint32(mValue);
        stream.SetUint32(uint32(mRefs.size()));
        for (const auto& node : mRefs)
            VQMWriteHBSerializable(stream, static_cast<cIHBSerializable*>(node.operator->()));
        stream.SetUint32(uint32(mPayload.size()));
        if (!mPayload.empty())
            stream.SetVoid(mPayload.data(), uint32(mPayload.size()));
        return !mbRefuseWrite && !stream.GetError();
    }

    bool Read(cIHBIStream& stream) override
    {
        ++mReads;
        uint32 count = 0, bytes = 0;
        stream.GetUint32(mValue);
        stream.GetUint32(count);
        mRefs.clear();
        for (uint32 i = 0; i < count && !stream.GetError(); ++i)
        {
            cJXAutoRefCount<cIHBSerializable> node;
            VQMReadHBSerializable(stream, cIHBSerializable::kIID, node.AsPPVoidParam());
            mRefs.emplace_back(static_cast<cTestNode*>(static_cast<cIHBSerializable*>(node)));
        }
        if (stream.GetUint32(bytes) && bytes <= (1u << 20))
        {
            mPayload.resize(bytes);
            if (bytes != 0)
                stream.GetVoid(mPayload.data(), bytes);
        }
        if (mClassID == sOverReadClass)
            stream.Skip(4);
        return mClassID != sFailReadClass && !stream.GetError();
    }

    // Drops every reference that nodes hold to each other.
    static void UnlinkAll()
    {
        std::vector<cJXAutoRefCount<cTestNode>> keep(Live().begin(), Live().end());
        for (auto& node : keep)
            node->mRefs.clear();
    }
    static size_t LiveCount() { return Live().size(); }

    uint32 mClassID;
    uint32 mValue = 0;
    std::vector<cJXAutoRefCount<cTestNode>> mRefs;
    std::vector<uint8> mPayload;
    bool mbRefuseWrite = false;
    bool mbThrowOnWrite = false;
    bool mbWriteNothing = false;
    int mReads = 0;
    std::function<void(cIHBOStream&)> mOnWrite;
    // Nodes of these classes report a failed Read, or read 4 bytes beyond
    // their own.
    static inline uint32 sFailReadClass = 0;
    static inline uint32 sOverReadClass = 0;

private:
    static std::set<cTestNode*>& Live()
    {
        static std::set<cTestNode*> live;
        return live;
    }
};

template <uint32 kClassID> cIHBUnknown* MakeTestNode()
{
    return static_cast<cIHBSerializable*>(new cTestNode(kClassID));
}

// The director that makes the test classes, the test regional city among
// them. It is kept for the process, as the director tree does not own it.
inline cJXCOMDllDirector* TestClassesDirector()
{
    class cTestDirector : public cJXCOMDllDirector
    {
    public:
        cTestDirector()
        {
            AddCls(kClassA, &MakeTestNode<kClassA>);
            AddCls(kClassB, &MakeTestNode<kClassB>);
            AddCls(kClassC, &MakeTestNode<kClassC>);
            AddCls(kOccupantClass, &MakeTestNode<kOccupantClass>);
            AddCls(cIVQMRegionalCity::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMRegionalCity*>(new cTestRegionalCity); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD1; }
    };
    static cTestDirector* director = new cTestDirector;
    return director;
}

// Adds the test classes to the process's director tree. A test takes them
// out again with UnregisterTestClasses: left in, the test regional city
// would stand in for the game's own in every later test of the process.
inline void RegisterTestClasses()
{
    JXGetCOMDllDirector()->AddDirector(TestClassesDirector());
}

inline void UnregisterTestClasses()
{
    JXGetCOMDllDirector()->RemoveDirector(TestClassesDirector());
}

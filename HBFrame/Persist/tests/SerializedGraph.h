#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Persist/cIHBPersistReader.h"
#include "HBFrame/Persist/cIHBPersistResource2.h"
#include "HBFrame/Persist/cIHBPersistSerializable2.h"
#include "HBFrame/Persist/cIHBPersistWriter.h"

#include <vector>

// A small graph for the generic serializers: a resource holding values, an
// embedded point (which may embed another) and nodes, each of which refers
// to another node or to another resource.
constexpr uint32 kGraphClass = 0x7E57A001;
constexpr uint32 kNodeClass = 0x7E57A002;
constexpr uint32 kPointClass = 0x7E57A003;

class cGraphPoint : public cJXCountedInterface<cIHBPersistSerializable2>
{
public:
    cHBPersistTypeInfo GetTypeInfo() override { return {cJXString("GraphPoint"), kPointClass, 1}; }
    bool Write(cIHBPersistWriter& writer) override
    {
        return writer.WriteFloat32("x", mX) && writer.WriteFloat32("y", mY) &&
               writer.WriteObject("inner", mpInner);
    }
    bool Read(cIHBPersistReader& reader) override
    {
        mX = reader.ReadFloat32("x");
        mY = reader.ReadFloat32("y");
        reader.ReadObject("inner", cIHBPersistSerializable2::kIID, mpInner.AsPPVoidParam());
        return true;
    }

    float mX = 0;
    float mY = 0;
    cJXAutoRefCount<cIHBPersistSerializable2> mpInner;
};

class cGraphNode : public cJXCountedInterface<cIHBPersistSerializableReferent>
{
public:
    cHBPersistTypeInfo GetTypeInfo() override { return {cJXString("GraphNode"), kNodeClass, 1}; }
    cIHBPersistResource2* GetOwnerResource() override { return mpOwner; }
    bool Write(cIHBPersistWriter& writer) override
    {
        return writer.WriteSint32("value", mValue) && writer.WriteObjectRef("next", mpNext);
    }
    bool Read(cIHBPersistReader& reader) override
    {
        mValue = reader.ReadSint32("value");
        // Held only while reading: the resource keeps its nodes, so a plain
        // pointer cannot close a cycle of references.
        cJXAutoRefCount<cIHBPersistSerializableReferent> next;
        reader.ReadObjectRef("next", cIHBPersistSerializableReferent::kIID, next.AsPPVoidParam());
        mpNext = next;
        return true;
    }

    int32 mValue = 0;
    cIHBPersistSerializableReferent* mpNext = nullptr;
    cIHBPersistResource2* mpOwner = nullptr;
};

class cGraphResource : public cHBPersistResource, public cIHBPersistResource2
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIHBPersistResource2::kIID || iid == cIHBPersistSerializableReferent::kIID)
        {
            *out = static_cast<cIHBPersistResource2*>(this);
            AddRef();
            return true;
        }
        return cHBPersistResource::QueryInterface(iid, out);
    }
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }

    cHBPersistTypeInfo GetTypeInfo() override { return {cJXString("GraphResource"), kGraphClass, 1}; }
    cIHBPersistResource2* GetOwnerResource() override { return this; }
    cIHBPersistResource* AsIHBPersistResource() override { return this; }
    uint32 GetObjectID(cIHBPersistSerializableReferent* object) override
    {
        for (size_t i = 0; i < mNodes.size(); ++i)
            if (mNodes[i] == object)
                return uint32(i + 1);
        return 0;
    }
    void OnSerializationComplete() override { ++mCompletions; }

    cGraphNode* AddNode(int32 value)
    {
        auto* node = new cGraphNode();
        node->mValue = value;
        node->mpOwner = this;
        mNodes.emplace_back(node);
        return node;
    }

    bool Write(cIHBPersistWriter& writer) override
    {
        bool written = writer.WriteUint32("number", mNumber) && writer.WriteString("label", &mLabel) &&
                       writer.WriteSint16Array("values", mValues, 3) &&
                       writer.WriteBoolArray("flags", mFlags, 2) && writer.WriteObject("point", mpPoint) &&
                       writer.WriteUint32("nodes", uint32(mNodes.size()));
        for (cGraphNode* node : mNodes)
            written =
                written && writer.WriteObjectRef("node", static_cast<cIHBPersistSerializableReferent*>(node));
        return written;
    }
    bool Read(cIHBPersistReader& reader) override
    {
        mNumber = reader.ReadUint32("number");
        reader.ReadString("label", &mLabel);
        reader.ReadSint16Array("values", mValues, 3);
        reader.ReadBoolArray("flags", mFlags, 2);
        cJXAutoRefCount<cIHBPersistSerializable2> point;
        if (reader.ReadObject("point", cIHBPersistSerializable2::kIID, point.AsPPVoidParam()))
            mpPoint = dynamic_cast<cGraphPoint*>(static_cast<cIHBPersistSerializable2*>(point));
        const uint32 count = reader.ReadUint32("nodes");
        mNodes.clear();
        for (uint32 i = 0; i < count && !reader.InputStream()->GetError(); ++i)
        {
            cJXAutoRefCount<cIHBPersistSerializableReferent> referent;
            reader.ReadObjectRef("node", cIHBPersistSerializableReferent::kIID, referent.AsPPVoidParam());
            if (auto* node =
                    dynamic_cast<cGraphNode*>(static_cast<cIHBPersistSerializableReferent*>(referent)))
            {
                node->mpOwner = this;
                mNodes.emplace_back(node);
            }
        }
        return true;
    }

    uint32 mNumber = 0;
    cJXString mLabel;
    int16 mValues[3] = {};
    bool mFlags[2] = {};
    cJXAutoRefCount<cGraphPoint> mpPoint;
    std::vector<cJXAutoRefCount<cGraphNode>> mNodes;
    int mCompletions = 0;
};

// Registers the graph's classes with the process's director tree, once.
inline void RegisterGraphClasses()
{
    struct cGraphDirector : cJXCOMDllDirector
    {
        uint32 GetDirectorID() const override { return 0x7E57D3; }
    };
    static const bool sRegistered = []
    {
        static cGraphDirector director;
        director.AddCls(
            kNodeClass, +[]() -> cIHBUnknown* { return new cGraphNode(); });
        director.AddCls(
            kPointClass, +[]() -> cIHBUnknown* { return new cGraphPoint(); });
        director.AddCls(
            kGraphClass,
            +[]() -> cIHBUnknown* { return static_cast<cIHBPersistResource*>(new cGraphResource()); });
        JXGetCOMDllDirector()->AddDirector(&director);
        return true;
    }();
    (void)sRegistered;
}

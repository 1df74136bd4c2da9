#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Files/cJXTextOStream.h"
#include "HBFrame/Persist/cHBPersistASCIIWriter.h"
#include "HBFrame/Persist/cHBPersistBinaryReader.h"
#include "HBFrame/Persist/cHBPersistBinaryWriter.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/RegisteredClasses.h"

#include <string>

namespace
{
constexpr cHBPersistResourceKey kRootKey(0x7E57A0F0, 1, 1);
constexpr cHBPersistResourceKey kOtherKey(0x7E57A0F0, 2, 0x20);

// A text stream that collects what it is given.
class cTextCollector : public cJXTextOStream
{
public:
    void Flush() override {}
    bool SetVoid(const void* bytes, uint32 count) override
    {
        mText.append(static_cast<const char*>(bytes), count);
        return true;
    }
    bool SetJXCharStr(const char* text) override
    {
        mText += text;
        return true;
    }
    bool GetError() const override { return false; }

    std::string mText;
};

// A graph: the root holds a point with an inner point and two nodes; the
// first node leads to the second, the second to another resource.
class Serializers : public RegisteredClasses
{
protected:
    void SetUp() override
    {
        RegisteredClasses::SetUp();
        mManager = new cHBPersistResourceManager();
        ASSERT_TRUE(mFramework.Start(mManager));
        mOther->SetKey(kOtherKey);
        ASSERT_TRUE(mManager->RegisterResource(mOther->AsIHBPersistResource()));

        mRoot->SetKey(kRootKey);
        mRoot->mNumber = 42;
        mRoot->mLabel = "graph";
        mRoot->mValues[0] = -1;
        mRoot->mValues[2] = 300;
        mRoot->mFlags[1] = true;
        mRoot->mpPoint = new cGraphPoint();
        mRoot->mpPoint->mX = 1.5f;
        auto* inner = new cGraphPoint();
        inner->mY = -2;
        mRoot->mpPoint->mpInner = inner;
        cGraphNode* first = mRoot->AddNode(7);
        cGraphNode* second = mRoot->AddNode(8);
        first->mpNext = second;
        second->mpNext = static_cast<cIHBPersistResource2*>(mOther);
    }

    cHBPersistResourceManager* mManager = nullptr;
    cJXAutoRefCount<cGraphResource> mOther{new cGraphResource()};
    cJXAutoRefCount<cGraphResource> mRoot{new cGraphResource()};
};

TEST_F(Serializers, AGraphWithADependentResourceRoundTrips)
{
    cJXAutoRefCount<cHBPersistBinaryWriter> writer(new cHBPersistBinaryWriter());
    cJXMemOStream out;
    ASSERT_TRUE(writer->WriteRoot(mRoot, &out));
    EXPECT_EQ(mOther->mCompletions, 1) << "the dependent resource hears of the write";

    cJXAutoRefCount<cGraphResource> copy(new cGraphResource());
    copy->SetKey(kRootKey);
    cJXAutoRefCount<cHBPersistBinaryReader> reader(new cHBPersistBinaryReader());
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    ASSERT_TRUE(reader->ReadRoot(copy, &in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_FALSE(mManager->HasRegisteredResource(kRootKey)) << "registered only while it was read";

    EXPECT_EQ(copy->mNumber, 42u);
    EXPECT_STREQ(copy->mLabel.ToChar(), "graph");
    EXPECT_EQ(copy->mValues[0], -1);
    EXPECT_EQ(copy->mValues[2], 300);
    EXPECT_TRUE(copy->mFlags[1]);
    ASSERT_TRUE(copy->mpPoint);
    EXPECT_EQ(copy->mpPoint->mX, 1.5f);
    auto* inner = dynamic_cast<cGraphPoint*>(static_cast<cIHBPersistSerializable2*>(copy->mpPoint->mpInner));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->mY, -2);
    ASSERT_EQ(copy->mNodes.size(), 2u);
    EXPECT_EQ(copy->mNodes[0]->mValue, 7);
    EXPECT_EQ(copy->mNodes[0]->mpNext, static_cast<cIHBPersistSerializableReferent*>(copy->mNodes[1]));
    EXPECT_EQ(copy->mNodes[1]->mpNext,
              static_cast<cIHBPersistSerializableReferent*>(static_cast<cIHBPersistResource2*>(mOther)));
}

TEST_F(Serializers, TheReaderRefusesTablesThatDoNotFit)
{
    auto words = [](std::initializer_list<uint32> values)
    {
        cJXMemOStream out;
        for (uint32 value : values)
            out.SetUint32(value);
        return out.GetBytes();
    };
    const struct
    {
        const char* what;
        std::vector<uint8> bytes;
    } cases[] = {
        {"no objects", words({0, 0})},
        {"another root class", words({0, 1, kNodeClass})},
        {"more dependents than bytes", words({0x10000000, 1, 2, 3})},
        {"more objects than bytes", words({0, 0x40000000, kGraphClass, kNodeClass})},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cGraphResource> copy(new cGraphResource());
        cJXAutoRefCount<cHBPersistBinaryReader> reader(new cHBPersistBinaryReader());
        cJXMemIStream in(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(reader->ReadRoot(copy, &in)) << c.what;
    }
}

TEST_F(Serializers, TheReaderBoundsHowDeepObjectsNest)
{
    for (const uint32 levels : {cHBPersistBinaryReader::kMaxNesting, cHBPersistBinaryReader::kMaxNesting + 1})
    {
        cGraphPoint* point = new cGraphPoint();
        mRoot->mpPoint = point;
        for (uint32 level = 1; level < levels; ++level)
        {
            point->mpInner = new cGraphPoint();
            point = static_cast<cGraphPoint*>(static_cast<cIHBPersistSerializable2*>(point->mpInner));
        }
        cJXAutoRefCount<cHBPersistBinaryWriter> writer(new cHBPersistBinaryWriter());
        cJXMemOStream out;
        ASSERT_TRUE(writer->WriteRoot(mRoot, &out));
        cJXAutoRefCount<cGraphResource> copy(new cGraphResource());
        cJXAutoRefCount<cHBPersistBinaryReader> reader(new cHBPersistBinaryReader());
        cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
        EXPECT_EQ(reader->ReadRoot(copy, &in), levels <= cHBPersistBinaryReader::kMaxNesting) << levels;
    }
}

TEST_F(Serializers, TheTextDumpLabelsEveryField)
{
    mRoot->mpPoint->mpInner = nullptr;
    cJXAutoRefCount<cHBPersistASCIIWriter> writer(new cHBPersistASCIIWriter());
    cTextCollector out;
    ASSERT_TRUE(writer->WriteRoot(mRoot, &out));
    EXPECT_EQ(out.mText,
              "Resource GraphResource G:0x00000001 I:0x00000001 T:0x7e57a0f0\n"
              "   Dep. Resource #0 GraphResource G:0x00000002 I:0x00000020 T:0x7e57a0f0\n"
              "   Object #0 GraphResource\n"
              "   Object #1 GraphNode\n"
              "   Object #2 GraphNode\n"
              "\n"
              "   Object #0 GraphResource\n"
              "   {\n"
              "      Uint32 number = 42\n"
              "      JXString label = graph\n"
              "      Sint16 values[3] = -1, 0, 300, \n"
              "      bool flags[2] = false, true, \n"
              "      Object HBCLSID: 0x7e57a003\n"
              "      {\n"
              "      Float32 x = 1.5\n"
              "      Float32 y = 0\n"
              "      Object HBCLSID: 0x00000000\n"
              "      }\n"
              "\n"
              "      Uint32 nodes = 2\n"
              "      cIHBPersistSerializableReferent* node = Object #1 GraphNode HBCLSID: 0x7e57a002\n"
              "      cIHBPersistSerializableReferent* node = Object #2 GraphNode HBCLSID: 0x7e57a002\n"
              "   }\n"
              "\n"
              "   Object #1 GraphNode\n"
              "   {\n"
              "      Sint32 value = 7\n"
              "      cIHBPersistSerializableReferent* next = Object #2 GraphNode HBCLSID: 0x7e57a002\n"
              "   }\n"
              "\n"
              "   Object #2 GraphNode\n"
              "   {\n"
              "      Sint32 value = 8\n"
              "      cIHBPersistSerializableReferent* next = Object ID 0 GraphResource in dep. "
              "resource #0 G:0x00000002 I:0x00000020 T:0x7e57a0f0\n"
              "   }\n"
              "\n"
              "\n");
}
} // namespace

#include "HBFrame/Persist/cHBPersistBinaryResource.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cJXStringResource.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<uint8>;
constexpr cHBPersistResourceKey kBinaryKey(cHBPersistBinaryResource::kType, 1, 2);
constexpr cHBPersistResourceKey kStringKey(cJXStringResource::kType, 3, 4);

template <class T>
T* Build(cIHBPersistResourceFactory& factory, const cHBPersistResourceKey& key, Bytes bytes)
{
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord(key, nullptr, std::move(bytes)));
    void* out = nullptr;
    return factory.CreateInstance(*record, T::kIID, &out, 0, nullptr) ? static_cast<T*>(out) : nullptr;
}

TEST(BinaryResource, TheWholeRecordIsTheDataBothWays)
{
    cJXAutoRefCount<cHBPersistBinaryResourceFactory> factory(new cHBPersistBinaryResourceFactory());
    for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3}})
    {
        cJXAutoRefCount<cIHBPersistBinaryResource> binary(
            Build<cIHBPersistBinaryResource>(*factory, kBinaryKey, bytes));
        ASSERT_TRUE(binary);
        binary->Release();
        EXPECT_EQ(binary->GetDataLength(), bytes.size());
        EXPECT_EQ(binary->GetData() == nullptr, bytes.empty());

        cJXAutoRefCount<cIHBPersistResource> resource;
        ASSERT_TRUE(binary->QueryInterface(cIHBPersistResource::kIID, resource.AsPPVoidParam()));
        EXPECT_EQ(resource->GetKey(), kBinaryKey);
        cJXAutoRefCount<cMemoryRecord> target(new cMemoryRecord(kBinaryKey, nullptr, {}));
        EXPECT_TRUE(factory->Write(*resource, *target));
        EXPECT_EQ(target->mBytes, bytes);
    }
    void* out = nullptr;
    EXPECT_FALSE(
        factory->CreateInstance(cJXStringResource::kType, cIHBPersistResource::kIID, &out, 0, nullptr));
}

TEST(BinaryResource, KeepsTheLargerBufferAndClearsOnAnEmptyLength)
{
    cJXAutoRefCount<cIHBPersistBinaryResource> binary(new cHBPersistBinaryResource());
    char bytes[] = "abcdef";
    binary->SetData(bytes, 6);
    void* buffer = binary->GetData();
    binary->SetData(bytes, 2);
    EXPECT_EQ(binary->GetData(), buffer);
    EXPECT_EQ(binary->GetDataLength(), 2u);
    binary->SetData(bytes, 0);
    EXPECT_EQ(binary->GetData(), nullptr);
    EXPECT_EQ(binary->GetDataLength(), 0u);
}

TEST(StringResource, ReadsOneTextFieldAndSharesOneCount)
{
    cJXAutoRefCount<cJXStringResourceFactory> factory(new cJXStringResourceFactory());
    cIHBString* text = Build<cIHBString>(*factory, kStringKey, {2, 0, 0, 0, 'h', 'i'});
    ASSERT_TRUE(text);
    EXPECT_STREQ(text->ToChar(), "hi");

    cIHBPersistResource* resource = nullptr;
    ASSERT_TRUE(text->QueryInterface(cIHBPersistResource::kIID, reinterpret_cast<void**>(&resource)));
    EXPECT_EQ(resource->GetRefCount(), 2u);
    EXPECT_EQ(resource->GetKey(), kStringKey);
    cIHBString* same = nullptr;
    ASSERT_TRUE(resource->QueryInterface(cIHBString::kIID, reinterpret_cast<void**>(&same)));
    EXPECT_EQ(same, text);
    same->Release();
    resource->Release();
    EXPECT_EQ(text->Release(), 0u);

    EXPECT_EQ(Build<cIHBString>(*factory, kStringKey, {9, 0, 0, 0, 'h'}), nullptr)
        << "a short record builds nothing";
}
} // namespace

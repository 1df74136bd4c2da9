/*
 * Checks how exemplar and cohort records are read and written in the text and binary forms. Tests
 * Put bytes under a fixed key and Load them through the factory, or build a resource in code, turn
 * it into bytes with Written and feed those back. Describe, Single and Array reduce values to
 * type, count and raw bytes, so that read and expected values compare with one equality. A parent
 * is named by its key and loaded through the manager, so a cohort has to be Put before an exemplar
 * that names it is loaded.
 */
#include "VQMRes/tests/RecordForms.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZResProperty.h"
#include "VQMRes/Parser/KZResTextForm.h"
#include "VQMRes/tests/PropertyAnswers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using Key = cHBPersistResourceKey;

namespace
{
using ReadExemplar = cJXAutoRefCount<cIKZResExemplar>;

constexpr Key kExemplarKey(cIKZResExemplar::kType, 0x10, 0x20);
// The constructor takes type, group, instance, but the text form lists group, instance, type: this
// key is written Key:{0x30,0x40,0x05342861}.
constexpr Key kCohortKey(cIKZResExemplarCohort::kType, 0x30, 0x40);
constexpr Key kGrandKey(cIKZResExemplarCohort::kType, 0x50, 0x60);

// A variant as type, count and the bytes it holds, to compare values.
struct Value
{
    uint16 type;
    uint32 count;
    std::string bytes;
    bool operator==(const Value&) const = default;
};

// A value with the kVoid bit holds a pointer, from which count times element size bytes are
// copied. Any other value gives the first bytes of AsUint64, which are its low ones on a
// little-endian machine. An array of two Uint32 thus has count 2 and 8 bytes, a single Uint32
// count 0 and 4 bytes.
Value Describe(const cIHBVariant& value)
{
    const uint16 type = value.GetType();
    if (type & tagJXVariant::kVoid)
        return {type, value.GetCount(),
                std::string(static_cast<const char*>(value.RefVoid()),
                            size_t(value.GetCount()) * cJXVariant::ElementSize(type))};
    const uint64 bits = value.AsUint64();
    return {type, 0, std::string(reinterpret_cast<const char*>(&bits), cJXVariant::ElementSize(type))};
}

template <class T> Value Single(uint16 type, T value)
{
    return {type, 0, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

// Sets the kVoid bit, so an array of one element, count 1, stays distinct from a Single, count 0.
// Bools are passed as uint8 because std::vector<bool> has no data().
template <class T> Value Array(uint16 type, std::vector<T> values)
{
    return {uint16(tagJXVariant::kVoid | type), uint32(values.size()),
            std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T))};
}

// The callback captures nothing and reaches the vector through data. Entries keep the order in
// which the holder enumerates them, and the round trip test depends on it when it compares whole
// vectors.
std::vector<std::pair<uint32, Value>> Locals(cIKZPropertyHolder* holder)
{
    std::vector<std::pair<uint32, Value>> locals;
    holder->EnumProperties(
        [](cIKZProperty* property, void* data)
        {
            static_cast<std::vector<std::pair<uint32, Value>>*>(data)->emplace_back(
                property->GetPropertyID(),
                Describe(*static_cast<const cIKZProperty*>(property)->GetPropertyValue()));
        },
        &locals);
    return locals;
}

// Adds line ends after the signature and the parent alone. The caller ends its own lines, which
// lets the cases mix \n with \r\n or leave the count line out.
std::string TextRecord(const std::string& parent, const std::string& lines)
{
    return "EQZT1###\r\n" + parent + "\r\n" + lines;
}

const std::string kNoParent = "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}";

class RecordFormsTest : public ::testing::Test
{
protected:
    // The bytes the factory writes for the resource in the given form.
    std::string Written(cKZResRecordFactory& factory, cIHBUnknown* resource, bool text,
                        bool* result = nullptr)
    {
        // Callers hold exemplars or cohorts, so they pass the common base and the interface that
        // Write takes is asked for here.
        cJXAutoRefCount<cIHBPersistResource> asResource;
        resource->QueryInterface(cIHBPersistResource::kIID, asResource.AsPPVoidParam());
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, {}));
        // Set on each call, because tests switch one factory between the two forms.
        factory.SetWriteMode(text);
        const bool written = factory.Write(*asResource, *record);
        if (result)
            *result = written;
        return std::string(record->mBytes.begin(), record->mBytes.end());
    }

    // The only property of an exemplar read from one text property line.
    std::optional<Value> ReadLine(const std::string& value)
    {
        // The count of 1 and the id 0x10 must agree with the line and with the GetProperty call
        // below. A value the parser refuses fails the whole record, so Load gives null and the
        // caller sees nullopt.
        mForms.Put(kExemplarKey, TextRecord(kNoParent, "PropCount=0x00000001\r\n0x00000010:{\"unknown\"}=" +
                                                           value + "\r\n"));
        ReadExemplar exemplar = mForms.Load<cIKZResExemplar>(kExemplarKey);
        if (!exemplar)
            return std::nullopt;
        cIKZProperty* property = exemplar->AsIKZPropertyHolder()->GetProperty(0x10);
        return Describe(*static_cast<const cIKZProperty*>(property)->GetPropertyValue());
    }

    // An exemplar built in code under kExemplarKey.
    cJXAutoRefCount<cKZResExemplar> MakeExemplar()
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        exemplar->SetKey(kExemplarKey);
        return exemplar;
    }

    cRecordForms mForms;
};
} // namespace

// Count 0 means a single value, a higher count an array of that many elements. A list shorter than
// its count is filled with zeros: count 3 with 0x1,0x2 reads as 1, 2, 0. Without 0x, the digits 12
// are decimal in a Uint32, but 1A is taken as hex, and in a Uint64 the same 12 reads as 0x12.
// Integers keep their low bits, so 0xffffffff in a Sint8 is -1.
TEST_F(RecordFormsTest, TextValuesReadAsTheirTypeAndCountSay)
{
    // Strings ignore the stated count and take their real length: String:7 with "town hall" has
    // count 9. They also stop at the first closing brace, so "a}b" gives "a". A Bool is true for
    // the word in any of the cases shown, not for 1. Type names are matched by case, which is why
    // uint32 is refused.
    const struct
    {
        const char* text;
        std::optional<Value> value;
    } cases[] = {
        {"Uint32:0:{0x00000010}", Single(tagJXVariant::kUint32, uint32(0x10))},
        {"Uint32:1:{0x00000010}", Array<uint32>(tagJXVariant::kUint32, {0x10})},
        {"Uint32:0:{12}", Single(tagJXVariant::kUint32, uint32(12))},
        {"Uint32:0:{1A}", Single(tagJXVariant::kUint32, uint32(0x1A))},
        {"Uint64:0:{12}", Single(tagJXVariant::kUint64, uint64(0x12))},
        {"UintPtr:0:{0x0000000100000002}", Single(tagJXVariant::kUint64, uint64(0x100000002))},
        {"Sint8:0:{0xffffffff}", Single(tagJXVariant::kSint8, int8(-1))},
        {"Bool:0:{ TRUE}", Single(tagJXVariant::kBool, true)},
        {"Bool:0:{1}", Single(tagJXVariant::kBool, false)},
        {"Bool:2:{False,True}", Array<uint8>(tagJXVariant::kBool, {0, 1})},
        {"Uint32:3:{0x1,0x2}", Array<uint32>(tagJXVariant::kUint32, {1, 2, 0})},
        {"Float32:2:{1.5, -2}", Array<float>(tagJXVariant::kFloat32, {1.5f, -2.0f})},
        {"Sint64:2:{ffffffffffffffff,0x0000000000000002}", Array<int64>(tagJXVariant::kSint64, {-1, 2})},
        {"String:0:{\"a}b\"}", Value{0x800E, 1, "a"}},
        {"String:7:{\"town hall\"}", Value{0x800E, 9, "town hall"}},
        {"uint32:0:{1}", std::nullopt},
        {"Float64:0:{1}", std::nullopt},
        {"Uint32:0:1}", std::nullopt},
        {"Uint32:99999:{1}", std::nullopt},
        {"Uint32:40:{1}", std::nullopt}, // more elements than the line could hold
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadLine(c.text), c.value) << c.text;
}

// The parent line comes first with a key of three parts, then the count line, then at least as
// many well formed property lines as the count says. Letter case in "parentcohort" and blank lines
// before PropCount do no harm. A parent key under which no record can be found fails the exemplar
// too.
TEST_F(RecordFormsTest, TextRecordsNeedTheirParentAndCountLines)
{
    // Stored up front so that the cases naming this key have a parent to load.
    mForms.Put(kCohortKey,
               "CQZT1###\r\n" + kNoParent + "\r\nPropCount=0x1\r\n0x8:{\"unknown\"}=Uint32:0:{3}\r\n");
    const struct
    {
        std::string record;
        bool read;
    } cases[] = {
        {TextRecord("parentcohort=Key:{0x30,0x40,0x05342861}", "PropCount=0\n"), true},
        {TextRecord(kNoParent, "\n\nPropCount=0x00000000\r\n"), true},
        {TextRecord(kNoParent, ""), false},
        {TextRecord("Parent=Key:{0,0,0}", "PropCount=0\n"), false},
        {TextRecord("ParentCohort=Key:{0,0}", "PropCount=0\n"), false},
        {TextRecord("ParentCohort=Key:{0x30,0x40,0x05342862}", "PropCount=0\n"), false},
        {TextRecord(kNoParent, "PropCount=1\n0x8 Uint32:0:{3}\n"), false},
        {TextRecord(kNoParent, "PropCount=2\n0x8:{\"unknown\"}=Uint32:0:{3}\n"), false},
        {TextRecord(kNoParent, "PropCount=0xFFFFFFFF\n"), false},
        {"EQZX1###\r\n" + kNoParent + "\r\nPropCount=0\r\n", false},
    };
    for (const auto& c : cases)
    {
        mForms.Put(kExemplarKey, c.record);
        ReadExemplar exemplar = mForms.Load<cIKZResExemplar>(kExemplarKey);
        EXPECT_EQ(exemplar != nullptr, c.read) << c.record;
        // The text 0x30 picks out records that name the cohort. Such an exemplar has no properties
        // of its own, so the answer 3 for property 8 can only come from the parent. The case with
        // type 0x05342862 contains 0x30 as well but never loads.
        if (exemplar && c.record.find("0x30") != std::string::npos)
        {
            EXPECT_EQ(Answer(exemplar, 8), 3u) << "the cohort's property shows";
        }
    }
}

TEST_F(RecordFormsTest, ExemplarsReadBackEqualInBothForms)
{
    cJXAutoRefCount<cKZResExemplarCohort> cohort(new cKZResExemplarCohort);
    cohort->SetKey(kCohortKey);
    cohort->AddProperty(9, uint32(90), false);
    cohort->GenerateCachedMap(nullptr);
    // Has to be in the segment before the loop loads the exemplar, whose record refers to its
    // cohort by key. Property 9, checked at the end, is found through that load.
    mForms.Put(kCohortKey, Written(*mForms.mCohorts, static_cast<cIKZResExemplarCohort*>(cohort), true));

    auto exemplar = MakeExemplar();
    exemplar->SetCohort(cohort, false);
    cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    cJXString name("Park \"North\"");
    holder->AddProperty(0x20, name, false);
    holder->AddProperty(0x21, uint32(0xFFFFFFFF), false);
    // The float values here and in the arrays are short in decimal and exact in binary, so the
    // text writer's shortening loses nothing and one expected list serves both forms. 1 << 63
    // would be lost if the number passed through 32 bits.
    const cJXVariant values[] = {
        cJXVariant(true),      cJXVariant(uint8(200)), cJXVariant(int32(-5)),     cJXVariant(uint64(1) << 63),
        cJXVariant(int64(-7)), cJXVariant(2.25f),      cJXVariant(uint16(65535)),
    };
    for (uint32 i = 0; i < std::size(values); ++i)
        holder->AddProperty(0x30 + i, &values[i], false);
    const int8 signedBytes[] = {-1, 0, 127};
    // The second argument is a size in bytes, not a count: two floats pass 8 and two uint64 pass
    // 16.
    const cJXVariant arrays[] = {
        cJXVariant(signedBytes, 3, tagJXVariant::kSint8),
        cJXVariant(std::vector<float>{0.5f, -1.25f}.data(), 8, tagJXVariant::kFloat32),
        cJXVariant(std::vector<uint64>{1, 2}.data(), 16, tagJXVariant::kUint64),
        cJXVariant(nullptr, 0, tagJXVariant::kUint16)};
    for (uint32 i = 0; i < std::size(arrays); ++i)
        holder->AddProperty(0x40 + i, &arrays[i], false);
    exemplar->GenerateCachedMap(nullptr);
    auto written = Locals(holder);
    // The text form has no empty arrays: one reads back as a single 0.
    auto asText = written;
    // Relies on the holder listing id 0x43, the empty Uint16 array, last. The binary form keeps
    // the empty array, so it is compared with the unchanged list.
    asText.back().second = Single(tagJXVariant::kUint16, uint16(0));

    for (const bool text : {true, false})
    {
        const std::string bytes = Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), text);
        EXPECT_EQ(bytes.substr(0, 8), text ? "EQZT1###" : "EQZB1###");
        mForms.Put(kExemplarKey, bytes);
        ReadExemplar read = mForms.Load<cIKZResExemplar>(kExemplarKey);
        ASSERT_TRUE(read) << bytes;
        EXPECT_EQ(Locals(read->AsIKZPropertyHolder()), text ? asText : written);
        EXPECT_EQ(Answer(read, 9), 90u);
    }
}

// The text form can lose digits: 0.1f is written as 0.1, but 0.0000001f becomes 0. A value that
// cannot be written fails the whole record instead of being skipped.
TEST_F(RecordFormsTest, TheTextWriterShortensFloatsAndRefusesValuesWithoutATextForm)
{
    auto exemplar = MakeExemplar();
    exemplar->AddProperty(1, &static_cast<const cIHBVariant&>(cJXVariant(0.1f)), false);
    exemplar->AddProperty(2, &static_cast<const cIHBVariant&>(cJXVariant(0.0000001f)), false);
    // An empty array is written with count 0 and nothing between the braces. That count marks a
    // single value to the reader, so the array cannot come back as one.
    exemplar->AddProperty(3, &static_cast<const cIHBVariant&>(cJXVariant(nullptr, 0, tagJXVariant::kUint32)),
                          false);
    bool result = false;
    const std::string text =
        Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), true, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(text, "EQZT1###\r\n" + kNoParent +
                        "\r\nPropCount=0x00000003\r\n"
                        "0x00000001:{\"unknown\"}=Float32:0:{0.1}\r\n"
                        "0x00000002:{\"unknown\"}=Float32:0:{0}\r\n"
                        "0x00000003:{\"unknown\"}=Uint32:0:{}\r\n");

    // These need few decimal digits, so shortening must not change them when they are parsed
    // again.
    for (const float value : {1.5f, 2.0f, -0.25f, 100.0f})
        EXPECT_EQ(std::stof(RemoveUnnecessaryFloatingPointDigits(value)), value);
    EXPECT_EQ(RemoveUnnecessaryFloatingPointDigits(100.0f), "100");

    // Neither string would survive reading: a closing brace ends the value early, and a line break
    // splits the property line.
    for (const char* unwritable : {"a}b", "two\nlines"})
    {
        cJXString text(unwritable);
        exemplar->AsIKZPropertyHolder()->AddProperty(4, text, false);
        // No bytes come out at all, although properties 1 to 3 could be written.
        EXPECT_EQ(Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), true, &result), "");
        EXPECT_FALSE(result) << unwritable;
    }
    // The literal 1.0 is a double, and the reader has no Float64 type name for it either.
    exemplar->AddProperty(4, &static_cast<const cIHBVariant&>(cJXVariant(1.0)), false);
    EXPECT_EQ(Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), true, &result), "");
    EXPECT_FALSE(result);
}

// A cKZResProperty holds a key instead of a value. The binary form stores the key and the reader
// loads what it names, so one missing resource fails the whole exemplar. The text form refuses
// such a property.
TEST_F(RecordFormsTest, ResourceReferencesAreKeysInTheBinaryFormAndMustLoad)
{
    cJXAutoRefCount<cKZResExemplarCohort> cohort(new cKZResExemplarCohort);
    cohort->SetKey(kCohortKey);
    mForms.Put(kCohortKey, Written(*mForms.mCohorts, static_cast<cIKZResExemplarCohort*>(cohort), false));

    auto exemplar = MakeExemplar();
    cJXAutoRefCount<cKZResProperty> reference(new cKZResProperty(5, kCohortKey));
    cJXAutoRefCount<cIKZProperty> asProperty;
    reference->QueryInterface(cIKZProperty::kIID, asProperty.AsPPVoidParam());
    exemplar->AddProperty(asProperty, false);

    mForms.Put(kExemplarKey, Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), false));
    ReadExemplar read = mForms.Load<cIKZResExemplar>(kExemplarKey);
    ASSERT_TRUE(read);
    cJXAutoRefCount<cIKZResExemplarCohort> loaded;
    // Asking with an interface id gives the resource behind the key, not the property's value.
    EXPECT_TRUE(
        read->AsIKZPropertyHolder()->GetProperty(5, cIKZResExemplarCohort::kIID, loaded.AsPPVoidParam()));

    // Changes the property the exemplar already holds, so the next write carries the new key. This
    // test puts no record under kGrandKey, so the reference cannot be resolved.
    reference->SetPropertyKey(kGrandKey);
    mForms.Put(kExemplarKey, Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), false));
    EXPECT_FALSE(mForms.Load<cIKZResExemplar>(kExemplarKey));
    bool result = true;
    Written(*mForms.mExemplars, static_cast<cIKZResExemplar*>(exemplar), true, &result);
    EXPECT_FALSE(result);
}

TEST_F(RecordFormsTest, BinaryCountsMustFitTheRecord)
{
    // Binary records start with an 8-byte signature, a 12-byte parent key and a 4-byte count,
    // which puts the first entry at offset 24.
    std::string record = "EQZB1###" + std::string(12, '\0');
    // The literals contain zero bytes, so their lengths are passed: without the 13, the string
    // would end after its first byte. That 13-byte entry satisfies a count of 1, while a count of
    // 2 over the same bytes must fail, as must 0x10000000 over 64 bytes.
    const struct
    {
        uint32 count;
        std::string entries;
        bool read;
    } cases[] = {
        {0, "", true},
        {1, std::string("\x07\0\0\0\0\x03\0\0\0\x05\0\0\0", 13), true},
        {2, std::string("\x07\0\0\0\0\x03\0\0\0\x05\0\0\0", 13), false},
        {0x10000000, std::string(64, '\0'), false},
        {1, std::string("\x07\0\0\0\x02\0\0\0\0", 9), false},
    };
    for (const auto& c : cases)
    {
        std::string bytes = record + std::string(reinterpret_cast<const char*>(&c.count), 4) + c.entries;
        mForms.Put(kExemplarKey, bytes);
        ReadExemplar exemplar = mForms.Load<cIKZResExemplar>(kExemplarKey);
        EXPECT_EQ(exemplar != nullptr, c.read) << c.count;
        if (exemplar && c.count == 1)
        {
            EXPECT_EQ(Answer(exemplar, 7), 5u);
        }
    }
}

// Loading a cohort loads its parent in turn, so a loop has to end in failure and not in endless
// recursion. Both a loop of two cohorts and a cohort that names itself are tried.
TEST_F(RecordFormsTest, AParentChainThatLoopsFailsToLoad)
{
    auto cohortNaming = [](const Key& parent)
    {
        char line[96];
        // Three numbers of eight hex digits make 66 characters plus the terminator, which fits in
        // 96.
        std::snprintf(line, sizeof line, "ParentCohort=Key:{0x%x,0x%x,0x%x}\r\nPropCount=0\r\n", parent.group,
                      parent.instance, parent.type);
        return "CQZT1###\r\n" + std::string(line);
    };
    mForms.Put(kCohortKey, cohortNaming(kGrandKey));
    mForms.Put(kGrandKey, cohortNaming(kCohortKey));
    EXPECT_FALSE(mForms.Load<cIKZResExemplarCohort>(kCohortKey));
    mForms.Put(kGrandKey, cohortNaming(kGrandKey));
    EXPECT_FALSE(mForms.Load<cIKZResExemplarCohort>(kGrandKey));
    // The record under kCohortKey still names kGrandKey, so this load walks the same chain, now
    // with an end. It also shows that the failed loads left nothing behind that blocks a later
    // one.
    mForms.Put(kGrandKey, cohortNaming({}));
    EXPECT_TRUE(mForms.Load<cIKZResExemplarCohort>(kCohortKey));
}

TEST_F(RecordFormsTest, FactoriesMakeOnlyTheirOwnType)
{
    // Starts as a non-null pointer, so the null check shows that the failed call cleared it.
    void* out = &out;
    EXPECT_FALSE(mForms.mExemplars->CreateInstance(cIKZResExemplarCohort::kType, cIHBUnknown::kIID, &out));
    EXPECT_EQ(out, nullptr);
    // The right type is still refused when the interface asked for is cIHBUnknown. The cohort call
    // below asks for the type's own interface and succeeds.
    EXPECT_FALSE(mForms.mExemplars->CreateInstance(cIKZResExemplar::kType, cIHBUnknown::kIID, &out));
    ASSERT_TRUE(
        mForms.mCohorts->CreateInstance(cIKZResExemplarCohort::kType, cIKZResExemplarCohort::kIID, &out));
    auto* cohort = static_cast<cIKZResExemplarCohort*>(out);
    bool result = true;
    // The exemplar factory must also refuse to write a cohort, not just to create one.
    Written(*mForms.mExemplars, cohort, true, &result);
    EXPECT_FALSE(result);
    // CreateInstance handed over a counted reference in a raw pointer, so it is released by hand.
    cohort->Release();
}

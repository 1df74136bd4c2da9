/*
 * Checks how a property set is saved and loaded in a compact binary form, in an XML form, and in a
 * second XML dialect that is only read here. Round trips go through Written, which fills a fresh
 * record, and ReadBack, which rewinds it and loads it into another set. Malformed binary input is
 * built by hand on top of BinaryHeader, and malformed XML is given as plain text. Tests that
 * expect XML to parse use the fixture, because the framework and the joined director must be up
 * before a parser can be made.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Sound/AnyBoolean.h"
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/AnySint32.h"
#include "HBFrame/Sound/AnyString.h"
#include "HBFrame/Sound/AnyUint32.h"
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"
#include "HBFrame/Sound/CueMan/cHBExpatParser.h"
#include "HBFrame/Sound/CueMan/cHBPropertySetSerializerT.h"
#include "HBFrame/Sound/CueMan/cPropertySetUint32XmlReader.h"
#include "HBFrame/Sound/CueMan/tests/CueRecords.h"
#include "HBFrame/Sound/cHBPropertySetT.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"

#include <gtest/gtest.h>

namespace
{

// Writes the set in the form asked; the bytes, or nothing when it failed.
cJXAutoRefCount<cMemoryRecord> Written(cIHBPropertySetT& set, bool binary, bool* written = nullptr)
{
    // The record starts with no bytes, so its content afterwards is exactly what Write produced.
    // It is returned after a failed write too, which lets a test inspect the bytes that got out
    // before the stop.
    cJXAutoRefCount<cMemoryRecord> record = RecordOf(std::vector<uint8>());
    const bool ok = cHBPropertySetSerializerT::Write(*record, set, binary);
    if (written)
        *written = ok;
    return record;
}

// Rewinds first, since a record that was just written stands behind its data. Read gets no flag
// for the form, so the serializer has to tell binary from XML by the bytes. The target set is not
// cleared here; entries it already holds stay.
bool ReadBack(cMemoryRecord& record, cIHBPropertySetT& set)
{
    record.SeekAbsolute(0);
    return cHBPropertySetSerializerT::Read(record, set);
}

// Parses the document in the second dialect into the set.
bool ReadSecondDialect(const std::string& document, cIHBPropertySetT& set)
{
    cJXAutoRefCount<cPropertySetUint32XmlReader> reader(new cPropertySetUint32XmlReader);
    cJXAutoRefCount<cHBExpatParser> parser(new cHBExpatParser);
    // The reader is handed the bare address of the set, so the set must outlive the parse.
    reader->SetTarget(&set);
    if (!parser->SetContentHandler(reader))
        return false;
    // The document goes in as one piece. The result is kept in a local so that the handler is also
    // detached after a refused document.
    const bool parsed = parser->Parse(document.data(), uint32(document.size()), true);
    parser->SetContentHandler(nullptr);
    return parsed;
}

// Builds the ten bytes in front of the entries: magic word (4), version (2) and entry count (4).
// The count is written as given and not checked against what follows, so a test can announce three
// entries and append fewer. Callers chain the entries onto the returned object.
SndRecordBytes BinaryHeader(uint16 version, uint32 count)
{
    SndRecordBytes bytes;
    bytes.Word(cHBPropertySetSerializerT::kBinaryMagic).Half(version).Word(count);
    return bytes;
}
} // namespace

// The XML reader makes its parser through the class registry.
class PropertySetForms : public testing::Test
{
protected:
    // Members are constructed before this body runs, so both the framework and the director exist
    // when RealInit is called.
    PropertySetForms() { mFramework->GetCOMObject()->RealInit(); }

    // Has to stay above the director: members are built in declaration order and destroyed in
    // reverse, so the framework comes first and goes last.
    TestFramework mFramework;
    cJoinedDirector mDirector{GetCueManCOMDirector()};
};

TEST(PropertySetBinaryForm, RoundTripsTheFourKindsItCarries)
{
    auto set = NewSet();
    set->SetValue(1, AnyUint32(0x80000000));
    set->SetValue(2, AnyFloat32(-2.5f));
    set->SetValue(3, AnyBoolean(true));
    set->SetValue(4, AnyString("text"));
    bool written = false;
    auto record = Written(*set, true, &written);
    ASSERT_TRUE(written);
    // Ten header bytes, then 8 for the kind and key of each of the four entries, then the values:
    // 4 for the integer, 4 for the float, 1 for the boolean, and 8 for the string, a 4-byte length
    // plus the 4 characters of "text". That makes 59.
    EXPECT_EQ(record->mBytes.size(), 10u + 4 * 8 + 4 + 4 + 1 + 8);

    auto back = NewSet();
    ASSERT_TRUE(ReadBack(*record, *back));
    EXPECT_EQ(back->NumValues(), 4u);
    EXPECT_EQ(Uint32Of(*back, 1), 0x80000000u);
    AnyFloat32 number;
    AnyBoolean flag;
    AnyString text;
    ASSERT_TRUE(back->Value(2, &number) && back->Value(3, &flag) && back->Value(4, &text));
    // Plain equality is enough, as -2.5 has an exact binary representation.
    EXPECT_EQ(number.Get(), -2.5f);
    EXPECT_TRUE(flag.Get());
    EXPECT_STREQ(text.Text(), "text");
}

TEST(PropertySetBinaryForm, AnEmptySetWritesNothingInEitherForm)
{
    auto set = NewSet();
    for (bool binary : {true, false})
    {
        // Starts as true, so the false checked below can only come from Write.
        bool written = true;
        auto record = Written(*set, binary, &written);
        EXPECT_FALSE(written);
        EXPECT_TRUE(record->mBytes.empty());
    }
}

TEST(PropertySetBinaryForm, ASignedValueStopsTheWriteAfterItsKindAndKey)
{
    auto set = NewSet();
    set->SetValue(9, AnySint32(-1));
    bool written = true;
    auto record = Written(*set, true, &written);
    EXPECT_FALSE(written);
    // The header still announces one entry, but the record ends after 18 bytes: 10 of header and 8
    // of kind and key. A failed write therefore leaves a partial record behind, and callers must
    // look at the result before using the bytes.
    EXPECT_EQ(record->mBytes, BinaryHeader(1, 1).Word(AnySint32::kTypeID).Word(9).Get());
    Written(*set, false, &written);
    EXPECT_TRUE(written) << "the XML form carries it";
}

TEST(PropertySetBinaryForm, ReadsVersionsZeroAndOneOnly)
{
    struct Case
    {
        uint16 version;
        bool reads;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}})
    {
        // One complete entry, key 5 with the value 6, so the version is the only thing that
        // differs between the cases. For version 2 the key must also be absent, which shows that
        // the refusal comes before anything is stored.
        auto record = RecordOf(BinaryHeader(c.version, 1).Word(AnyUint32::kTypeID).Word(5).Word(6).Get());
        auto set = NewSet();
        EXPECT_EQ(ReadBack(*record, *set), c.reads) << c.version;
        EXPECT_EQ(set->HasValue(5), c.reads);
    }
}

TEST(PropertySetBinaryForm, AnUnknownKindTakesOnlyItsEightHeaderBytes)
{
    // The first entry has a kind the reader does not know and no value bytes. The reader steps
    // over its kind and key and takes the next word as a new kind. If it also skipped a value, it
    // would start in the middle of the second entry and 77 would not arrive under key 2.
    auto record =
        RecordOf(BinaryHeader(1, 2).Word(0x12345678).Word(1).Word(AnyUint32::kTypeID).Word(2).Word(77).Get());
    auto set = NewSet();
    ASSERT_TRUE(ReadBack(*record, *set));
    EXPECT_FALSE(set->HasValue(1));
    EXPECT_EQ(Uint32Of(*set, 2), 77u);
}

TEST(PropertySetBinaryForm, RefusesTheOlderMagicAndTruncatedEntriesKeepingWhatWasRead)
{
    auto old =
        RecordOf(SndRecordBytes().Word(cHBPropertySetSerializerT::kOldBinaryMagic).Half(1).Word(0).Get());
    auto set = NewSet();
    EXPECT_FALSE(ReadBack(*old, *set));

    // Announces three entries but holds one whole integer and a string that claims 100 characters
    // with none following. The read fails at the string, yet key 1 keeps its 10: a failed read
    // does not roll the set back.
    auto cut = RecordOf(BinaryHeader(1, 3)
                            .Word(AnyUint32::kTypeID)
                            .Word(1)
                            .Word(10)
                            .Word(AnyString::kTypeID)
                            .Word(2)
                            .Word(100)
                            .Get());
    EXPECT_FALSE(ReadBack(*cut, *set)) << "a string longer than the record";
    EXPECT_EQ(Uint32Of(*set, 1), 10u);
}

TEST(PropertySetXmlForm, WritesOneLinePerEntryInKeyOrder)
{
    auto set = NewSet();
    set->SetValue(0x10, AnyUint32(5));
    set->SetValue(0x11, AnySint32(-3));
    set->SetValue(0x12, AnyFloat32(1.5f));
    set->SetValue(0x13, AnyBoolean(false));
    set->SetValue(0x14, AnyString("a<b & \"c\">"));
    // Stored last with the lowest key, so it must move to the front of the output. Its value has
    // the top bit set and is written as a signed number, -2147483648.
    set->SetValue(0x01, AnyUint32(0x80000000));
    bool written = false;
    auto record = Written(*set, false, &written);
    ASSERT_TRUE(written);
    EXPECT_EQ(
        TextOf(*record),
        "<?xml version=\"1.0\"?>\n"
        "<cHBPropertySetUint32>\n"
        "   <AnyUint32 key=\"0x00000001\" type=\"0xeb61e4f7\">-2147483648</AnyUint32>\n"
        "   <AnyUint32 key=\"0x00000010\" type=\"0xeb61e4f7\">5</AnyUint32>\n"
        "   <AnySint32 key=\"0x00000011\" type=\"0x0c264712\">-3</AnySint32>\n"
        "   <AnyFloat32 key=\"0x00000012\" type=\"0xabc78708\">1.500000</AnyFloat32>\n"
        "   <AnyBoolean key=\"0x00000013\" type=\"0xcba908e1\">false</AnyBoolean>\n"
        "   <AnyString key=\"0x00000014\" type=\"0x0b8bea18\">a&lt;b &amp; &quot;c&quot;&gt;</AnyString>\n"
        "</cHBPropertySetUint32>\n");
}

// A plain test without the fixture, so no director is registered that could supply the parser.
// Writing XML works all the same; only the read depends on it.
TEST(PropertySetXmlForm, WithoutTheParserComponentReadsFail)
{
    auto set = NewSet();
    set->SetValue(1, AnyUint32(1));
    auto record = Written(*set, false);
    auto back = NewSet();
    EXPECT_FALSE(ReadBack(*record, *back));
}

TEST_F(PropertySetForms, XmlReadsBackEveryKindAndWholeTexts)
{
    auto set = NewSet();
    set->SetValue(0x01, AnyUint32(0x80000000));
    set->SetValue(0x11, AnySint32(-3));
    set->SetValue(0x12, AnyFloat32(1.5f));
    set->SetValue(0x13, AnyBoolean(true));
    set->SetValue(0x14, AnyString("a<b & \"c\">\nnext line"));
    auto record = Written(*set, false);
    auto back = NewSet();
    ASSERT_TRUE(ReadBack(*record, *back));
    EXPECT_EQ(back->NumValues(), 5u);
    // The text holds -2147483648 for this entry, so the reader must accept a negative number for
    // an unsigned kind and keep its 32 bits.
    EXPECT_EQ(Uint32Of(*back, 0x01), 0x80000000u);
    AnySint32 negative;
    AnyFloat32 number;
    AnyBoolean flag;
    AnyString text;
    ASSERT_TRUE(back->Value(0x11, &negative) && back->Value(0x12, &number) && back->Value(0x13, &flag) &&
                back->Value(0x14, &text));
    EXPECT_EQ(negative.Get(), -3);
    EXPECT_EQ(number.Get(), 1.5f);
    EXPECT_TRUE(flag.Get());
    EXPECT_STREQ(text.Text(), "a<b & \"c\">\nnext line") << "pieces split at entities and line ends join up";
}

TEST_F(PropertySetForms, XmlRefusesOtherRootsUnknownKindsAndEntities)
{
    // In order: a wrong root element, a type number that matches no kind, a document type with an
    // entity declaration, a CDATA section inside a value, and a document that breaks off within a
    // tag.
    const char* documents[] = {
        "<other><AnyUint32 key=\"0x1\" type=\"0xeb61e4f7\">1</AnyUint32></other>",
        "<cHBPropertySetUint32><AnyUint32 key=\"0x1\" "
        "type=\"0x12345678\">1</AnyUint32></cHBPropertySetUint32>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><cHBPropertySetUint32></cHBPropertySetUint32>",
        "<cHBPropertySetUint32><AnyString key=\"0x1\" type=\"0x0b8bea18\"><![CDATA[x]]></AnyString>"
        "</cHBPropertySetUint32>",
        "<cHBPropertySetUint32><AnyUint32 key=\"0x1\"",
    };
    for (const char* document : documents)
    {
        // A fresh set for each document, so nothing carries over from the one before.
        auto set = NewSet();
        EXPECT_FALSE(ReadBack(*RecordOf(document), *set)) << document;
    }
}

TEST_F(PropertySetForms, TheSecondDialectKeysByTheNamesHash)
{
    auto set = NewSet();
    // A value may stand in the Value attribute, as for Volume, or in the element's text, as for
    // Pitch and Title. The string-keyed element is passed over without failing the parse, which is
    // why three values are expected from four elements.
    const std::string document = "<Set>"
                                 "<PropertyUint32Uint32 Name=\"Volume\" Value=\"0x20\"/>"
                                 "<PropertyUint32Float32 Name=\"Pitch\">2.5</PropertyUint32Float32>"
                                 "<PropertyUint32String Name=\"Title\">a &amp; b</PropertyUint32String>"
                                 "<PropertyStringString Name=\"Skipped\" Value=\"x\"/>"
                                 "</Set>";
    ASSERT_TRUE(ReadSecondDialect(document, *set));
    EXPECT_EQ(set->NumValues(), 3u);
    // The key is the 24-bit CRC of the name with the top byte set to 0xFF. The value text 0x20 is
    // read as hexadecimal and gives 32.
    EXPECT_EQ(Uint32Of(*set, 0xFF000000 | nJXHash::CRC24("Volume")), 0x20u);
    AnyFloat32 pitch;
    AnyString title;
    ASSERT_TRUE(set->Value(0xFF000000 | nJXHash::CRC24("Pitch"), &pitch));
    EXPECT_EQ(pitch.Get(), 2.5f);
    ASSERT_TRUE(set->Value(0xFF000000 | nJXHash::CRC24("Title"), &title));
    EXPECT_STREQ(title.Text(), "a & b");
    // The hash is case sensitive, so two spellings of a name are two different keys.
    EXPECT_NE(cPropertySetUint32XmlReader::KeyOfName("volume"),
              cPropertySetUint32XmlReader::KeyOfName("Volume"));
}

TEST_F(PropertySetForms, TheSecondDialectRefusesANumberElementWithoutANumber)
{
    auto set = NewSet();
    // The text "loud" is no number, so the whole parse is refused rather than storing a 0 under
    // the key.
    EXPECT_FALSE(ReadSecondDialect("<PropertyUint32Uint32 Name=\"Volume\" Value=\"loud\"/>", *set));
    EXPECT_EQ(set->NumValues(), 0u);
}

/*
 * Checks how lines of accelerator text become key bindings and how a resource passes them to a
 * table. Read wraps a text in a memory record, lets a resource parse it and registers the result
 * into a table that notes each call; KeyOf narrows this to the key of a single line. The later
 * tests add repeated reading, logging, the factory and loading through the resource manager. A
 * line that cannot be used is skipped, and reading still succeeds.
 */
#include "HBFrame/HBWin/Input/cHBWinKeyAcceleratorResFactory.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAcceleratorRes.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Tools/HBLog/cOutputBackEnd.h"
#include "HBFrame/Tools/HBLog/cService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Binding = std::pair<uint32, cHBMessage>;
using Bindings = std::vector<Binding>;
constexpr cHBPersistResourceKey kKey(cJXWinKeyAcceleratorRes::kType, cJXWinKeyAcceleratorRes::kGameGroup, 1);

// A table that keeps what it is given, in order.
class cRecordingTable : public cJXWinKeyAccelerator
{
public:
    // Notes the call before passing it on, so a binding the table turns down would still show up
    // in the list.
    bool RegisterAccelerator(uint32 key, const cHBMessage& message) override
    {
        mRegistered.emplace_back(key, message);
        return cJXWinKeyAccelerator::RegisterAccelerator(key, message);
    }
    using cJXWinKeyAccelerator::RegisterAccelerator;

    Bindings mRegistered;
};

cJXAutoRefCount<cMemoryRecord> Record(const std::string& text)
{
    // The record holds the bare characters without a closing zero, so the parser has to stop at
    // the record's size.
    return cJXAutoRefCount<cMemoryRecord>(new cMemoryRecord(kKey, nullptr, {text.begin(), text.end()}));
}

cJXAutoRefCount<cJXWinKeyAcceleratorRes> Resource()
{
    return cJXAutoRefCount<cJXWinKeyAcceleratorRes>(new cJXWinKeyAcceleratorRes);
}

// What the resource registers into a table, lowest key first.
Bindings Registered(cIHBWinKeyAcceleratorRes& resource)
{
    cJXAutoRefCount<cRecordingTable> table(new cRecordingTable);
    EXPECT_TRUE(resource.RegisterResources(table));
    // Returns the calls in the order the resource made them, so comparing lists also checks that
    // order.
    return table->mRegistered;
}

Bindings Read(const std::string& text)
{
    auto resource = Resource();
    // Expected to succeed for each text, including empty ones and those whose lines are all
    // skipped.
    EXPECT_TRUE(resource->SerialRead(*Record(text)));
    return Registered(*resource);
}

// The accelerator key a key part binds, or nothing when its line is skipped.
std::optional<uint32> KeyOf(const std::string& keyPart)
{
    // Supplies a fixed command so that the result depends on the key part alone. No binding means
    // that the line was skipped.
    const Bindings bound = Read(keyPart + " = 0x77");
    if (bound.empty())
        return std::nullopt;
    EXPECT_EQ(bound.size(), 1u);
    // One number was given, so the rest of the message must keep its defaults.
    EXPECT_EQ(bound[0].second, (cHBMessage{0x77}));
    return bound[0].first;
}

TEST(KeyAcceleratorText, KeyPartsNameKeysAndModifiers)
{
    // The low 16 bits hold the key code; above them 0x00010000 is shift, 0x00020000 control,
    // 0x00040000 alt and 0x10000000 key-up. For "shift alt f5 up" that is 0x10000000 + 0x00050000
    // + 0x74, with f5 being 0x70 + 4. The word up is the arrow key 0x26 when it stands alone and
    // means release after another key.
    const std::pair<const char*, std::optional<uint32>> cases[] = {
        {"control s", 0x00020053},
        {"s CONTROL", 0x00020053},
        {"shift alt f5 up", 0x10050074},
        {"shift tab", 0x00010009},
        {"up", 0x26},
        {"up up", 0x10000026},
        {"down", 0x28},
        {"a up", 0x10000041},
        {"A down", 0x41},
        {"a b", 0x42},
        {"pagedown", 0x22},
        {"backspace", 0x08},
        {"escape", 0x1B},
        {"control", 0x11},
        {"shift", 0x10},
        {"alt", 0x12},
        {"control shift", 0x00010011},
        {"numpad+", 0x6B},
        {"numpad7", 0x67},
        {"numpad.", 0x6E},
        {"numpad", std::nullopt},
        {"shift 0x41", 0x00010041},
        {"65", 0x41},
        {"7", 0x37},
        {"f1", 0x70},
        {"f10", 0x79},
        {"f24", 0x87},
        {"f", 0x46},
        {"fx", std::nullopt},
        {"control =", 0x000200BB},
        {"control ;", 0x000200BA},
        {"semicolon", 0xBA},
        {"`", 0xC0},
        {"?", 0xBF},
        {"\\", 0xDC},
        {"'", 0xDE},
        {"ctrl s", 0x53},
        {"control\ts", std::nullopt},
        {"quux", std::nullopt},
        // Codes that would spill into the modifier and key-up bits.
        {"0x10041", std::nullopt},
        {"70000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"f25", std::nullopt},
        {"numpad99999", std::nullopt},
        {"0x12345 a", std::nullopt},
    };
    // Of two plain keys the last one counts, so "a b" binds 0x42. A single digit is the digit key,
    // 0x37 for "7", while "65" is read as the code 0x41. An unknown word such as ctrl is passed
    // over if a key follows, but an out-of-range number drops the line even when a valid key comes
    // after it.
    for (const auto& [keyPart, key] : cases)
        EXPECT_EQ(KeyOf(keyPart), key) << keyPart;
}

TEST(KeyAcceleratorText, LinesBindTheirFirstFourNumbers)
{
    // Command numbers need a lower-case 0x: "s = 5" binds nothing and 0X2 is passed over, leaving
    // {1, 3}. At most eight digits are read, so 0x123456789 becomes 0x12345678. A quote ends the
    // numbers, and a tab does not separate them, so "0x1\t0x2" yields 1 alone.
    const std::pair<std::string, Bindings> cases[] = {
        {"s = 5", {}},
        {"0x41 = 5", {{0x41, {0}}}},
        {"s = 0x1 0x2 0x3 0x4 0x5", {{0x53, {1, 2, 3, 4}}}},
        {"s = 0x1 0X2 0x3", {{0x53, {1, 3}}}},
        {"s = 0xFFFFFFFF 0x123456789", {{0x53, {0xFFFFFFFF, 0x12345678}}}},
        {"s = 0x10 \"see 0x20\"", {{0x53, {0x10}}}},
        {"s = 0x10 \"x\" 0x20", {{0x53, {0x10}}}},
        {"s = 0x1\t0x2", {{0x53, {1}}}},
        {"s = 0x", {{0x53, {0}}}},
        {"a = 0x1 = 0x2", {{0x41, {1, 2}}}},
        {"; s = 0x1", {}},
        {"  // s = 0x1", {}},
        {"s 0x1", {}},
        {"x", {}},
        {"s = 0x1\ns = 0x2\nS = 0x3", {{0x53, {1}}}},
        {"b = 0x2\r\n\r\na = 0x1\rc = 0x3", {{0x41, {1}}, {0x42, {2}}, {0x43, {3}}}},
        {"", {}},
    };
    // Repeated keys keep their first line, with s and S being the same key. Lines may end in a
    // carriage return, a line feed or both, and the bindings come out by ascending key, not in
    // line order.
    for (const auto& [text, bindings] : cases)
        EXPECT_EQ(Read(text), bindings) << text;
}

TEST(KeyAcceleratorText, ReadingAgainMergesWithEarlierKeysWinning)
{
    auto resource = Resource();
    EXPECT_TRUE(resource->SerialRead(*Record("a = 0x1")));
    // The second text adds b, but its a is ignored because the first reading already bound 0x41 to
    // 1.
    EXPECT_TRUE(resource->SerialRead(*Record("a = 0x2\nb = 0x3")));
    EXPECT_EQ(Registered(*resource), (Bindings{{0x41, {1}}, {0x42, {3}}}));

    cJXAutoRefCount<cJXWinKeyAccelerator> table(new cJXWinKeyAccelerator);
    // Binds 0x41 to 9 before the resource offers 1 for the same key, so the command found below
    // tells which one won.
    table->RegisterAccelerator(0x41, 9);
    resource->RegisterResources(table);
    uint32 command = 0;
    EXPECT_TRUE(table->TestForAccelerator(0x41, 0, true, command));
    EXPECT_EQ(command, 9u) << "a key the table binds keeps its binding";
    EXPECT_FALSE(resource->RegisterResources(nullptr));
}

TEST(KeyAcceleratorText, AnOutOfRangeKeyIsLogged)
{
    class cCapture : public nHBLog::cOutputBackEnd
    {
    public:
        void Output(const char* group, int, const char* text) override
        {
            // Lines from other log groups are dropped, so the count below covers the resource's
            // own messages.
            if (std::string(group) == cJXWinKeyAcceleratorRes::kLogGroup)
                mLines.emplace_back(text);
        }
        std::vector<std::string> mLines;
    };
    TestFramework framework;
    cJXAutoRefCount<nHBLog::cService> log(new nHBLog::cService);
    ASSERT_TRUE(framework.Start(log));
    cJXAutoRefCount<cCapture> capture(new cCapture);
    // The other outputs are removed first, which leaves the capture as the sole receiver.
    log->RemoveAllOutputBackEnds();
    log->AddOutputBackEnd("capture", capture);

    // f30 lies beyond f24, so its line is skipped and logged together with its text; f3 is bound
    // without a message.
    EXPECT_TRUE(Read("f30 = 0x1\nf3 = 0x2").size() == 1);
    ASSERT_EQ(capture->mLines.size(), 1u);
    EXPECT_NE(capture->mLines[0].find("f30 = 0x1"), std::string::npos) << capture->mLines[0];
}

TEST(KeyAcceleratorResource, TheFactoryMakesReadOnlyResourcesOfItsTypeOnly)
{
    cJXAutoRefCount<cHBWinKeyAcceleratorResFactory> factory(new cHBWinKeyAcceleratorResFactory);
    // Starts as a non-null value, so the null found afterwards proves that a refused creation
    // clears the result.
    void* out = &out;
    EXPECT_FALSE(factory->CreateInstance(0x12345678, cIHBWinKeyAcceleratorRes::kIID, &out));
    EXPECT_EQ(out, nullptr);

    cJXAutoRefCount<cIHBWinKeyAcceleratorRes> resource;
    ASSERT_TRUE(factory->CreateInstance(cJXWinKeyAcceleratorRes::kType, cIHBWinKeyAcceleratorRes::kIID,
                                        resource.AsPPVoidParam()));
    cJXAutoRefCount<cIHBPersistResource> persist;
    ASSERT_TRUE(resource->QueryInterface(cIHBPersistResource::kIID, persist.AsPPVoidParam()));
    // Reading goes through the factory and fills the same object that resource refers to, which is
    // why the binding can be checked there.
    EXPECT_TRUE(factory->Read(*persist, *Record("a = 0x1")));
    EXPECT_EQ(Registered(*resource), (Bindings{{0x41, {1}}}));
    EXPECT_FALSE(factory->Write(*persist, *Record("")));

    cJXString tag;
    // The holder is first converted to its interface pointer, and that pointer is then cast down
    // to the class.
    EXPECT_TRUE(static_cast<cJXWinKeyAcceleratorRes*>(static_cast<cIHBWinKeyAcceleratorRes*>(resource))
                    ->DebugClassTag(tag));
    EXPECT_STREQ(tag.ToChar(), "cJXWinKeyAcceleratorRes");
}

TEST(KeyAcceleratorResource, ComesFromTheResourceManagerIntoATable)
{
    cJXAutoRefCount<cHBPersistResourceManager> manager(new cHBPersistResourceManager);
    cJXAutoRefCount<cHBWinKeyAcceleratorResFactory> factory(new cHBWinKeyAcceleratorResFactory);
    ASSERT_TRUE(manager->RegisterObjectFactory(cHBWinKeyAcceleratorResFactory::kCLSID,
                                               cJXWinKeyAcceleratorRes::kType, factory));
    cJXAutoRefCount<cMemorySegment> segment(new cMemorySegment(1));
    // Combines a comment line, line ends of two characters and a quoted name after the numbers, so
    // the whole path is run on more than a bare binding.
    const std::string text = "; the game's keys\r\ncontrol s = 0x4A2B0001 0x0 \"save\"\r\n";
    segment->Put(kKey, {text.begin(), text.end()});
    manager->RegisterDBSegment(*segment);

    cJXAutoRefCount<cIHBWinKeyAcceleratorRes> resource;
    ASSERT_TRUE(
        manager->GetResource(kKey, cIHBWinKeyAcceleratorRes::kIID, resource.AsPPVoidParam(), 0, nullptr));
    cJXAutoRefCount<cJXWinKeyAccelerator> table(new cJXWinKeyAccelerator);
    EXPECT_TRUE(resource->RegisterResources(table));
    uint32 command = 0;
    // The message state also has the left button flag set; it takes no part in the match, so
    // control with key 0x53 is still found.
    EXPECT_TRUE(
        table->TestForAccelerator(0x53, cHBMessage::kControl | cHBMessage::kLeftButton, true, command));
    EXPECT_EQ(command, 0x4A2B0001u);
    // Drops the test's reference before the manager shuts down, so the resource is not held from
    // outside at that point.
    resource = nullptr;
    manager->Shutdown();
}
} // namespace

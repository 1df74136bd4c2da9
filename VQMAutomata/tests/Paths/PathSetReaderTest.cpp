/*
 * Checks how the text form of a path set is read: line rules, version layouts, limits, coordinate
 * order, driving side and the reversed twins of pedestrian paths. Most tests alter a stock text or
 * assemble one with PathsText, pass it to the fixture's Read and inspect the resulting set, which
 * comes back empty-handed when the text is refused. The last tests call the factory and the path
 * set's own interface lookup directly. Line positions matter, because WithLine replaces by index
 * and the meaning of an index depends on the version.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMAutomata/tests/Paths/PathSetTexts.h"

#include <cmath>
#include <sstream>

namespace
{
using namespace VQMPathKey;

// With this language current, the reader takes the left as the driving side.
constexpr uint32 kLeftHandLanguage = 2;

// Splits at line feeds and drops them; a last line without one is still kept.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts the ending after every line, the last included, so Joined(Lines(text)) always finishes with
// a line ending.
std::string Joined(const std::vector<std::string>& lines, const char* end = "\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// The text with one line replaced.
std::string WithLine(const std::string& text, size_t index, const std::string& line)
{
    std::vector<std::string> lines = Lines(text);
    lines[index] = line;
    return Joined(lines);
}

// A version-1.2 text of the paths given as lines after the header.
std::string PathsText(uint32 pathCount, uint32 stopCount, const std::string& body)
{
    return "VQMPATHS\n1.2\n" + std::to_string(pathCount) + "\n" + std::to_string(stopCount) + "\n0\n" + body;
}

// Line by line: type, lane, entry edge, exit edge, flag, point count, then the points. Here type
// 1, lane 0, from edge 0 to edge 2, with two points.
const std::string kCarPath0To2 = "1\n0\n0\n2\n0\n2\n-8,0,0\n8,0,0\n";
const std::string kPedestrianPath0To2 = "2\n0\n0\n2\n0\n2\n-8,2,0\n8,2,0\n";
// Runs opposite to the path above on the other side of the road, so its key is the one a reversed
// twin of that path would want.
const std::string kPedestrianPath2To0 = "2\n0\n2\n0\n0\n2\n8,-2,0\n-8,-2,0\n";

class PathSetReader : public PathSetFixture
{
};
} // namespace

TEST_F(PathSetReader, TheMagicLineMustMatchExactly)
{
    EXPECT_TRUE(Read(PathSetTexts::kVersion12));
    EXPECT_FALSE(Read(WithLine(PathSetTexts::kVersion12, 0, "vqmpaths")));
    // A trailing space is enough to refuse the text: the line is neither trimmed nor compared
    // without regard to case.
    EXPECT_FALSE(Read(WithLine(PathSetTexts::kVersion12, 0, "VQMPATHS ")));
    EXPECT_FALSE(Read(PathSetTexts::kVersion12, false, 0x6534284A)) << "a resource of another type";
}

TEST_F(PathSetReader, EachVersionReadsItsOwnLines)
{
    Paths v10 = Read(PathSetTexts::kVersion10);
    ASSERT_TRUE(v10);
    float length = 0;
    const cIVQMPathInfo::Points* rail = v10->GetPath(PathKey(3, 0, 0, 3), &length);
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->size(), 3u);
    EXPECT_FLOAT_EQ(length, 16.0f);
    EXPECT_FALSE(v10->UseElevation());

    Paths v11 = Read(PathSetTexts::kVersion11);
    ASSERT_TRUE(v11);
    EXPECT_TRUE(v11->UseElevation());
    ASSERT_NE(v11->GetPath(PathKey(2, 0, 1, 3), nullptr), nullptr);
    EXPECT_EQ(v11->GetPath(PathKey(2, 0, 1, 3), nullptr)->front(), (cQ3DVector3{-6, 0.5f, -8}));
    EXPECT_EQ(v11->GetPathMap().at(PathKey(2, 0, 1, 3)).mFlags, 0);

    Paths v12 = Read(PathSetTexts::kVersion12);
    ASSERT_TRUE(v12);
    EXPECT_EQ(v12->GetPathMap().at(PathKey(1, 0, 0, 2)).mFlags, 1);
    EXPECT_TRUE(v12->IsIntersection(1));

    // The same lines under the other versions are read as other fields.
    EXPECT_FALSE(Read(WithLine(PathSetTexts::kVersion10, 1, "1.2")));
    EXPECT_FALSE(Read(WithLine(PathSetTexts::kVersion12, 1, "1.0")));
}

TEST_F(PathSetReader, ACommentLineBetweenAnyTwoLinesIsSkipped)
{
    const std::vector<std::string> lines = Lines(PathSetTexts::kVersion12);
    // The bound is inclusive, so the note is also tried before the magic line and after the last
    // line.
    for (size_t at = 0; at <= lines.size(); ++at)
    {
        std::vector<std::string> commented = lines;
        commented.insert(commented.begin() + long(at), "-- a note");
        Paths paths = Read(Joined(commented));
        ASSERT_TRUE(paths) << at;
        EXPECT_EQ(paths->GetPathMap().size(), 3u) << at;
    }
    // Only two hyphens at the very start make a comment: " --" is a value.
    Paths lane = Read(WithLine(PathSetTexts::kVersion12, 6, " --"));
    ASSERT_TRUE(lane);
    EXPECT_NE(lane->GetPath(PathKey(1, 0, 0, 2), nullptr), nullptr) << "the lane reads as 0";
    Paths flat = Read(WithLine(PathSetTexts::kVersion11, 4, " --"));
    ASSERT_TRUE(flat);
    EXPECT_FALSE(flat->UseElevation()) << "the elevation flag reads as 0";
}

TEST_F(PathSetReader, LinesEndAtCarriageReturnsLineFeedsOrBoth)
{
    for (const char* end : {"\n", "\r\n", "\r"})
    {
        // A carriage return and line feed together must count as one ending; taken as two they
        // would leave empty lines, which the reader refuses.
        Paths paths = Read(Joined(Lines(PathSetTexts::kVersion12), end));
        // For a one-character ending, end[1] is the string's terminator, so the message prints 0
        // and the read stays in bounds.
        ASSERT_TRUE(paths) << int(end[0]) << int(end[1]);
        EXPECT_EQ(paths->GetPathMap().size(), 3u);
    }
    // The last line may end with the data.
    std::string unended = PathSetTexts::kVersion10;
    unended.pop_back();
    EXPECT_TRUE(Read(unended));
}

TEST_F(PathSetReader, PointLinesGiveHeightThirdAndNegatedZSecond)
{
    // The text gives x, then negated z, then height, so 1,2,3 becomes x 1, y 3, z -2.
    Paths paths = Read(PathsText(1, 0, "3\n0\n255\n255\n0\n1\n1,2,3\n"));
    ASSERT_TRUE(paths);
    const cIVQMPathInfo::Points* point = paths->GetPath(PathKey(3, 0, 255, 255), nullptr);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->front(), (cQ3DVector3{1, 3, -2}));
}

TEST_F(PathSetReader, APointRepeatingTheOneBeforeItIsDropped)
{
    // The text declares three points, but the second equals the first, so two remain. Declared
    // count and stored size can therefore differ.
    Paths paths = Read(PathsText(1, 0, "3\n0\n0\n2\n0\n3\n-8,0,0\n-8,0,0\n8,0,6\n"));
    ASSERT_TRUE(paths);
    float length = 0;
    const cIVQMPathInfo::Points* points = paths->GetPath(PathKey(3, 0, 0, 2), &length);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ(points->back(), (cQ3DVector3{8, 6, 0}));
    // Length includes the climb: 16 along and 6 up give about 17.09, not 16.
    EXPECT_FLOAT_EQ(length, std::hypot(16.0f, 6.0f));
}

TEST_F(PathSetReader, MalformedTextIsRefusedWhole)
{
    const std::string text = PathSetTexts::kVersion12;
    const std::string truncated = text.substr(0, text.size() - 9);
    const struct
    {
        const char* mWhy;
        std::string mText;
    } kRefused[] = {
        {"a path count above 1000", WithLine(text, 2, "1001")},
        {"a stop-point count above 1000", WithLine(text, 3, "1001")},
        {"path type 0", WithLine(text, 5, "0")},
        {"path type 8", WithLine(text, 5, "8")},
        {"entry edge 4", WithLine(text, 7, "4")},
        {"exit edge 254", WithLine(text, 8, "254")},
        {"point count 0", WithLine(text, 10, "0")},
        {"stop kind 3", WithLine(text, 13, "3")},
        {"stop type 9", WithLine(text, 14, "9")},
        {"an empty line", WithLine(text, 6, "")},
        {"the data ending early", truncated},
        {"nothing at all", ""},
        {"two paths with one key", PathsText(2, 0, kCarPath0To2 + kCarPath0To2)},
    };
    for (const auto& refused : kRefused)
        EXPECT_FALSE(Read(refused.mText)) << refused.mWhy;
    EXPECT_TRUE(Read(PathsText(1, 0, "1\n0\n0\n255\n0\n1\n0,0,0\n"))) << "edge 255 is no edge";
}

TEST_F(PathSetReader, ARepeatedStopPointKeepsTheFirst)
{
    // Both stops share one key. The second must still be read to its end, but its point (5, 6, 0)
    // is not stored, so the map holds a single entry.
    Paths paths = Read(PathsText(0, 2, "1\n1\n0\n0\n2\n1,2,0\n1\n1\n0\n0\n2\n5,6,0\n"));
    ASSERT_TRUE(paths);
    cQ3DVector3 stop;
    ASSERT_TRUE(paths->GetStopPoint(stop, StopKey(1, 0, 0, 2)));
    EXPECT_EQ(stop, (cQ3DVector3{1, 0, -2}));
    EXPECT_EQ(paths->GetPathMap().size(), 1u);
}

TEST_F(PathSetReader, StopPointsOfTheOtherDrivingSideAreKeptButNeverFound)
{
    Paths right = Read(PathSetTexts::kVersion12);
    ASSERT_TRUE(right);
    cQ3DVector3 stop;
    ASSERT_TRUE(right->GetStopPoint(stop, 1, 0, 2, 0));
    EXPECT_EQ(stop, (cQ3DVector3{-6, 0, -1}));
    // The unused stop stays in the map under a key of another kind, which is why it is looked up
    // there and not through GetStopPoint.
    EXPECT_TRUE(right->GetPathMap().count(Make(kKindOtherSideStopPoint, 1, 0, 0, 2)));

    // The driving side comes from the current language.
    TestFramework framework;
    auto* languages = new cJXLanguageManager;
    ASSERT_TRUE(framework.Start(languages));
    languages->AddAvailableLanguage(kLeftHandLanguage);
    ASSERT_TRUE(languages->SetCurrentLanguage(kLeftHandLanguage));
    Paths left = NewSet();
    // The same text is read again under the new language, straight through the factory. The two
    // stops must change places: z 1 becomes the active one and z -1 moves to the other-side key.
    const std::string& text = PathSetTexts::kVersion12;
    cJXAutoRefCount<cMemoryRecord> record(
        new cMemoryRecord({}, nullptr, std::vector<uint8>(text.begin(), text.end())));
    cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
    ASSERT_TRUE(factory->SerialRead(*left, *record));
    ASSERT_TRUE(left->GetStopPoint(stop, 1, 0, 2, 0));
    EXPECT_EQ(stop, (cQ3DVector3{-6, 0, 1})) << "the left-hand stop is the active one";
    EXPECT_EQ(left->GetPathMap().at(Make(kKindOtherSideStopPoint, 1, 0, 0, 2)).mPoints.front(),
              (cQ3DVector3{-6, 0, -1}));
    EXPECT_TRUE(left->IsIntersection(1));

    // A set of right-hand stops alone has none to give on the left.
    Paths onlyRight = Read(PathsText(0, 1, "1\n1\n0\n0\n2\n1,2,0\n"), true);
    ASSERT_TRUE(onlyRight);
    EXPECT_FALSE(onlyRight->GetStopPoint(stop, 1, 0, 2, 0));
    EXPECT_FALSE(onlyRight->GetStopPoint(stop, StopKey(1, 0, 0, 2)));
    EXPECT_EQ(onlyRight->GetStopPointCount(1, 255, 255, 255), 0u);
    EXPECT_TRUE(onlyRight->GetPathMap().count(Make(kKindOtherSideStopPoint, 1, 0, 0, 2)));
}

TEST_F(PathSetReader, PedestrianPathsGetReversedTwins)
{
    // The pedestrian path gains a twin with edges 2 to 0 and its points reversed, so it starts at
    // (8, 0, -2). The car path gains none: two paths plus one twin make 3.
    Paths single = Read(PathsText(2, 0, kPedestrianPath0To2 + kCarPath0To2));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->GetPathMap().size(), 3u) << "cars stay one-way";
    const cIVQMPathInfo::Points* twin = single->GetPath(PathKey(2, 0, 2, 0), nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->front(), (cQ3DVector3{8, 0, -2}));
    EXPECT_EQ(single->GetPathLength(PathKey(2, 0, 2, 0)), 16.0f);

    // Each path's twin would want the other's key in lane 0, which is taken, so both twins move to
    // lane 1. Two paths and two twins make 4; twins are not reversed again.
    Paths both = Read(PathsText(2, 0, kPedestrianPath0To2 + kPedestrianPath2To0));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetPathMap().size(), 4u);
    ASSERT_NE(both->GetPath(PathKey(2, 1, 2, 0), nullptr), nullptr);
    EXPECT_EQ(both->GetPath(PathKey(2, 1, 2, 0), nullptr)->front(), (cQ3DVector3{8, 0, -2}));
    ASSERT_NE(both->GetPath(PathKey(2, 1, 0, 2), nullptr), nullptr);
    EXPECT_EQ(both->GetPath(PathKey(2, 1, 0, 2), nullptr)->front(), (cQ3DVector3{-8, 0, 2}));
}

TEST_F(PathSetReader, TheFactoryMakesOnlyPathSetsAndWritesNothing)
{
    cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
    // A non-null start value shows that a refused call clears the pointer and does not merely
    // leave it alone.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(factory->CreateInstance(0x6534284A, cIVQMPathInfo::kIID, &out));
    EXPECT_EQ(out, nullptr);
    out = reinterpret_cast<void*>(1);
    // The right resource type with the base interface is refused too, although the path set itself
    // answers that interface when queried.
    EXPECT_FALSE(factory->CreateInstance(cIVQMPathInfo::kResourceType, cIHBUnknown::kIID, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(factory->CreateInstance(cIVQMPathInfo::kResourceType, cVQMPathInfo::kResourceIID, &out));
    cJXAutoRefCount<cIHBPersistResource> resource(static_cast<cIHBPersistResource*>(out));
    // The holder has taken its own reference, so the one handed out by CreateInstance is given
    // back here. Releasing it before the holder existed could destroy the object.
    static_cast<cIHBPersistResource*>(out)->Release();
    EXPECT_EQ(resource->GetType(), cIVQMPathInfo::kResourceType);

    Paths paths = Read(PathSetTexts::kVersion12);
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, {}));
    EXPECT_FALSE(factory->SerialWrite(*paths, *record));
    // A refused write must leave the record at position 0, with nothing half written.
    EXPECT_EQ(record->GetPosition(), 0u);
}

TEST_F(PathSetReader, QueryInterfaceAnswersThePathSetTheResourceAndTheBase)
{
    Paths paths = NewSet();
    const uint32 before = paths->GetRefCount();
    for (const uint32 iid : {cIVQMPathInfo::kIID, cVQMPathInfo::kResourceIID, cIHBUnknown::kIID})
    {
        cIHBUnknown* answered = nullptr;
        ASSERT_TRUE(paths->QueryInterface(iid, reinterpret_cast<void**>(&answered))) << iid;
        // A successful query adds one reference that the caller owns, so each round releases it;
        // otherwise the final count would not match the first.
        EXPECT_EQ(paths->GetRefCount(), before + 1) << iid;
        answered->Release();
    }
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(paths->QueryInterface(0x12345678, &other));
    // A refused query nulls the pointer and leaves the count as it was.
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(paths->GetRefCount(), before);
}

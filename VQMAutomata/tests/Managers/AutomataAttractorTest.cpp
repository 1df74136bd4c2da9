/*
 * Checks how strongly an attractor pulls, which automata it accepts and counts, and how its
 * strength curve is saved and read. The first fixture prepares a template that each test adjusts
 * before Start makes an attractor from it. The second writes an attractor to a byte string, reads
 * it into a new one, and then damages copies of the bytes to see which are refused.
 */
#include "VQMAutomata/Controllers/cVQMAutomataAttractor.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/ControllerKindsWorld.h"
#include "VQMAutomata/tests/Fixtures/SavedControllerKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32 kAttractedGroup = 0x7E57A771;

// Radius 100 m, full strength up close falling to half at the edge, half
// strength at night, working on Mondays and Tuesdays only.
class AutomataAttractor : public ControllerKindsTest
{
protected:
    void SetUp() override
    {
        ControllerKindsTest::SetUp();
        mTemplate.controllerType = mTemplate.classID = cVQMAutomataAttractor::kCLSID;
        mTemplate.radius = 100.0f;
        // Bit n stands for day n: 0x3 sets days 0 and 1, so the cases on days 2 and 6 expect zero.
        mTemplate.calendar = 0x3;
        mTemplate.timeOfDay.SetResponseCurveData({{0.0f, 0.5f}, {12.0f, 1.0f}, {24.0f, 0.5f}});
        mTemplate.strength.SetResponseCurveData({{0.0f, 1.0f}, {100.0f, 0.5f}});
        mTemplate.automataGroups = {kAttractedGroup};
    }

    // An automaton of the manager in the attracted group.
    cRegisteredAutomaton* Visitor()
    {
        cRegisteredAutomaton* automaton = Make(50);
        automaton->AddOccupantGroup(kAttractedGroup);
        return automaton;
    }

    tAttractorTemplate mTemplate;
};

TEST_F(AutomataAttractor, StrengthFollowsCurveTimeAndDistanceAndIsZeroOffTheCalendarOrAtTheEdge)
{
    const auto attractor = Start<cVQMAutomataAttractor>(mTemplate);
    struct Case
    {
        tControllerTime now;
        float distance;
        float strength;
    };
    // Strength is a product of three parts. At noon and 50 m the curve gives 0.75, the time 1 and
    // the fall-off 1 - 50 / 100 = 0.5, so 0.375. At 100 m the curve still gives 0.5, but the
    // fall-off is 0.
    const Case cases[] = {
        {{12.0f, 0}, 0.0f, 1.0f},   {{12.0f, 1}, 50.0f, 0.75f * 0.5f}, {{0.0f, 0}, 0.0f, 0.5f},
        {{12.0f, 0}, 100.0f, 0.0f}, {{12.0f, 2}, 0.0f, 0.0f},          {{12.0f, 6}, 50.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(attractor->GetCurrentStrength(c.now, c.distance), c.strength)
            << c.now.hour << " h, day " << c.now.day << ", " << c.distance << " m";
}

TEST_F(AutomataAttractor, WithoutRadiusHasNoStrengthRatherThanDividingByZero)
{
    mTemplate.radius = 0.0f;
    const auto attractor = Start<cVQMAutomataAttractor>(mTemplate);
    // Distance over radius would be 0 / 0 here, a NaN, which would fail this comparison.
    EXPECT_EQ(attractor->GetCurrentStrength({12.0f, 0}, 0.0f), 0.0f);
}

TEST_F(AutomataAttractor, DrawsItsGroupsButNotItsOwnOccupantNorAutomataInIgnoredStates)
{
    mTemplate.ignoreStates = {tAutomataState::kTypeRandomWalk};
    const auto attractor = Start<cVQMAutomataAttractor>(mTemplate);
    cRegisteredAutomaton* visitor = Visitor();
    // Accepted first, so the later refusal of the same automaton comes from the pushed state
    // alone.
    EXPECT_TRUE(attractor->TestAutomataFilter(visitor));
    EXPECT_FALSE(attractor->TestAutomataFilter(Make(50))) << "outside its groups";

    ASSERT_TRUE(visitor->PushState(tAutomataState::kTypeRandomWalk, nullptr, -1.0f, false, 0, 0, nullptr));
    EXPECT_FALSE(attractor->TestAutomataFilter(visitor));

    // In the group and in no ignored state, so only being the attractor's own occupant can rule it
    // out.
    cRegisteredAutomaton* owner = Visitor();
    attractor->SetOccupant(owner);
    EXPECT_FALSE(attractor->TestAutomataFilter(owner));

    // A new visitor is used below, so neither an ignored state nor ownership can explain the
    // refusal.
    attractor->SetAutomataGroups({});
    EXPECT_FALSE(attractor->TestAutomataFilter(Visitor())) << "no groups draw nothing";
}

TEST_F(AutomataAttractor, KeepsItsVisitorsOnlyWithAMaximumCount)
{
    const auto unlimited = Start<cVQMAutomataAttractor>(mTemplate);
    cRegisteredAutomaton* first = Visitor();
    // The template sets no maximum here, so the visitor is let in without being recorded.
    unlimited->HandleEnterState(first, tAutomataState::kTypeIdle);
    EXPECT_EQ(unlimited->GetControlledCount(), 0u);

    mTemplate.maxCount = 2;
    const auto limited = Start<cVQMAutomataAttractor>(mTemplate);
    cRegisteredAutomaton* second = Visitor();
    // Entering twice must leave the count at 1; counted twice, one automaton would fill both
    // places.
    limited->HandleEnterState(first, tAutomataState::kTypeIdle);
    limited->HandleEnterState(first, tAutomataState::kTypeIdle);
    EXPECT_EQ(limited->GetControlledCount(), 1u) << "an automaton counts once";
    EXPECT_FALSE(limited->IsFull());
    limited->HandleEnterState(second, tAutomataState::kTypeIdle);
    EXPECT_TRUE(limited->IsFull());

    // The second exit finds the automaton already gone and must not take away the place of the
    // other: the count goes from 2 to 1 and stays there.
    limited->HandleExitState(first, tAutomataState::kTypeIdle);
    limited->HandleExitState(first, tAutomataState::kTypeIdle);
    EXPECT_EQ(limited->GetControlledCount(), 1u);
    EXPECT_FALSE(limited->IsFull());
}

// Attractors saved into a package and read back.
class AttractorRecord : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        mTemplate.controllerType = mTemplate.classID = cVQMAutomataAttractor::kCLSID;
        mTemplate.name = "fountain";
        mTemplate.radius = 100.0f;
        mTemplate.strength.SetResponseCurveData({{0.0f, 1.0f}, {100.0f, 0.5f}});
    }

    cControllerWorld mWorld;
    tAttractorTemplate mTemplate;
};

TEST_F(AttractorRecord, KeepsTheCurveAfterTheBaseRecordAndRefusesALaterCurveVersion)
{
    const auto saved = MakeSavedAttractor(mTemplate);
    bool written = false;
    const std::string bytes = Write(*saved, written);
    ASSERT_TRUE(written);
    // The curve's version, its point count and two points close the record.
    const size_t curveAt = bytes.size() - 2 - 4 - 2 * 8;
    // Low byte first: version 1 in two bytes, then the count 2 in four. The length 6 is given
    // because the text holds zero bytes, at which a plain C string would end.
    ASSERT_EQ(bytes.substr(curveAt, 6), std::string("\x01\x00\x02\x00\x00\x00", 6));

    cJXAutoRefCount<cVQMAutomataAttractor> read(new cVQMAutomataAttractor);
    ASSERT_TRUE(Read(bytes, *read));
    std::vector<VQMPoint<float>> points;
    read->GetStrengthCurve().GetResponseCurveData(points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].x, 100.0f);
    EXPECT_EQ(points[1].z, 0.5f);
    bool rewritten = false;
    // Without its template the copy saves no template name; its curve is
    // the same.
    const std::string again = Write(*read, rewritten);
    const size_t tail = bytes.size() - curveAt;
    // Compared from the end, since the missing template name shifts the curve's offset from the
    // front.
    EXPECT_EQ(again.substr(again.size() - tail), bytes.substr(curveAt));

    struct Case
    {
        const char* what;
        std::string bytes;
        bool read;
    };
    // The first three cases start as whole copies and are altered below; the other two are cut
    // short here.
    std::vector<Case> cases = {
        {"curve version 0", bytes, true},
        {"curve version 2", bytes, false},
        {"point count past the end", bytes, false},
        {"cut in the points", bytes.substr(0, bytes.size() - 1), false},
        {"no curve", bytes.substr(0, curveAt), false},
    };
    // The indexes follow the order of the list above, so a case added in front would shift them.
    // Version 0, older than the written 1, still reads; version 2 does not.
    cases[0].bytes[curveAt] = 0;
    cases[1].bytes[curveAt] = 2;
    // The count becomes 127, which needs 127 * 8 = 1016 bytes where only 16 follow.
    cases[2].bytes[curveAt + 2] = 0x7F;
    for (const Case& c : cases)
    {
        // A new attractor for each case, so a failed read leaves nothing behind for the next.
        cJXAutoRefCount<cVQMAutomataAttractor> other(new cVQMAutomataAttractor);
        EXPECT_EQ(Read(c.bytes, *other), c.read) << c.what;
    }
}
} // namespace

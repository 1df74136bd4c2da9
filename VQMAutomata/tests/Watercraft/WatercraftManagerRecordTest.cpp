/*
 * Saves a manager's launch props, boat sources and ferry terminals as one record and reads it into
 * a second manager, to check what survives, which versions are accepted and how impossible counts
 * are handled. Fill builds the world, Saved writes the record and hands back its bytes, Replace
 * puts changed bytes in its place, and Load or ReadPlainRecord reads them. The record must
 * therefore be saved before it is replaced or loaded.
 */
#include "VQMAutomata/tests/Watercraft/WatercraftManagerWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

namespace
{
using cManager = cVQMWatercraftManager;
const Key kManagerKey{0x7E57B110, 0, 1};
// The manager's version, then an empty base record.
constexpr size_t kEmptyBaseEnd = 2 + 16;

// A manager made for loading, released at the end.
struct tLoaded
{
    // The initialiser below has already made the manager when this body runs. Release, not delete,
    // gives it up, and a copy would release the same manager twice, so copying is off.
    tLoaded() { manager->AddRef(); }
    ~tLoaded() { manager->Release(); }
    tLoaded(const tLoaded&) = delete;
    tLoaded& operator=(const tLoaded&) = delete;
    cTestWatercraftManager* operator->() const { return manager; }

    cTestWatercraftManager* manager = new cTestWatercraftManager;
};

// Loaded lots are compared by the cells they cover, not by address. The lot must not be null, so a
// route's missing far lot is checked separately.
VQMRect<int> CellsOf(cIVQMLot* lot)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return cells;
}
} // namespace

// A manager's tables saved into a package and read back into a fresh one.
class WatercraftManagerRecord : public SaveTest, protected cWatercraftWorld
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        Stop();
        SaveTest::TearDown();
    }

    // A launch prop, a boat source, and a terminal with a route to another
    // and one to a neighbour whose ferry type the record does not know.
    void Fill()
    {
        cHarbourLot* home = nullptr;
        cHarbourLot* away = nullptr;
        Terminal(10, 10, &home);
        Terminal(20, 20, &away);
        // The lot stays as the far end of a route, but without its prop it is no terminal, so the
        // record holds a single one.
        Remove(TerminalOf(away)->mTerminalProp);
        Lot(30, 30, 31, 32);
        Insert(Prop(30, 30, {cManager::kPropertyLaunchPoint}));
        Insert(Prop(40, 40, {0x4C18336D}));
        cIVQMTrafficSimulator::FerryRouteInfo toAway = Route(home, away, 1);
        // Four different values, so that counters read back in the wrong order are noticed.
        toAway.mOutboundAToB = 1, toAway.mOutboundBToA = 2, toAway.mReturnAToB = 3, toAway.mReturnBToA = 4;
        cIVQMTrafficSimulator::FerryRouteInfo toNeighbour = Route(home, nullptr, 5);
        toNeighbour.mbToNeighbor = true;
        toNeighbour.mConnectionX = 64;
        // A connection lies just outside the city, so the record has to keep the sign.
        toNeighbour.mConnectionZ = -1;
        toNeighbour.mRouteBToA = JumpRoute({{12, 12}, {13, 12}});
        mTraffic.mInUse = {toAway, toNeighbour};
        AnnounceRoutes();
    }
    std::string Saved()
    {
        SaveRecord("boats", kManagerKey, *mManager);
        return Records("boats")[kManagerKey];
    }
    bool Load(tLoaded& loaded)
    {
        return LoadRecord("boats", kManagerKey, cVQMCOMSerializer::kCurrentSaveVersion, *loaded.manager);
    }
    void Replace(const std::string& bytes)
    {
        ASSERT_TRUE(Patch("boats", kManagerKey, [&](std::string& record) { record = bytes; }));
    }
    // Lowest byte first: 0x7FFFFFFF becomes FF FF FF 7F. The four bytes from the given offset must
    // exist already.
    static void PutWord(std::string& bytes, size_t at, uint32 word)
    {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = char(word >> (8 * i));
    }

    // A lot the save cannot keep; the manager holds it until it stops.
    cUncounted<cNullVQMLot> mUnsavedLot;
};

TEST_F(WatercraftManagerRecord, TheTablesComeBackWithoutTheirBoats)
{
    Fill();
    // Creation runs before saving, since boats out on the water must not come back with the
    // tables.
    mManager->RunCreationPassNow();
    // An entry whose lot the save cannot keep is left out on loading.
    mManager->LaunchProps().emplace(&mUnsavedLot, mKeptProps.back());
    Saved();

    tLoaded loaded;
    ASSERT_TRUE(Load(loaded));
    ASSERT_EQ(loaded->GetLaunchProps().size(), 1u);
    EXPECT_EQ(CellsOf(loaded->GetLaunchProps().begin()->first), (VQMRect<int>{30, 30, 31, 32}));
    ASSERT_EQ(loaded->GetMarinaBoats().size(), 1u);
    EXPECT_EQ(loaded->GetMarinaBoats().begin()->second, nullptr);
    ASSERT_EQ(loaded->GetFerryTerminals().size(), 1u);
    const auto& [lot, terminal] = *loaded->GetFerryTerminals().begin();
    EXPECT_EQ(CellsOf(lot), (VQMRect<int>{10, 10, 10, 10}));
    cQ3DVector3 at;
    terminal.mTerminalProp->GetPosition(&at.x);
    EXPECT_EQ(at, (cQ3DVector3{168.0f, 0.0f, 168.0f}));
    EXPECT_EQ(terminal.mDockedFerry, nullptr);

    ASSERT_EQ(terminal.mRoutes.size(), 2u);
    const cIVQMTrafficSimulator::FerryRouteInfo& toAway = terminal.mRoutes[0].mRouteInfo;
    const cIVQMTrafficSimulator::FerryRouteInfo& saved = mTraffic.mInUse.front();
    EXPECT_EQ(CellsOf(toAway.mpLotB), (VQMRect<int>{20, 20, 20, 20}));
    EXPECT_EQ(toAway.mFerryType, 1);
    EXPECT_EQ((std::vector<uint16>{toAway.mOutboundAToB, toAway.mOutboundBToA, toAway.mReturnAToB,
                                   toAway.mReturnBToA}),
              (std::vector<uint16>{1, 2, 3, 4}));
    EXPECT_EQ(toAway.mRouteAToB, saved.mRouteAToB);
    EXPECT_EQ(toAway.mRouteBToA, saved.mRouteBToA);
    const cIVQMTrafficSimulator::FerryRouteInfo& toNeighbour = terminal.mRoutes[1].mRouteInfo;
    EXPECT_EQ(toNeighbour.mFerryType, 0) << "an unknown ferry type loads as a passenger ferry";
    EXPECT_TRUE(toNeighbour.mbToNeighbor);
    EXPECT_EQ(toNeighbour.mpLotB, nullptr);
    EXPECT_EQ(std::pair(toNeighbour.mConnectionX, toNeighbour.mConnectionZ),
              (std::pair<int16, int16>(64, -1)));
    EXPECT_EQ(toNeighbour.mRouteBToA, mTraffic.mInUse.back().mRouteBToA);
    for (const auto& route : terminal.mRoutes)
    {
        EXPECT_EQ(route.mFerry, nullptr);
        EXPECT_TRUE(route.mStartAtFirstTerminal);
    }
}

TEST_F(WatercraftManagerRecord, OlderVersionsHoldOnlyTheBaseAndNewerOnesAreRefused)
{
    mManager->SetMaxCount(250);
    const std::string bytes = Saved();
    // 18 bytes up to the end of the base, then 12 for the tables, which are empty here.
    ASSERT_EQ(bytes.size(), kEmptyBaseEnd + 12);
    const struct
    {
        uint16 version;
        bool read;
    } cases[] = {{0, true}, {5, true}, {7, false}};
    for (const auto& c : cases)
    {
        // An older record is the base's fields straight after the version.
        const std::string older = std::string{char(c.version), 0} + bytes.substr(4, kEmptyBaseEnd - 4);
        // Older records come to 2 + 14 = 16 bytes: bytes 2 and 3 are dropped and the tables cut
        // off. Version 7 keeps the whole record apart from its number, so that number alone must
        // cause the refusal.
        Replace(c.version < 6 ? older : std::string{char(c.version), 0} + bytes.substr(2));
        tLoaded loaded;
        // A limit other than 250 and one launch prop show whether loading touched the base and the
        // tables.
        loaded->SetMaxCount(42);
        loaded->LaunchProps().emplace(Lot(50, 50, 50, 50), Prop(50, 50, {cManager::kPropertyLaunchPoint}));
        EXPECT_EQ(ReadPlainRecord("boats", kManagerKey, *loaded.manager), c.read) << c.version;
        EXPECT_EQ(loaded->GetMaxCount(), c.read ? 250 : 42) << c.version;
        EXPECT_EQ(loaded->GetLaunchProps().size(), 1u) << "the tables stay as they were";
    }
}

TEST_F(WatercraftManagerRecord, CountsTheRecordCannotHoldAreRefused)
{
    Fill();
    const std::string bytes = Saved();
    // The record ends with the last route's bytes, and the four bytes before them hold their
    // count.
    const size_t lastRouteCount = bytes.size() - 4 - mTraffic.mInUse.back().mRouteBToA.size();
    for (const size_t at : {kEmptyBaseEnd, lastRouteCount})
    {
        std::string patched = bytes;
        PutWord(patched, at, 0x7FFFFFFF);
        Replace(patched);
        tLoaded loaded;
        // Failing at the last count, after the earlier tables have been read, must leave no
        // half-filled table either.
        EXPECT_FALSE(Load(loaded)) << at;
        EXPECT_TRUE(loaded->GetFerryTerminals().empty()) << at;
        EXPECT_TRUE(loaded->GetLaunchProps().empty()) << at;
    }
}

// The store's contract, held by both backends: the SQLite file and a real redis-server
// started for each test on a free loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "server/Periods.h"
#include "server/RedisStore.h"
#include "server/SqliteStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/RedisProcess.h"

namespace {

using server::AcceptedRun;
using server::kBestBoard;
using server::kTotalBoard;

std::int64_t Day(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    return (sys_seconds{sys_days{year{y} / month{m} / day{d}}} + hours{12})
        .time_since_epoch()
        .count();
}

enum class Backend { Sqlite, Redis };

/// A lone Redis: no replica to wait for.
server::RedisDef LoneRedis(int port) {
    server::RedisDef def;
    def.primaries = {{"127.0.0.1", port}};
    def.replicas = 0;
    return def;
}

class StoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Sqlite) {
            owned_ = std::make_unique<server::SqliteStore>(tmp / "server.db");
        } else {
            redis_ = std::make_unique<testutil::RedisProcess>(tmp / "redis");
            ASSERT_TRUE(redis_->ok()) << "redis-server did not start";
            owned_ = std::make_unique<server::RedisStore>(LoneRedis(redis_->port()));
        }
    }

    testutil::TempFolder tmp;
    std::unique_ptr<testutil::RedisProcess> redis_;
    std::unique_ptr<server::Store> owned_;
    server::Store& store() { return *owned_; }

    std::int64_t Player(const std::string& name) {
        return store().AddPlayer(name, "TAG" + name.substr(0, 1), "digest", 0);
    }
    void Run(std::int64_t player, std::int64_t score, std::int64_t at) {
        store().RecordRun(AcceptedRun{.player = player,
                                      .score = score,
                                      .at = at,
                                      .seed = 1,
                                      .build = "b",
                                      .frames = 10,
                                      .width = 450,
                                      .height = 800,
                                      .recording = "rec" + std::to_string(score),
                                      .ticket = {}});
    }
};

// The day and week boards are separate records under their own keys: a new day starts empty
// and the old day's board is still there; the all-time board holds the best across them.
TEST_P(StoreTest, PeriodsAreKeptApartAndNothingIsDeleted) {
    const auto a = Player("a"), b = Player("b");
    const std::int64_t monday = Day(2027, 1, 4), tuesday = Day(2027, 1, 5),
                       nextMonday = Day(2027, 1, 11);
    Run(a, 30, monday);
    Run(b, 10, monday);
    Run(a, 12, tuesday);
    Run(b, 50, nextMonday);

    const std::string mon = server::PeriodKey(server::Period::Day, monday);
    const std::string tue = server::PeriodKey(server::Period::Day, tuesday);
    const std::string week1 = server::PeriodKey(server::Period::Week, monday);
    const std::string week2 = server::PeriodKey(server::Period::Week, nextMonday);
    EXPECT_EQ(store().Top(kBestBoard, mon, 10).size(), 2u);
    EXPECT_EQ(store().Top(kBestBoard, tue, 10).size(), 1u);
    EXPECT_EQ(store().Top(kBestBoard, tue, 10)[0].score, 12);
    EXPECT_EQ(store().PlayerStanding(kBestBoard, week1, a, 0)->score, 30);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, week1, a, 0)->score, 42);
    EXPECT_FALSE(store().PlayerStanding(kBestBoard, week2, a, 0));
    EXPECT_EQ(store().PlayerStanding(kBestBoard, week2, b, 0)->rank, 1);
    // All time: the best of each player, and the sum of every run.
    const auto top = store().Top(kBestBoard, "all", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, b);
    EXPECT_EQ(top[0].score, 50);
    EXPECT_EQ(top[1].score, 30);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", a, 0)->score, 42);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", b, 0)->score, 60);
    EXPECT_EQ(store().BoardSize(kBestBoard, "all"), 2);
    EXPECT_EQ(store().BoardSize(kBestBoard, tue), 1);
}

// A worse run leaves the best board as it was, a better one moves the player (and only one
// player's histogram entry), and ties share a rank, the earlier one listed first.
TEST_P(StoreTest, RanksFollowBestScoresWithSharedRanksForTies) {
    const std::int64_t t = Day(2027, 1, 4);
    const auto a = Player("a"), b = Player("b"), c = Player("c"), d = Player("d");
    Run(a, 20, t);
    Run(b, 20, t + 1);
    Run(c, 5, t);
    Run(d, 40, t);
    Run(d, 3, t + 2);  // worse: the best stays 40
    Run(c, 25, t + 3);
    const auto top = store().Top(kBestBoard, "all", 10);
    ASSERT_EQ(top.size(), 4u);
    const std::pair<std::int64_t, std::int64_t> expected[] = {{d, 1}, {c, 2}, {a, 3}, {b, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(top[i].player, expected[i].first) << i;
        EXPECT_EQ(top[i].rank, expected[i].second) << i;
    }
    for (const auto& [player, rank] : expected)
        EXPECT_EQ(store().PlayerStanding(kBestBoard, "all", player, 0)->rank, rank);
    EXPECT_EQ(store().PlayerStanding(kBestBoard, "all", b, 0)->of, 4);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", d, 0)->score, 43);
}

// The window around a player keeps 2 * around + 1 rows when the board has them, sliding at the
// top and the bottom, and holds the whole board when it is smaller.
TEST_P(StoreTest, RowsAroundAPlayerSlideAtTheEdges) {
    const std::int64_t t = Day(2027, 1, 4);
    std::vector<std::int64_t> players;
    std::vector<AcceptedRun> runs;
    for (int i = 0; i < 20; ++i) {
        players.push_back(Player("p" + std::to_string(i)));
        // Scores 100, 95, ... 5: player i is rank i + 1.
        AcceptedRun r;
        r.player = players.back();
        r.score = 100 - 5 * i;
        r.at = t;
        runs.push_back(r);
    }
    store().RecordRuns(runs);
    struct Case {
        int index, around;
        std::vector<std::int64_t> scores;
    };
    const Case cases[] = {
        {0, 2, {100, 95, 90, 85, 80}},  // the top: all rows below
        {1, 2, {100, 95, 90, 85, 80}},  // one above, the rest below
        {10, 2, {60, 55, 50, 45, 40}},  // the middle: two each side
        {18, 2, {25, 20, 15, 10, 5}},   // one below
        {19, 2, {25, 20, 15, 10, 5}},   // the bottom: all rows above
        {5, 0, {75}},                   // only the player
        {3, 50, {}},                    // wider than the board: all 20 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const auto st = store().PlayerStanding(kBestBoard, "all", players[c.index], c.around);
        ASSERT_TRUE(st);
        EXPECT_EQ(st->rank, c.index + 1);
        EXPECT_EQ(st->of, 20);
        std::vector<std::int64_t> scores;
        for (const auto& r : st->rows) {
            scores.push_back(r.score);
            EXPECT_EQ(r.rank, (100 - r.score) / 5 + 1);
        }
        if (c.scores.empty())
            EXPECT_EQ(scores.size(), 20u);
        else
            EXPECT_EQ(scores, c.scores);
    }
    // A board of one.
    const auto alone = Player("alone");
    Run(alone, 7, Day(2027, 2, 1));
    const auto st = store().PlayerStanding(
        kBestBoard, server::PeriodKey(server::Period::Day, Day(2027, 2, 1)), alone, 5);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->rows.size(), 1u);
    EXPECT_EQ(st->rank, 1);
    EXPECT_EQ(st->of, 1);
}

// Totals grow past one coarse bucket of the histogram: ranks must add the coarse rows above
// and the exact rows within the player's own bucket.
TEST_P(StoreTest, RanksAcrossHistogramBuckets) {
    const std::int64_t t = Day(2027, 1, 4);
    const std::int64_t bucket = std::int64_t{1} << server::SqliteStore::kBucketBits;
    const std::int64_t totals[] = {
        3 * bucket + 5, 3 * bucket + 1, 3 * bucket, 3 * bucket - 1, bucket, 7, 0};
    std::vector<std::int64_t> players;
    for (std::int64_t total : totals) {
        players.push_back(Player("x"));
        Run(players.back(), total, t);
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", players[i], 0)->rank,
                  static_cast<std::int64_t>(i) + 1);
    // Moving up across buckets leaves no trace in the old one.
    Run(players[6], 4 * bucket, t);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", players[6], 0)->rank, 1);
    EXPECT_EQ(store().PlayerStanding(kTotalBoard, "all", players[5], 0)->rank, 7);
}

// Recordings are kept for a board-period's best kReplaysKept players only; one pushed out
// loses its recording, and the all-time board keeps what the day board drops.
TEST_P(StoreTest, KeepsTheRecordingsOfTheBestHundred) {
    const std::int64_t t = Day(2027, 1, 4);
    std::vector<std::int64_t> players;
    std::vector<AcceptedRun> runs;
    for (int i = 0; i < server::kReplaysKept; ++i) {
        players.push_back(Player("r"));
        AcceptedRun r;
        r.player = players.back();
        r.score = 10 + i;
        r.at = t;
        r.recording = "r" + std::to_string(i);
        runs.push_back(r);
    }
    store().RecordRuns(runs);
    EXPECT_TRUE(store().FindReplay(kBestBoard, "all", players[0]));
    const auto late = Player("late");
    Run(late, 5, t);  // below all: not kept
    EXPECT_FALSE(store().FindReplay(kBestBoard, "all", late));
    const auto star = Player("star");
    Run(star, 500, t);  // pushes the lowest out
    const auto kept = store().FindReplay(kBestBoard, "all", star);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->score, 500);
    EXPECT_EQ(kept->recording, "rec500");
    EXPECT_FALSE(store().FindReplay(kBestBoard, "all", players[0]));
    EXPECT_TRUE(store().FindReplay(kBestBoard, "all", players[1]));
    EXPECT_FALSE(store().FindReplay(kTotalBoard, "all", star));
}

TEST_P(StoreTest, ATicketIsClaimedOnceUntilGivenBack) {
    EXPECT_FALSE(store().TicketUsed("n1", 50, "a"));
    EXPECT_TRUE(store().ClaimTicket("n1", 100, 50, "a"));
    EXPECT_FALSE(store().ClaimTicket("n1", 100, 50, "b"));
    EXPECT_TRUE(store().TicketUsed("n1", 50, "b"));
    store().ReleaseTicket("n1");
    EXPECT_FALSE(store().TicketUsed("n1", 60, "b"));
    EXPECT_TRUE(store().ClaimTicket("n1", 100, 60, "b"));
    // Forgotten once expired (the ticket itself is refused by then).
    EXPECT_TRUE(store().ClaimTicket("n2", 100, 200, "c"));
    EXPECT_FALSE(store().TicketUsed("n1", 200, "c"));
    EXPECT_TRUE(store().ClaimTicket("n1", 300, 200, "c"));
}

// Names are data: quotes and SQL are stored and read back as typed.
TEST_P(StoreTest, NamesAreStoredAsGiven) {
    const std::string name = "x'); DROP TABLE players;--";
    const auto id = store().AddPlayer(name, "T", "d", 0);
    const auto p = store().FindPlayer(id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, name);
    EXPECT_FALSE(store().FindPlayer(id + 1));
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         [](const auto& info) {
                             return info.param == Backend::Sqlite ? "Sqlite" : "Redis";
                         });

}  // namespace

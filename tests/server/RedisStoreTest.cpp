// What only the shared store does: writes confirmed by a replica, boards spread over several
// primaries, a run recorded twice under one ticket counted once. Real redis-servers, each on a
// free loopback port in the test's folder.
#include <gtest/gtest.h>

#include <chrono>

#include "server/Periods.h"
#include "server/RedisStore.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/RedisProcess.h"

namespace {

using server::AcceptedRun;
using server::kBestBoard;
using server::kTotalBoard;

constexpr std::int64_t kAt = 1'799'000'000;

AcceptedRun RunOf(std::int64_t player, std::int64_t score, const std::string& ticket = {}) {
    return AcceptedRun{.player = player,
                       .score = score,
                       .at = kAt,
                       .seed = 3,
                       .build = "b",
                       .frames = 10,
                       .width = 450,
                       .height = 800,
                       .recording = "rec",
                       .ticket = ticket};
}

/// Patient enough for a loaded machine unless told otherwise.
server::RedisDef Def(std::vector<int> ports, int replicas, int waitMs = 2000, int retryMs = 5000) {
    server::RedisDef def;
    for (int p : ports) def.primaries.push_back({"127.0.0.1", p});
    def.replicas = replicas;
    def.waitMs = waitMs;
    def.retryMs = retryMs;
    return def;
}

/// Until the replica has caught up with the primary (its first sync).
bool WaitForLink(const testutil::RedisProcess& replica) {
    for (int i = 0; i < 200; ++i) {
        if (replica.Command({"INFO", "replication"}).find("master_link_status:up") !=
            std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}

// A write returns once a replica holds it; with the replica gone it fails (within the retry
// time) instead of being acknowledged, while reads go on; a replica back makes writes work.
TEST(RedisStore, WritesAreAcknowledgedOnlyOnceAReplicaHasThem) {
    testutil::TempFolder tmp;
    testutil::RedisProcess primary(tmp / "primary");
    ASSERT_TRUE(primary.ok());
    auto replica = std::make_unique<testutil::RedisProcess>(tmp / "replica", primary.port());
    ASSERT_TRUE(replica->ok());
    ASSERT_TRUE(WaitForLink(*replica));
    server::RedisStore store(Def({primary.port()}, 1));

    const std::int64_t a = store.AddPlayer("a", "T", "d", kAt);
    // Confirmed means there already, not some time later.
    EXPECT_EQ(replica->Command({"HGET", "y:p:" + std::to_string(a), "name"}), "a");
    store.RecordRun(RunOf(a, 12, "n1"));
    EXPECT_EQ(replica->Command({"ZCARD", "y:b:yorunge_best_score:all"}), "1");

    replica->Kill();
    // A store that gives up soon, so the refusals take little time.
    server::RedisStore impatient(Def({primary.port()}, 1, 100, 300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(impatient.AddPlayer("b", "T", "d", kAt), server::StoreError);
    EXPECT_THROW(impatient.RecordRun(RunOf(a, 30, "n2")), server::StoreError);
    EXPECT_THROW(impatient.ClaimTicket("n3", kAt + 60, kAt, "c"), server::StoreError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Reads need no replica.
    ASSERT_TRUE(store.FindPlayer(a));
    EXPECT_EQ(store.PlayerStanding(kBestBoard, "all", a, 0)->rank, 1);

    testutil::RedisProcess again(tmp / "replica2", primary.port());
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(WaitForLink(again));
    const std::int64_t c = store.AddPlayer("c", "T", "d", kAt);
    EXPECT_EQ(again.Command({"HGET", "y:p:" + std::to_string(c), "name"}), "c");
}

// With two primaries the two boards live on different ones, players and tickets on the
// first, and the reads gather rows and names from both.
TEST(RedisStore, BoardsSpreadOverPrimariesByBoardId) {
    testutil::TempFolder tmp;
    testutil::RedisProcess one(tmp / "one"), two(tmp / "two");
    ASSERT_TRUE(one.ok() && two.ok());
    server::RedisStore store(Def({one.port(), two.port()}, 0));
    const std::size_t best = store.ShardOf(kBestBoard), total = store.ShardOf(kTotalBoard);
    ASSERT_NE(best, total);
    const testutil::RedisProcess* shards[] = {&one, &two};

    const std::int64_t a = store.AddPlayer("a", "TA", "d", kAt);
    const std::int64_t b = store.AddPlayer("b", "TB", "d", kAt);
    store.RecordRun(RunOf(a, 7));
    store.RecordRun(RunOf(b, 9));
    store.RecordRun(RunOf(a, 5));
    EXPECT_TRUE(store.ClaimTicket("n", kAt + 60, kAt, "c"));

    EXPECT_EQ(shards[best]->Command({"ZCARD", "y:b:yorunge_best_score:all"}), "2");
    EXPECT_EQ(shards[total]->Command({"ZCARD", "y:b:yorunge_best_score:all"}), "0");
    EXPECT_EQ(shards[total]->Command({"ZCARD", "y:b:yorunge_total_score:all"}), "2");
    EXPECT_EQ(shards[best]->Command({"ZCARD", "y:b:yorunge_total_score:all"}), "0");
    EXPECT_EQ(one.Command({"EXISTS", "y:p:" + std::to_string(a), "y:t:n"}), "2");
    EXPECT_EQ(two.Command({"EXISTS", "y:p:" + std::to_string(a), "y:t:n"}), "0");

    const auto top = store.Top(kTotalBoard, "all", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].player, a);
    EXPECT_EQ(top[0].score, 12);
    EXPECT_EQ(top[0].tag, "TA");
    EXPECT_EQ(top[1].name, "b");
    const auto st = store.PlayerStanding(kBestBoard, "all", a, 1);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->rank, 2);
    ASSERT_EQ(st->rows.size(), 2u);
    EXPECT_EQ(st->rows[0].name, "b");
    EXPECT_TRUE(store.FindReplay(kBestBoard, "all", b));
}

// A run sent again under the same ticket (the answer to its first claim or write lost) finds
// the ticket its own and is counted once on the total board; another run on that ticket finds
// it used; another ticket counts again.
TEST(RedisStore, ARunUnderOneTicketCountsOnce) {
    testutil::TempFolder tmp;
    testutil::RedisProcess redis(tmp / "redis");
    ASSERT_TRUE(redis.ok());
    server::RedisStore store(Def({redis.port()}, 0));
    EXPECT_TRUE(store.ClaimTicket("t1", kAt + 60, kAt, "run"));
    EXPECT_TRUE(store.ClaimTicket("t1", kAt + 60, kAt, "run"));
    EXPECT_FALSE(store.TicketUsed("t1", kAt, "run"));
    EXPECT_TRUE(store.TicketUsed("t1", kAt, "edited run"));
    EXPECT_FALSE(store.ClaimTicket("t1", kAt + 60, kAt, "edited run"));
    const std::int64_t a = store.AddPlayer("a", "T", "d", kAt);
    store.RecordRun(RunOf(a, 10, "t1"));
    store.RecordRun(RunOf(a, 10, "t1"));
    EXPECT_EQ(store.PlayerStanding(kTotalBoard, "all", a, 0)->score, 10);
    store.RecordRun(RunOf(a, 10, "t2"));
    EXPECT_EQ(store.PlayerStanding(kTotalBoard, "all", a, 0)->score, 20);
    const std::string day = server::PeriodKey(server::Period::Day, kAt);
    EXPECT_EQ(store.PlayerStanding(kTotalBoard, day, a, 0)->score, 20);
}

// A store that cannot reach its primary does not start; one whose primary dies fails its
// calls with StoreError after the retry time, and serves again once the primary is back
// (its append-only file kept what it had).
TEST(RedisStore, SurvivesAPrimaryRestartAndRefusesMeanwhile) {
    testutil::TempFolder tmp;
    EXPECT_THROW(server::RedisStore(Def({testutil::FreeLoopbackPort()}, 0, 100, 300)),
                 server::StoreError);
    auto redis = std::make_unique<testutil::RedisProcess>(tmp / "redis");
    ASSERT_TRUE(redis->ok());
    const int port = redis->port();
    server::RedisStore store(Def({port}, 0, 100, 1000));
    const std::int64_t a = store.AddPlayer("a", "T", "d", kAt);
    store.RecordRun(RunOf(a, 10, "t1"));
    // The append-only file is flushed every second; a clean shutdown writes it whole.
    redis->Command({"SHUTDOWN"});
    redis.reset();
    EXPECT_THROW(store.FindPlayer(a), server::StoreError);
    // The same port and folder again.
    testutil::RedisProcess back(tmp / "redis", 0, port);
    ASSERT_TRUE(back.ok());
    ASSERT_TRUE(store.FindPlayer(a));
    EXPECT_EQ(store.PlayerStanding(kBestBoard, "all", a, 0)->score, 10);
}

}  // namespace

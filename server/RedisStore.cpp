#include "server/RedisStore.h"

#include <hiredis.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <map>
#include <thread>

#include "server/Periods.h"
#include "server/Secrets.h"

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

/// A failure worth trying again on a fresh connection: the link broke, the node is not (or no
/// longer) a primary, it is loading, or too few replicas confirmed a write.
struct Retry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Key layout. Shard 0 holds players and ticket claims; a board's shard holds its sorted sets
// ("y:b:BOARD:PERIOD", score = the score), the member each player has in them
// ("y:m:BOARD:PERIOD", player -> member), the kept replays ("y:r:BOARD:PERIOD:PLAYER") and the
// marks of runs already counted ("y:run:BOARD:NONCE").
//
// A member is the time the score was reached and the player, both inverted and zero-padded,
// so that among equal scores the reverse order Redis lists them in (ZREVRANGE) puts the one
// who got there first first, then the lower id: the same order as the SQLite store.
constexpr std::int64_t kMaxAt = 9'999'999'999;
constexpr std::int64_t kMaxPlayer = 999'999'999'999'999;

std::string Member(std::int64_t at, std::int64_t player) {
    // Room for any two 64-bit numbers, so that no build's format check can find a cut; the
    // clamps keep the text at 25 digits.
    char text[48];
    std::snprintf(
        text, sizeof text, "%010lld%015lld",
        static_cast<long long>(kMaxAt - std::clamp<std::int64_t>(at, 0, kMaxAt)),
        static_cast<long long>(kMaxPlayer - std::clamp<std::int64_t>(player, 0, kMaxPlayer)));
    return text;
}

std::int64_t PlayerOf(std::string_view member) {
    std::int64_t inverted = 0;
    if (member.size() != 25) return 0;
    std::from_chars(member.data() + 10, member.data() + member.size(), inverted);
    return kMaxPlayer - inverted;
}

/// Counts a run on one board in the periods given: the best board keeps the better score,
/// the total board adds it; the replay of a new best is kept while it is among the `keep`
/// best, and the one it pushes out is let go. A run whose mark is set already counted (a
/// write retried after its confirmation failed) and changes nothing.
// ARGV: board, kind, mark key or "", player, score, member, keep, seed, build, frames, width,
// height, recording, period...
constexpr const char* kRecordScript = R"lua(
local board, kind, mark, player = ARGV[1], ARGV[2], ARGV[3], ARGV[4]
local score, member, keep = tonumber(ARGV[5]), ARGV[6], tonumber(ARGV[7])
if mark ~= '' and not redis.call('SET', mark, '1', 'NX', 'EX', 691200) then return 0 end
for i = 14, #ARGV do
  local base = board .. ':' .. ARGV[i]
  local z, m = 'y:b:' .. base, 'y:m:' .. base
  local old = redis.call('HGET', m, player)
  local oldScore = old and tonumber(redis.call('ZSCORE', z, old))
  local new = score
  if kind == 'total' and oldScore then new = oldScore + score end
  if (not old) or (kind == 'best' and new > oldScore) or (kind == 'total' and new ~= oldScore) then
    if old then redis.call('ZREM', z, old) end
    redis.call('ZADD', z, string.format('%.0f', new), member)
    redis.call('HSET', m, player, member)
    if kind == 'best' and redis.call('ZREVRANK', z, member) < keep then
      redis.call('HSET', 'y:r:' .. base .. ':' .. player, 'score', ARGV[5], 'seed', ARGV[8],
                 'build', ARGV[9], 'frames', ARGV[10], 'width', ARGV[11], 'height', ARGV[12],
                 'recording', ARGV[13])
      local out = redis.call('ZREVRANGE', z, keep, keep)
      if out[1] then
        local p = string.format('%.0f', 999999999999999 - tonumber(string.sub(out[1], 11)))
        redis.call('DEL', 'y:r:' .. base .. ':' .. p)
      end
    end
  end
end
return 1
)lua";

/// A player's place and the rows around it, in one round trip: {index, size, rows with
/// scores, each row's competition rank}.
// ARGV: board, period, player, around.
constexpr const char* kStandingScript = R"lua(
local base = ARGV[1] .. ':' .. ARGV[2]
local z, m = 'y:b:' .. base, 'y:m:' .. base
local mem = redis.call('HGET', m, ARGV[3])
if not mem then return false end
local r = redis.call('ZREVRANK', z, mem)
local n = redis.call('ZCARD', z)
local half = tonumber(ARGV[4])
local above, below = r, n - r - 1
local takeAbove = math.min(above, math.max(half, 2 * half - math.min(below, 2 * half)))
local takeBelow = math.min(below, 2 * half - takeAbove)
local rows = redis.call('ZREVRANGE', z, r - takeAbove, r + takeBelow, 'WITHSCORES')
local ranks, seen = {}, {}
for i = 2, #rows, 2 do
  local s = rows[i]
  if not seen[s] then seen[s] = redis.call('ZCOUNT', z, '(' .. s, '+inf') + 1 end
  ranks[#ranks + 1] = seen[s]
end
return {takeAbove, n, rows, ranks}
)lua";

/// A new player id and record. ARGV: name, tag, digest, now.
constexpr const char* kAddPlayerScript = R"lua(
local id = redis.call('INCR', 'y:players:next')
redis.call('HSET', 'y:p:' .. id, 'name', ARGV[1], 'tag', ARGV[2], 'digest', ARGV[3],
           'created', ARGV[4])
return id
)lua";

/// Claims a ticket's nonce unless a claim by someone else still holds; the same claimer
/// asking again (its first answer was lost) is told yes. ARGV: key, expires, now, claimer.
constexpr const char* kClaimScript = R"lua(
local v = redis.call('GET', ARGV[1])
if v then
  local e, who = string.match(v, '^(%-?%d+):(.*)$')
  if who == ARGV[4] then return 1 end
  if e and tonumber(e) >= tonumber(ARGV[3]) then return 0 end
end
redis.call('SET', ARGV[1], ARGV[2] .. ':' .. ARGV[4], 'EX',
           math.max(60, tonumber(ARGV[2]) - tonumber(ARGV[3]) + 60))
return 1
)lua";

std::string Sha1Hex(std::string_view text) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), d, &len, EVP_sha1(), nullptr);
    return Hex(d, len);
}

struct Script {
    const char* text;
    std::string sha;
};

const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = [] {
        std::vector<Script> s;
        for (const char* t : {kRecordScript, kStandingScript, kAddPlayerScript, kClaimScript})
            s.push_back({t, Sha1Hex(t)});
        return s;
    }();
    return scripts;
}
enum ScriptId { kRecord, kStanding, kAddPlayer, kClaim };

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string Text(const redisReply* r) {
    if (!r || (r->type != REDIS_REPLY_STRING && r->type != REDIS_REPLY_STATUS)) return {};
    return std::string(r->str, r->len);
}

std::int64_t Int(const redisReply* r) {
    if (!r) return 0;
    if (r->type == REDIS_REPLY_INTEGER) return r->integer;
    std::int64_t v = 0;
    if (r->type == REDIS_REPLY_STRING) {
        // Scores come back as text; whole numbers may be written as "42" or "4.2e+16" by
        // an older Redis, so the float form is accepted too.
        const auto [end, ec] = std::from_chars(r->str, r->str + r->len, v);
        if (ec != std::errc() || end != r->str + r->len)
            v = static_cast<std::int64_t>(std::stod(std::string(r->str, r->len)));
    }
    return v;
}

timeval Tv(int ms) {
    return timeval{ms / 1000, (ms % 1000) * 1000};
}

std::size_t Fnv1a(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

}  // namespace

std::optional<std::vector<RedisEndpoint>> ParseEndpoints(const std::string& text) {
    std::vector<RedisEndpoint> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const std::size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        std::string host = item.substr(0, colon);
        if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
        for (char c : host)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':'))
                return std::nullopt;
        int port = 0;
        const char* p = item.data() + colon + 1;
        const auto [end, ec] = std::from_chars(p, item.data() + item.size(), port);
        if (host.empty() || ec != std::errc() || end != item.data() + item.size() || port < 1 ||
            port > 65535)
            return std::nullopt;
        out.push_back({host, port});
        from = comma + 1;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

/// One connection to a primary, used by one thread at a time, with the scripts loaded.
struct RedisStore::Connection {
    redisContext* c = nullptr;
    int replyTimeoutMs = 0;

    ~Connection() {
        if (c) redisFree(c);
    }

    /// Connects and logs in; throws Retry when it cannot.
    static std::unique_ptr<Connection> Open(const RedisEndpoint& at, const RedisDef& def,
                                            const std::string& password) {
        auto conn = std::make_unique<Connection>();
        conn->c = redisConnectWithTimeout(at.host.c_str(), at.port, Tv(def.timeoutMs));
        if (!conn->c || conn->c->err)
            throw Retry("cannot connect to " + at.text() + ": " +
                        (conn->c ? conn->c->errstr : "out of memory"));
        conn->replyTimeoutMs = def.timeoutMs + def.waitMs;
        redisSetTimeout(conn->c, Tv(conn->replyTimeoutMs));
        if (!password.empty()) {
            // The password is sent, never named in an error.
            const Reply r = conn->Command({"AUTH", password}, true);
            if (r->type == REDIS_REPLY_ERROR)
                throw StoreError("Redis at " + at.text() + " refused the password");
        }
        return conn;
    }

    void Append(const std::vector<std::string_view>& args) {
        std::vector<const char*> argv;
        std::vector<std::size_t> lens;
        for (std::string_view a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data());
    }

    /// The next reply; an error reply throws (Retry for the ones a fresh primary can mend)
    /// unless `errorsAreReplies`.
    Reply Get(bool errorsAreReplies = false) {
        void* raw = nullptr;
        if (redisGetReply(c, &raw) != REDIS_OK || !raw)
            throw Retry(std::string("lost the connection: ") + (c->errstr[0] ? c->errstr : "?"));
        Reply r(static_cast<redisReply*>(raw));
        if (r->type == REDIS_REPLY_ERROR && !errorsAreReplies) {
            const std::string e(r->str, r->len);
            for (const char* retry :
                 {"READONLY", "LOADING", "MASTERDOWN", "NOREPLICAS", "TRYAGAIN", "NOSCRIPT"})
                if (e.rfind(retry, 0) == 0) throw Retry(e);
            throw StoreError("redis: " + e);
        }
        return r;
    }

    Reply Command(const std::vector<std::string_view>& args, bool errorsAreReplies = false) {
        Append(args);
        return Get(errorsAreReplies);
    }

    void AppendScript(ScriptId id, const std::vector<std::string_view>& args) {
        std::vector<std::string_view> all{"EVALSHA", Scripts()[id].sha, "0"};
        all.insert(all.end(), args.begin(), args.end());
        Append(all);
    }

    /// Sends WAIT after the writes appended so far; their replies come first.
    void AppendConfirm(int replicas, int waitMs) {
        if (replicas <= 0) return;
        const std::string n = std::to_string(replicas), ms = std::to_string(waitMs);
        Append({"WAIT", n, ms});
    }
    void CheckConfirm(int replicas) {
        if (replicas <= 0) return;
        const Reply r = Get();
        if (r->type != REDIS_REPLY_INTEGER || r->integer < replicas)
            throw Retry("only " + std::to_string(r->type == REDIS_REPLY_INTEGER ? r->integer : 0) +
                        " of " + std::to_string(replicas) + " replicas confirmed the write");
    }
};

struct RedisStore::Shard {
    std::size_t index = 0;
    /// The Sentinel master name, or empty when `fixed` is the primary.
    std::string name;
    RedisEndpoint fixed;
    std::mutex mutex;
    std::optional<RedisEndpoint> current;
    std::vector<std::unique_ptr<Connection>> idle;
};

namespace {

/// Asks the Sentinels, in turn, where the master `name` is.
RedisEndpoint AskSentinels(const std::string& name, const RedisDef& def) {
    std::string why = "no Sentinel answered";
    for (const RedisEndpoint& s : def.sentinels) {
        try {
            auto conn = RedisStore::Connection::Open(s, def, def.sentinelPassword);
            const Reply r = conn->Command({"SENTINEL", "get-master-addr-by-name", name});
            if (r->type == REDIS_REPLY_ARRAY && r->elements == 2) {
                int port = 0;
                const std::string p = Text(r->element[1]);
                std::from_chars(p.data(), p.data() + p.size(), port);
                if (port > 0) return {Text(r->element[0]), port};
            }
            why = "Sentinel " + s.text() + " knows no master '" + name + "'";
        } catch (const Retry& e) {
            why = e.what();
        }
    }
    throw Retry(why);
}

}  // namespace

RedisStore::RedisStore(RedisDef def) : def_(std::move(def)) {
    const std::size_t n = def_.sentinels.empty() ? def_.primaries.size() : def_.names.size();
    if (n == 0) throw StoreError("no Redis primary given");
    for (std::size_t i = 0; i < n; ++i) {
        auto s = std::make_unique<Shard>();
        s->index = i;
        if (def_.sentinels.empty())
            s->fixed = def_.primaries[i];
        else
            s->name = def_.names[i];
        shards_.push_back(std::move(s));
    }
    // Every primary answers now, or the server does not start.
    for (std::size_t i = 0; i < n; ++i) Primary(i);
}

RedisStore::~RedisStore() = default;

/// Runs `work` on a connection to a shard's primary, and again on a fresh one (after asking
/// Sentinel where the primary is now) while it fails in a way a failover can mend, until the
/// retry time is spent. `work` must be safe to repeat: every write here is.
struct RedisStore::Call {
    template <class Work>
    static auto On(RedisStore& store, std::size_t shardIndex, Work work)
        -> decltype(work(std::declval<Connection&>())) {
        Shard& shard = *store.shards_[shardIndex];
        const RedisDef& def = store.def_;
        const auto deadline = Clock::now() + std::chrono::milliseconds(def.retryMs);
        for (int attempt = 0;; ++attempt) {
            std::string why;
            try {
                std::unique_ptr<Connection> conn = Lease(shard, def);
                auto result = work(*conn);
                std::lock_guard lock(shard.mutex);
                shard.idle.push_back(std::move(conn));
                return result;
            } catch (const Retry& e) {
                why = e.what();
                // The primary may have moved: drop what points at the old one.
                std::lock_guard lock(shard.mutex);
                shard.idle.clear();
                if (!shard.name.empty()) shard.current.reset();
            }
            if (Clock::now() >= deadline)
                throw StoreError("redis shard " + std::to_string(shardIndex) + ": " + why);
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt == 0 ? 20 : 100));
        }
    }

    static std::unique_ptr<Connection> Lease(Shard& shard, const RedisDef& def) {
        RedisEndpoint at;
        {
            std::lock_guard lock(shard.mutex);
            if (!shard.idle.empty()) {
                auto c = std::move(shard.idle.back());
                shard.idle.pop_back();
                return c;
            }
            if (shard.current) at = *shard.current;
        }
        if (at.port == 0) at = shard.name.empty() ? shard.fixed : AskSentinels(shard.name, def);
        auto conn = Connection::Open(at, def, def.password);
        // A node Sentinel still names, or one given directly, may be a replica by now.
        const Reply role = conn->Command({"ROLE"});
        if (role->type != REDIS_REPLY_ARRAY || role->elements == 0 ||
            Text(role->element[0]) != "master")
            throw Retry(at.text() + " is not a primary");
        for (const Script& s : Scripts()) conn->Command({"SCRIPT", "LOAD", s.text});
        std::lock_guard lock(shard.mutex);
        shard.current = at;
        return conn;
    }
};

std::size_t RedisStore::ShardOf(std::string_view board) const {
    // The game's boards take the primaries in turn, so two primaries always carry one each
    // (a hash of two names may well put both on one); any other board goes by its hash.
    const std::string_view known[] = {kBestBoard, kTotalBoard};
    for (std::size_t i = 0; i < std::size(known); ++i)
        if (board == known[i]) return i % shards_.size();
    return Fnv1a(board) % shards_.size();
}

RedisEndpoint RedisStore::Primary(std::size_t shard) {
    Call::On(*this, shard, [](Connection& c) { return Int(c.Command({"PING"}).get()); });
    std::lock_guard lock(shards_[shard]->mutex);
    return shards_[shard]->current.value_or(RedisEndpoint{});
}

std::int64_t RedisStore::AddPlayer(const std::string& name, const std::string& tag,
                                   const std::string& secretDigest, std::int64_t now) {
    return AddPlayers(
               {PlayerRecord{.id = 0, .name = name, .tag = tag, .secretDigest = secretDigest}}, now)
        .front();
}

std::vector<std::int64_t> RedisStore::AddPlayers(const std::vector<PlayerRecord>& players,
                                                 std::int64_t now) {
    const std::string at = std::to_string(now);
    return Call::On(*this, 0, [&](Connection& c) {
        for (const PlayerRecord& p : players)
            c.AppendScript(kAddPlayer, {p.name, p.tag, p.secretDigest, at});
        c.AppendConfirm(def_.replicas, def_.waitMs);
        std::vector<std::int64_t> ids;
        ids.reserve(players.size());
        for (std::size_t i = 0; i < players.size(); ++i) ids.push_back(Int(c.Get().get()));
        c.CheckConfirm(def_.replicas);
        return ids;
    });
}

std::optional<PlayerRecord> RedisStore::FindPlayer(std::int64_t id) {
    const std::string key = "y:p:" + std::to_string(id);
    return Call::On(*this, 0, [&](Connection& c) -> std::optional<PlayerRecord> {
        const Reply r = c.Command({"HMGET", key, "name", "tag", "digest"});
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 3 ||
            r->element[2]->type != REDIS_REPLY_STRING)
            return std::nullopt;
        return PlayerRecord{.id = id,
                            .name = Text(r->element[0]),
                            .tag = Text(r->element[1]),
                            .secretDigest = Text(r->element[2])};
    });
}

bool RedisStore::ClaimTicket(const std::string& nonce, std::int64_t expires, std::int64_t now,
                             const std::string& claimer) {
    const std::string key = "y:t:" + nonce, e = std::to_string(expires), n = std::to_string(now);
    return Call::On(*this, 0, [&](Connection& c) {
        c.AppendScript(kClaim, {key, e, n, claimer});
        c.AppendConfirm(def_.replicas, def_.waitMs);
        const bool claimed = Int(c.Get().get()) == 1;
        c.CheckConfirm(def_.replicas);
        return claimed;
    });
}

bool RedisStore::TicketUsed(const std::string& nonce, std::int64_t now,
                            const std::string& claimer) {
    const std::string key = "y:t:" + nonce;
    const std::string v = Call::On(*this, 0, [&](Connection& c) {
        const Reply r = c.Command({"GET", key});
        return r->type == REDIS_REPLY_STRING ? Text(r.get()) : std::string();
    });
    const std::size_t colon = v.find(':');
    if (colon == std::string::npos) return false;
    std::int64_t e = 0;
    std::from_chars(v.data(), v.data() + colon, e);
    return e >= now && v.substr(colon + 1) != claimer;
}

void RedisStore::ReleaseTicket(const std::string& nonce) {
    // Not waited for: a release a failover loses leaves the ticket spent, which is where a
    // failed release leaves it too, and waiting would make it fail more often.
    const std::string key = "y:t:" + nonce;
    Call::On(*this, 0, [&](Connection& c) { return Int(c.Command({"DEL", key}).get()); });
}

void RedisStore::RecordRun(const AcceptedRun& run) {
    RecordRuns({run});
}

void RedisStore::RecordRuns(const std::vector<AcceptedRun>& runs) {
    // Each board's writes go to its shard in one round trip with one WAIT; the best board
    // first, so a run is never on the total board without its best.
    for (const std::string_view board : {kBestBoard, kTotalBoard}) {
        const bool best = board == kBestBoard;
        struct Args {
            std::array<std::string, 3> periods;
            std::string mark, player, score, member, seed, frames, width, height;
        };
        std::vector<Args> all;
        all.reserve(runs.size());
        for (const AcceptedRun& run : runs)
            all.push_back(Args{.periods = PeriodKeys(run.at),
                               .mark = run.ticket.empty()
                                           ? std::string()
                                           : "y:run:" + std::string(board) + ":" + run.ticket,
                               .player = std::to_string(run.player),
                               .score = std::to_string(run.score),
                               .member = Member(run.at, run.player),
                               .seed = std::to_string(run.seed),
                               .frames = std::to_string(run.frames),
                               .width = std::to_string(run.width),
                               .height = std::to_string(run.height)});
        const std::string keep = std::to_string(kReplaysKept);
        Call::On(*this, ShardOf(board), [&](Connection& c) {
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const Args& a = all[i];
                c.AppendScript(kRecord, {board, best ? "best" : "total", a.mark, a.player, a.score,
                                         a.member, keep, a.seed, runs[i].build, a.frames, a.width,
                                         a.height, best ? std::string_view(runs[i].recording) : "",
                                         a.periods[0], a.periods[1], a.periods[2]});
            }
            c.AppendConfirm(def_.replicas, def_.waitMs);
            for (std::size_t i = 0; i < runs.size(); ++i) c.Get();
            c.CheckConfirm(def_.replicas);
            return 0;
        });
    }
}

namespace {

/// Names and tags of players, from shard 0, in one round trip.
std::vector<std::pair<std::string, std::string>> Names(RedisStore::Connection& c,
                                                       const std::vector<std::int64_t>& ids) {
    std::vector<std::string> keys;
    for (std::int64_t id : ids) keys.push_back("y:p:" + std::to_string(id));
    for (const std::string& k : keys) c.Append({"HMGET", k, "name", "tag"});
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Reply r = c.Get();
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 2)
            out.emplace_back(Text(r->element[0]), Text(r->element[1]));
        else
            out.emplace_back();
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RedisStore::NamesOf(
    const std::vector<std::int64_t>& ids) {
    // A player's name and tag never change once registered, so a server may keep the ones it
    // has read; Redis stays the only place they are written.
    std::vector<std::pair<std::string, std::string>> out(ids.size());
    std::vector<std::int64_t> missing;
    std::vector<std::size_t> where;
    {
        std::lock_guard lock(namesMutex_);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const auto it = names_.find(ids[i]);
            if (it != names_.end()) {
                out[i] = it->second;
            } else {
                missing.push_back(ids[i]);
                where.push_back(i);
            }
        }
    }
    if (missing.empty()) return out;
    const auto fetched = Call::On(*this, 0, [&](Connection& c) { return Names(c, missing); });
    std::lock_guard lock(namesMutex_);
    if (names_.size() + fetched.size() > kNamesKept) names_.clear();
    for (std::size_t k = 0; k < fetched.size(); ++k) {
        out[where[k]] = fetched[k];
        // A player not found (yet) is not remembered as nameless.
        if (!fetched[k].second.empty()) names_.emplace(missing[k], fetched[k]);
    }
    return out;
}

std::vector<BoardRow> RedisStore::Top(std::string_view board, const std::string& period, int n) {
    const std::string key = "y:b:" + std::string(board) + ":" + period;
    const std::string last = std::to_string(std::max(n, 1) - 1);
    std::vector<BoardRow> rows = Call::On(*this, ShardOf(board), [&](Connection& c) {
        const Reply r = c.Command({"ZREVRANGE", key, "0", last, "WITHSCORES"});
        std::vector<BoardRow> out;
        // Down the list a rank is the row's place, except that ties share the first one's.
        std::int64_t place = 0, lastScore = 0, lastRank = 0;
        for (std::size_t i = 0; i + 1 < r->elements; i += 2) {
            BoardRow row;
            row.player = PlayerOf(Text(r->element[i]));
            row.score = Int(r->element[i + 1]);
            ++place;
            if (place == 1 || row.score != lastScore) lastRank = place;
            lastScore = row.score;
            row.rank = lastRank;
            out.push_back(std::move(row));
        }
        return out;
    });
    std::vector<std::int64_t> ids;
    for (const BoardRow& r : rows) ids.push_back(r.player);
    const auto names = NamesOf(ids);
    for (std::size_t i = 0; i < rows.size(); ++i) std::tie(rows[i].name, rows[i].tag) = names[i];
    return rows;
}

std::optional<Standing> RedisStore::PlayerStanding(std::string_view board,
                                                   const std::string& period, std::int64_t player,
                                                   int around) {
    const std::string p = std::to_string(player), a = std::to_string(std::max(around, 0));
    std::optional<Standing> st =
        Call::On(*this, ShardOf(board), [&](Connection& c) -> std::optional<Standing> {
            c.AppendScript(kStanding, {board, period, p, a});
            const Reply r = c.Get();
            if (r->type != REDIS_REPLY_ARRAY || r->elements != 4) return std::nullopt;
            const std::size_t mine = static_cast<std::size_t>(Int(r->element[0]));
            const redisReply* rows = r->element[2];
            const redisReply* ranks = r->element[3];
            Standing s;
            s.of = Int(r->element[1]);
            for (std::size_t i = 0; i + 1 < rows->elements && i / 2 < ranks->elements; i += 2) {
                BoardRow row;
                row.player = PlayerOf(Text(rows->element[i]));
                row.score = Int(rows->element[i + 1]);
                row.rank = Int(ranks->element[i / 2]);
                s.rows.push_back(std::move(row));
            }
            if (mine >= s.rows.size()) return std::nullopt;
            s.rank = s.rows[mine].rank;
            s.score = s.rows[mine].score;
            return s;
        });
    if (!st) return st;
    std::vector<std::int64_t> ids;
    for (const BoardRow& r : st->rows) ids.push_back(r.player);
    const auto names = NamesOf(ids);
    for (std::size_t i = 0; i < st->rows.size(); ++i)
        std::tie(st->rows[i].name, st->rows[i].tag) = names[i];
    return st;
}

std::int64_t RedisStore::BoardSize(std::string_view board, const std::string& period) {
    const std::string key = "y:b:" + std::string(board) + ":" + period;
    return Call::On(*this, ShardOf(board), [&](Connection& c) {
        return Int(c.Command({"ZCARD", key}).get());
    });
}

std::optional<Replay> RedisStore::FindReplay(std::string_view board, const std::string& period,
                                             std::int64_t player) {
    const std::string key =
        "y:r:" + std::string(board) + ":" + period + ":" + std::to_string(player);
    return Call::On(*this, ShardOf(board), [&](Connection& c) -> std::optional<Replay> {
        const Reply r = c.Command(
            {"HMGET", key, "score", "seed", "build", "frames", "width", "height", "recording"});
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 7 ||
            r->element[6]->type != REDIS_REPLY_STRING)
            return std::nullopt;
        return Replay{.score = Int(r->element[0]),
                      .seed = static_cast<std::uint64_t>(Int(r->element[1])),
                      .build = Text(r->element[2]),
                      .frames = Int(r->element[3]),
                      .width = static_cast<int>(Int(r->element[4])),
                      .height = static_cast<int>(Int(r->element[5])),
                      .recording = Text(r->element[6])};
    });
}

}  // namespace server

/*
 * Puts a board server behind the local services: the local sign-in answers first, and the server
 * is asked afterwards. Main-thread calls queue jobs that one worker thread runs in order, each
 * making blocking HTTP requests and handing its result back through ToMain. The player's id and
 * name are written only on the main thread, so a job gets them as copies taken when it is queued.
 * The queue and its flags are shared under the mutex, and the atomic cancel flag lets the
 * destructor end a running request. Server answers are read leniently: a missing or mistyped field
 * falls back to a default.
 */
#include "engine/services/OnlineGameServices.h"

#include <sys/stat.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

using nlohmann::json;

/// Only these go into a URL's path: a board id comes from the settings, a player id from the
/// server, and neither may change which route is asked.
bool PathSafe(std::string_view s, std::size_t max = 64) {
    if (s.empty() || s.size() > max) return false;
    for (const char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// An id as text: 1 to 19 decimal digits, 19 being the length of the largest signed 64-bit value. A
// sign or a space is refused.
bool Digits(std::string_view s) {
    if (s.empty() || s.size() > 19) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Anything but a JSON object becomes an empty one, so callers can look up keys without checking
// first; value() would throw on another type.
json ParseObject(const std::string& body) {
    json j = ParseJson(body);
    return j.is_object() ? j : json::object();
}

// The server may send an id as a number or as a string of digits: 42 and "42" both give "42".
// Anything else, null included, gives an empty text, which callers take as no id.
std::string IdText(const json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_string() && Digits(v.get_ref<const std::string&>())) return v.get<std::string>();
    return {};
}

// The fallback also stands in for a value of the wrong type: "7" in quotes or 7.5 is not an
// integer and is not converted.
std::int64_t IntOr(const json& j, const char* key, std::int64_t fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

std::string StringOr(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The base is initialised before the member, so def.local is copied while def is still whole; only
// then is def moved from.
OnlineGameServices::OnlineGameServices(OnlineGameServicesDef def)
    : LocalGameServices(def.local), def_(std::move(def)) {}

// The thread must be joined here, not in the base: its jobs use this class's members and call the
// base's ToMain. Jobs still queued are dropped, and their callbacks never run.
OnlineGameServices::~OnlineGameServices() {
    cancel_.store(true, std::memory_order_relaxed);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void OnlineGameServices::Post(Job job) {
    if constexpr (!kHasThreads) {
        // The browser: no thread, and no request gets an answer there (HttpRequest ends at
        // once), so the job costs nothing; its result still comes through the dispatcher.
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // The thread starts with the first job, so a service that never asks the server has none;
        // the destructor therefore tests joinable().
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

void OnlineGameServices::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stop wins over queued work: the loop leaves even when jobs remain.
        if (stop_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so FlushNetwork cannot find the queue empty and the
        // thread idle while a job is still in hand.
        busy_ = true;
        // The job runs unlocked, so the main thread can go on posting during a slow request.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

// Covers the requests only: results handed to ToMain may still be waiting for the dispatcher when
// this returns.
void OnlineGameServices::FlushNetwork() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

HttpResponse OnlineGameServices::Request(const std::string& method, const std::string& path,
                                         const std::string& body, const std::string& token) {
    HttpGetDef def{.host = def_.host,
                   .path = path,
                   .connectTimeoutMs = def_.connectTimeoutMs,
                   .totalTimeoutMs = def_.totalTimeoutMs,
                   .method = method,
                   .body = body,
                   .headers = {}};
    if (!token.empty()) def.headers.push_back("Authorization: Bearer " + token);
    return HttpRequest(def, &cancel_);
}

std::string OnlineGameServices::EncodeStoredPlayer(const StoredPlayer& p) {
    return json{{"host", p.host}, {"name", p.name}, {"player_id", p.playerId}, {"token", p.token}}
        .dump();
}

std::optional<OnlineGameServices::StoredPlayer> OnlineGameServices::DecodeStoredPlayer(
    std::string_view text) {
    const json j = ParseJson(text);
    if (!j.is_object()) return std::nullopt;
    StoredPlayer p{StringOr(j, "host"), StringOr(j, "name"), StringOr(j, "player_id"),
                   StringOr(j, "token")};
    // The token is "ID.SECRET": its id must be the player's, and nothing in it may break the
    // header line it goes into.
    const std::size_t dot = p.token.find('.');
    // For player "12" the token "12.ab_c" passes, while "13.ab_c" (another id), "12." (no secret)
    // and "12.a b" (a space) are refused. A second dot fails too, since the secret may hold only
    // PathSafe characters.
    if (p.host.empty() || p.name.empty() || !Digits(p.playerId) || dot == std::string::npos ||
        p.token.substr(0, dot) != p.playerId || !PathSafe(p.token.substr(dot + 1), 160))
        return std::nullopt;
    return p;
}

OnlineGameServices::StoredPlayer OnlineGameServices::EnsurePlayer(const std::string& name) {
    const std::filesystem::path& file = def_.tokenFile;
    if (!file.empty()) {
        // A readable file for another host or name is passed over without a log line; the
        // registration below then replaces it.
        if (const std::optional<std::string> text = ReadWholeFile(file)) {
            const std::optional<StoredPlayer> p = DecodeStoredPlayer(*text);
            if (p && p->host == def_.host && p->name == name) {
                // A server that has forgotten the player (its data started anew) answers 404:
                // register again. Unreachable, the stored player stands.
                const HttpResponse r = Request("GET", "/api/players/" + p->playerId);
                if (r.status != 404) return *p;
            } else if (!p) {
                Log("boards: the stored player file cannot be read; registering anew");
            }
        }
    }
    const HttpResponse r = Request("POST", "/api/players", json{{"name", name}}.dump());
    if (!r.ok) {
        Log("boards: the board server did not register the player (", r.error,
            "); the local boards go on");
        return {};
    }
    const json j = ParseObject(r.body);
    StoredPlayer p{def_.host, name, IdText(j.value("player_id", json())), StringOr(j, "token")};
    // The round trip holds a fresh registration to the same rules as a stored file, so nothing is
    // saved that the next start would refuse to read.
    if (p.playerId.empty() || !DecodeStoredPlayer(EncodeStoredPlayer(p))) {
        Log("boards: the board server's registration answer is not readable");
        return {};
    }
    // Storing is optional: when there is no file or the write fails, the player is still returned
    // and serves for this run.
    if (!file.empty()) {
        // mkstemp makes the temporary owner-only and the rename keeps that; the chmod covers
        // a file some other program made before.
        if (DefaultFileWriter().WriteAtomically(file, EncodeStoredPlayer(p))) {
            std::error_code ec;
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                std::filesystem::perm_options::replace, ec);
        }
    }
    Log("boards: registered with the board server as player ", p.playerId);
    return p;
}

void OnlineGameServices::GoOnline(SignInStatus local, SignInCallback done) {
    // The local sign-in already stands; the board server is learned in the background, and
    // the caller hears of the sign-in now (an unreachable server must not hold it up).
    if (done) done(local);
    // The callback has already run and may have changed the sign-in, so Connect reads the state
    // afresh.
    if (local == SignInStatus::Success) Connect();
}

void OnlineGameServices::Connect() {
    const std::string name = playerName();
    if (!IsAuthenticated() || name.empty() || connecting_) return;
    // After a rename the two names differ, so the server is asked again under the new one.
    if (!playerId_.empty() && knownName_ == name) return;
    connecting_ = true;
    // The name travels with the job and is compared again on the main thread: an answer for a
    // player who has since signed out or been renamed is discarded. The connecting flag is cleared
    // first, even after a failure, so a later Connect can try again.
    Post([this, name] {
        StoredPlayer p = EnsurePlayer(name);
        ToMain([this, p = std::move(p), name] {
            connecting_ = false;
            if (p.playerId.empty() || playerName() != name) return;
            playerId_ = p.playerId;
            token_ = p.token;
            knownName_ = name;
        });
    });
}

void OnlineGameServices::Authenticate(SignInCallback done) {
    LocalGameServices::Authenticate([this, done](SignInStatus s) { GoOnline(s, std::move(done)); });
}

void OnlineGameServices::ManuallyAuthenticate(SignInCallback done) {
    LocalGameServices::ManuallyAuthenticate(
        [this, done](SignInStatus s) { GoOnline(s, std::move(done)); });
}

void OnlineGameServices::SignOut() {
    // Goes first because it empties the player name, which makes a Connect answer still on its way
    // fail its name check.
    LocalGameServices::SignOut();
    playerId_.clear();
    token_.clear();
    knownName_.clear();
    if (def_.tokenFile.empty()) return;
    // Queued rather than done at once: a registration queued earlier finishes first, so the file
    // it writes is removed as well.
    Post([file = def_.tokenFile] {
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
}

void OnlineGameServices::ReadGlobalBoard(const std::string& boardId, int limit,
                                         std::function<void(GlobalBoard)> done) {
    // A refused board id is still answered through ToMain, as a board with ok false, so the caller
    // gets its answer the same way in both cases.
    if (!PathSafe(boardId)) {
        ToMain([done] {
            if (done) done(GlobalBoard{});
        });
        return;
    }
    Post([this, boardId, limit, player = playerId_, done] {
        GlobalBoard b;
        const HttpResponse top = Request(
            "GET", "/api/boards/" + boardId + "/top?n=" + std::to_string(limit < 1 ? 1 : limit));
        if (top.ok) {
            const json j = ParseObject(top.body);
            const auto rows = j.find("rows");
            // A successful reply without a rows array leaves ok false; an empty array is a valid
            // board with no scores.
            if (rows != j.end() && rows->is_array()) {
                b.ok = true;
                b.of = IntOr(j, "of", 0);
                for (const json& r : *rows) {
                    // Skipped because value() below throws on anything but an object.
                    if (!r.is_object()) continue;
                    const std::string tag = StringOr(r, "tag");
                    // Name "Ann" with tag "42" shows as "Ann#42", without a tag as "Ann". The time
                    // stays 0, meaning not known.
                    b.rows.push_back({StringOr(r, "name") + (tag.empty() ? "" : "#" + tag),
                                      IntOr(r, "score", 0), 0,
                                      IdText(r.value("player_id", json()))});
                }
            }
        }
        // The rank needs a second request, made only when the board was read and the player was
        // known at queueing time. If it fails, the rows still stand, with rank 0 and the count
        // from the first answer.
        if (b.ok && !player.empty()) {
            const HttpResponse mine =
                Request("GET", "/api/boards/" + boardId + "/players/" + player + "?around=0");
            if (mine.ok) {
                const json j = ParseObject(mine.body);
                b.rank = IntOr(j, "rank", 0);
                b.of = IntOr(j, "of", b.of);
            }
        }
        ToMain([done, b = std::move(b)]() mutable {
            if (done) done(std::move(b));
        });
    });
}

}  // namespace engine

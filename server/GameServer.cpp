/*
 * Serves a score board over HTTP: a player registers for a bearer token, asks for a ticket that
 * fixes a run's seed, and sends the finished run, which counts only once the verifier's re-run has
 * accepted it. The constructor takes the folder lock, then makes the store, signer and verifier,
 * and sets the routes last; Bind must succeed before Run, which serves until Stop. Handlers run on
 * the HTTP library's pool threads and share the store, the verifier and the metrics. Ticket and
 * run requests pass Authenticate before their body is parsed. Refuse counts a rejection in the
 * metrics, Answer does not.
 */
#include "server/GameServer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/app/BuildId.h"
#include "engine/crypto/Base64.h"
#include "engine/services/LocalGameServices.h"
#include "server/Periods.h"
#include "server/Recording.h"
#include "server/Secrets.h"
#include "server/SqliteStore.h"
#include "server/Tickets.h"

using nlohmann::json;

namespace server {
namespace {

// Whole seconds since the Unix epoch on the wall clock, the unit of ticket expiries and run times.
// Request durations use steady_clock instead, since the wall clock can be set back.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The deepest nesting of arrays and objects in a JSON text (strings skipped), so a body of a
/// million "[" is refused before the parser sees it.
int NestingDepth(std::string_view text) {
    // Closers are not matched to their openers. In "]][" the depth falls below its true value, but
    // the parser stops at the stray closer anyway. {"a":[1,"]"]} gives 2, as the bracket in the
    // string is skipped.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Incremented before the comparison, so the bracket just opened counts: "[[],[]]"
            // gives 2, because the second inner array starts again from depth 1.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

/// Short tags shown after names; no 0/O or 1/I, which read alike.
std::string RandomTag() {
    // The 8 digits and 24 letters make 32 characters, and 256 is 8 times 32, so `b % 32` favours
    // none of them. A changed alphabet needs a changed divisor, and a length that does not divide
    // 256 would skew the tags.
    static constexpr char kAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    // Each decoded byte gives one character of the tag. The dereference below relies on RandomHex
    // writing only what FromHex can read.
    const auto bytes = FromHex(RandomHex(4));
    std::string tag;
    for (std::uint8_t b : *bytes) tag.push_back(kAlphabet[b % 32]);
    return tag;
}

// Shared by Top and PlayerStanding, so a row has the same keys in both answers.
json RowJson(const BoardRow& r) {
    return {{"rank", r.rank},
            {"player_id", r.player},
            {"name", r.name},
            {"tag", r.tag},
            {"score", r.score}};
}

/// The request's labels for the metrics: its route's pattern, never the path as asked.
struct RouteLabel {
    // Matched against the whole path by LabelOf, not searched for within it.
    std::regex pattern;
    std::string label;
};

// Built on the first call and then only read; C++ makes the initialization of a local static
// thread-safe, so pool threads may race to it. The list repeats the routes set in Routes: one
// added there and not here is counted as "other".
const std::vector<RouteLabel>& RouteLabels() {
    static const std::vector<RouteLabel> labels = [] {
        std::vector<RouteLabel> l;
        for (const char* route :
             {"/healthz", "/metrics", "/api/ip", "/api/players", "/api/players/{id}",
              "/api/tickets", "/api/runs", "/api/boards/{board}/top",
              "/api/boards/{board}/players/{id}", "/api/boards/{board}/players/{id}/replay"}) {
            // Each {name} becomes "one or more characters other than a slash": "/api/players/{id}"
            // turns into "/api/players/[^/]+", which matches /api/players/42 but not
            // /api/players/42/x. It is looser than the real route, so /api/players/abc is counted
            // under the same label although no handler takes it.
            std::string re =
                std::regex_replace(std::string(route), std::regex(R"(\{[a-z]+\})"), "[^/]+");
            l.push_back({std::regex(re), route});
        }
        return l;
    }();
    return labels;
}

// A path that fits no route shares the one label "other", so requests for made-up paths cannot
// each add a series to the metrics.
std::string LabelOf(const std::string& path) {
    for (const RouteLabel& r : RouteLabels())
        if (std::regex_match(path, r.pattern)) return r.label;
    return "other";
}

// One pool thread takes a request from the pre-routing handler to the post-routing one, so
// thread-local values join the two without a lock.
thread_local std::chrono::steady_clock::time_point requestStart;
// False while no start time belongs to the current request; the post-routing handler then reports
// 0 seconds instead of the time since an earlier request on this thread.
thread_local bool requestTimed = false;

/// A whole number from a query parameter within [low, high]; `fallback` when absent.
std::optional<std::int64_t> IntParam(const httplib::Request& req, const char* name,
                                     std::int64_t fallback, std::int64_t low, std::int64_t high) {
    // The fallback is returned without a range check, so callers must pass one within their own
    // limits. A parameter that is present but wrong gives nullopt, which the handlers turn into a
    // 400 rather than into the default.
    if (!req.has_param(name)) return fallback;
    const std::string v = req.get_param_value(name);
    std::int64_t n = 0;
    // from_chars stops at the first character that is not part of the number, so `end` must be the
    // text's end: "10" passes, "10x" does not. An empty value, a leading space or plus sign, and a
    // number too large for 64 bits are refused as well.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < low || n > high) return std::nullopt;
    return n;
}

}  // namespace

// The same id is given to the verifier, compared with each submitted run's "build" and shown by
// /healthz.
std::string GameServer::BuildId() {
    return engine::BuildId();
}

// Throws std::runtime_error when the folder is in use or no ticket key can be loaded. The lock is
// taken before the store is opened and the reruns folder is emptied, so a second server on the
// same folder stops before it disturbs the first.
GameServer::GameServer(ServerDef def) : def_(std::move(def)) {
    std::filesystem::create_directories(def_.dataDir);
    // One server per data folder: its reruns folder and key are its own.
    lockFd_ = ::open((def_.dataDir / "server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB fails at once instead of waiting for the other server to end. The lock belongs to
    // the open descriptor, not to the file's existence, so a server.lock left by a killed server
    // does not block the next start. O_CLOEXEC keeps executed child programs from inheriting the
    // descriptor, and the lock with it.
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error("another yorunge-server is using " + def_.dataDir.string());
    // With Redis settings the players, tickets and boards live outside the data folder; the lock,
    // the reruns folder and the default ticket key path stay in it either way.
    if (def_.redis)
        store_ = std::make_unique<RedisStore>(*def_.redis);
    else
        store_ = std::make_unique<SqliteStore>(def_.dataDir / "server.db");
    // Only a key file named in the settings must exist beforehand, so a mistyped path stops the
    // start. The default ticket.key is not checked here, and a key given as hex makes the check
    // unnecessary.
    if (def_.ticketKeyHex.empty() && !def_.ticketKeyFile.empty() &&
        !std::filesystem::is_regular_file(def_.ticketKeyFile))
        throw std::runtime_error("no ticket key file " + def_.ticketKeyFile.string());
    auto key =
        LoadTicketKey(def_.ticketKeyFile.empty() ? def_.dataDir / "ticket.key" : def_.ticketKeyFile,
                      def_.ticketKeyHex);
    if (!key) throw std::runtime_error(key.error());
    signer_ = std::make_unique<TicketSigner>(std::move(key).value());
    // These two values replace whatever the caller put there, and must be set before the Verifier
    // is made from def_.verifier below.
    def_.verifier.workDir = def_.dataDir / "reruns";
    def_.verifier.buildId = BuildId();
    std::error_code ec;
    // Runs while this server has no verifier yet, so no re-run in progress can lose its files. A
    // failure lands in `ec` and does not stop the start.
    std::filesystem::remove_all(def_.verifier.workDir, ec);  // a killed server's leftovers
    verifier_ = std::make_unique<Verifier>(def_.verifier);
    http_ = std::make_unique<httplib::Server>();
    // SubmitRun holds its thread until the verdict is in, so running and queued re-runs can occupy
    // workers + queue threads. The 4 more keep the other routes answering: with 2 workers and a
    // queue of 8 the pool has at least 14 threads, even if def_.threads is 8.
    const int threads = std::max(def_.threads, def_.verifier.workers + def_.verifier.queue + 4);
    // The library calls this when it starts to listen and owns the pool it gets, hence the bare
    // `new`.
    http_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // Address reuse for a quick restart, but not port sharing (the library's default also
    // sets SO_REUSEPORT): a second server started on a port in use must fail, not take half
    // of the first one's connections.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A longer body is answered with 413 by the library, and the error handler in Routes supplies
    // the text.
    http_->set_payload_max_length(def_.maxBodyBytes);
    // The limit is for each wait on the socket, not for the whole request: a client that goes
    // silent gives its pool thread back after this many seconds, while a slow but steady one may
    // take longer.
    http_->set_read_timeout(def_.ioTimeoutSeconds, 0);
    http_->set_write_timeout(def_.ioTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(def_.ioTimeoutSeconds);
    // A kept-alive connection occupies a pool thread while it lasts, so it is closed after 100
    // requests and other clients get a turn.
    http_->set_keep_alive_max_count(100);
    // An answer goes out at once: with Nagle's algorithm a reply written in two parts waits
    // for the client's delayed acknowledgement, 40 ms on Linux, on every kept-alive request.
    http_->set_tcp_nodelay(true);
    Routes();
}

// The HTTP server goes first because its handlers use the verifier, and the lock goes last because
// the verifier's work folder lies under it. Run uses http_, so a thread inside Run must have
// returned before this object is destroyed.
GameServer::~GameServer() {
    Stop();
    http_.reset();
    verifier_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Empty when the game can re-run runs, else a message for the operator. The trial run is one frame
// long with no input, so it cannot have finished: "run_not_ended" shows that the game started and
// judged it, and any other reason counts as a failure.
std::string GameServer::CheckGame() {
    const Verdict v = verifier_->RunNow(
        RunClaim{.seed = 1, .score = 0, .frames = 1, .width = 450, .height = 800, .recording = {}});
    if (v.reason == "run_not_ended") return {};
    return "the game " + def_.verifier.game.string() + " cannot re-run runs: " + v.detail;
}

// Empty on success, else the message to show. It is separate from Run, which blocks, so that the
// caller can report a failure or read the port before serving. With port 0 the system picks a free
// port, and port_ holds the real one.
std::string GameServer::Bind() {
    if (def_.port == 0) {
        port_ = http_->bind_to_any_port(def_.host);
        if (port_ <= 0) return "cannot listen on " + def_.host;
    } else {
        if (!http_->bind_to_port(def_.host, def_.port))
            return "cannot listen on " + def_.host + ":" + std::to_string(def_.port);
        port_ = def_.port;
    }
    return {};
}

// Blocks the calling thread until Stop is called from another one. Bind must have succeeded first.
void GameServer::Run() {
    http_->listen_after_bind();
}

// Asks the listening loop to end, upon which Run returns. The destructor calls it too, so it may
// be called twice.
void GameServer::Stop() {
    if (http_) http_->stop();
}

// Every error has this shape: a short code for the game in "error" and a sentence for people in
// "detail". The body is never empty, which is how the error handler in Routes knows an answer is
// already written.
void GameServer::Answer(httplib::Response& res, int status, const std::string& error,
                        const std::string& detail) {
    res.status = status;
    res.set_content(json{{"error", error}, {"detail", detail}}.dump(), "application/json");
}

// `reason` is also the key the rejection is counted under, so pass a fixed code and put what
// varies with the request into `detail`.
void GameServer::Refuse(httplib::Response& res, int status, const std::string& reason,
                        const std::string& detail) {
    metrics_.Rejection(reason);
    Answer(res, status, reason, detail);
}

// Returns the player's id, which is above 0, or 0 once the 401 answer is written; on 0 the caller
// must return without touching the answer. The token is "<id>.<secret>", as Register hands it out.
std::int64_t GameServer::Authenticate(const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    if (header.empty()) {
        Refuse(res, 401, "missing_token", "writes need \"Authorization: Bearer <token>\"");
        res.set_header("WWW-Authenticate", "Bearer");
        return 0;
    }
    // Every malformed or wrong token gets this same answer, so a client cannot learn from it
    // whether the id exists.
    auto bad = [&] {
        Refuse(res, 401, "bad_token", "the token is not one this server gave");
        res.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        return std::int64_t{0};
    };
    constexpr std::string_view kBearer = "Bearer ";
    // The length limit comes before the hashing below, so an oversized header costs next to
    // nothing. The scheme is compared with its exact case and one space.
    if (header.size() > 200 || header.compare(0, kBearer.size(), kBearer) != 0) return bad();
    const std::string token = header.substr(kBearer.size());
    const std::size_t dot = token.find('.');
    std::int64_t id = 0;
    if (dot == std::string::npos) return bad();
    // Everything before the first dot must be the number: "42.ab" gives 42, while "4x.ab" and
    // ".ab" are refused. Ids of 0 and below are refused too, because 0 is this method's own sign
    // of failure.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + dot, id);
    if (ec != std::errc() || end != token.data() + dot || id <= 0) return bad();
    const std::optional<PlayerRecord> player = store_->FindPlayer(id);
    // The digest is compared whatever the lookup found, so a wrong id costs as long as a
    // wrong secret.
    const std::string digest = Hex(Sha256(std::string_view(token).substr(dot + 1)));
    const std::string stored = player ? player->secretDigest : std::string(64, '0');
    // `!player` stands after the comparison on purpose: put first, it would skip the comparison
    // for unknown ids. It still refuses them whatever the comparison gave.
    if (!ConstantTimeEqual(digest, stored) || !player) return bad();
    return id;
}

// Called once, at the end of the constructor, when the store, signer and verifier that the
// handlers reach through `this` exist. For a routed request the order is pre-routing handler,
// route, post-routing handler.
void GameServer::Routes() {
    httplib::Server& h = *http_;
    h.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        requestStart = std::chrono::steady_clock::now();
        requestTimed = true;
        // A compressed body would be inflated past the body cap by the HTTP library; the
        // recording carries its own compression, which is capped.
        if (req.has_header("Content-Encoding")) {
            Refuse(res, 415, "compressed_body", "bodies are sent uncompressed");
            // Handled ends the routing here, so no route handler runs and the 415 goes out as
            // written; Unhandled lets the route lookup go on.
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Counted before the answer is written (the library's logger runs after), so a client
    // that reads the metrics right after an answer finds that answer counted.
    h.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const double seconds =
            requestTimed
                ? std::chrono::duration<double>(std::chrono::steady_clock::now() - requestStart)
                      .count()
                : 0.0;
        // Cleared after use, so an answer on this thread that never passed the pre-routing handler
        // does not reuse this start time.
        requestTimed = false;
        metrics_.Request(LabelOf(req.path), res.status, seconds);
    });
    h.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        // The library calls this for error statuses set by the handlers as well; those already
        // have their JSON body and must keep it. Only errors the library raised itself, such as an
        // unmatched path, get a text below.
        if (!res.body.empty()) return;
        if (res.status == 413)
            Refuse(res, 413, "body_too_large",
                   "the body is too large: at most " + std::to_string(def_.maxBodyBytes) +
                       " bytes of JSON");
        else if (res.status == 404)
            Answer(res, 404, "not_found", "no such route");
        else
            Answer(res, res.status, "bad_request", "the request could not be read");
    });
    // Whatever a route handler throws ends here, including the StoreError that SubmitRun passes
    // on. The client gets a fixed sentence, and the exception's own text goes to stderr only.
    h.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            std::string what = "internal error";
            bool store = false;
            try {
                // The handler receives only an exception_ptr, so it is thrown again to tell a
                // StoreError (503, worth a retry) from the rest (500).
                std::rethrow_exception(e);
            } catch (const StoreError& s) {
                what = std::string("store: ") + s.what();
                store = true;
            } catch (const std::exception& x) {
                what = x.what();
            }
            std::fprintf(stderr, "yorunge-server: %s\n", what.c_str());
            if (store) {
                // The store did not take or confirm the write (a shared store in a failover,
                // a full disk): nothing was acknowledged, and the same request may be sent
                // again.
                res.set_header("Retry-After", "2");
                Refuse(res, 503, "store_unavailable",
                       "the store did not confirm; nothing was acknowledged, try again");
            } else {
                Answer(res, 500, "internal_error", "the server failed; nothing was stored");
            }
        });

    // Asks neither the store nor the verifier: "ok" means that the HTTP server answers, not that
    // runs can be stored.
    h.Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(json{{"status", "ok"}, {"build", BuildId()}}.dump(), "application/json");
    });
    h.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        // The counters come from metrics_, while the two gauges are read from the verifier at this
        // moment. They are separate calls, so a run that starts between them may show in both.
        std::string text = metrics_.Text();
        text +=
            "# HELP yorunge_verify_queue Runs waiting for a re-run, and re-runs under way.\n"
            "# TYPE yorunge_verify_queue gauge\n";
        text += "yorunge_verify_queue{state=\"waiting\"} " + std::to_string(verifier_->waiting()) +
                "\n";
        text += "yorunge_verify_queue{state=\"running\"} " + std::to_string(verifier_->running()) +
                "\n";
        // The version is that of the Prometheus text format, which scrapers read from the content
        // type.
        res.set_content(text, "text/plain; version=0.0.4");
    });
    // Despite its path, this route answers with the time and no address.
    h.Get("/api/ip",
          [this](const httplib::Request& req, httplib::Response& res) { Time(req, res); });
    h.Post("/api/players",
           [this](const httplib::Request& req, httplib::Response& res) { Register(req, res); });
    // At most 18 digits always fit in 64 bits, whose signed maximum has 19, so the std::stoll
    // calls in the handlers cannot overflow. A longer id matches no route and gets the 404 for
    // unknown routes.
    h.Get(R"(/api/players/(\d{1,18}))",
          [this](const httplib::Request& req, httplib::Response& res) { Player(req, res); });
    h.Post("/api/tickets",
           [this](const httplib::Request& req, httplib::Response& res) { IssueTicket(req, res); });
    h.Post("/api/runs",
           [this](const httplib::Request& req, httplib::Response& res) { SubmitRun(req, res); });
    h.Get(R"(/api/boards/([a-z_]{1,40})/top)",
          [this](const httplib::Request& req, httplib::Response& res) { Top(req, res); });
    // A pattern must match the whole path, so this route does not catch the longer one ending in
    // /replay below.
    h.Get(
        R"(/api/boards/([a-z_]{1,40})/players/(\d{1,18}))",
        [this](const httplib::Request& req, httplib::Response& res) { PlayerStanding(req, res); });
    h.Get(R"(/api/boards/([a-z_]{1,40})/players/(\d{1,18})/replay)",
          [this](const httplib::Request& req, httplib::Response& res) { PlayerReplay(req, res); });
}

void GameServer::Time(const httplib::Request&, httplib::Response& res) {
    // The game reads "datetime" as the wall time with a fraction and an offset; the server's
    // clock is UTC, so the offset is always +00:00.
    const auto now = std::chrono::system_clock::now();
    // Cutting to whole seconds leaves a remainder of 0 to 999999 microseconds, which %06lld pads
    // to six digits: 7 ms past the second is 7000 and prints as .007000.
    const auto secs = std::chrono::floor<std::chrono::seconds>(now);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - secs).count();
    // The start of the UTC day; `secs - day` below is then the time since midnight, which hh_mm_ss
    // splits up.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(secs);
    const std::chrono::year_month_day ymd{day};
    const std::chrono::hh_mm_ss<std::chrono::seconds> hms{secs - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06lld+00:00",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()),
                  static_cast<long long>(micros));
    res.set_content(json{{"datetime", text},
                         {"utc_datetime", text},
                         {"utc_offset", "+00:00"},
                         {"timezone", "Etc/UTC"},
                         {"unixtime", secs.time_since_epoch().count()}}
                        .dump(),
                    "application/json");
}

namespace {

/// The body as a JSON object; nullopt (and the answer written) when it is not one.
std::optional<json> BodyObject(const httplib::Request& req, bool emptyIsObject,
                               const std::function<void(const std::string&)>& refuse) {
    // `emptyIsObject` is for requests without required fields: IssueTicket accepts an empty body,
    // Register and SubmitRun do not. `refuse` is called once, and only when nullopt is returned,
    // so the caller just returns.
    if (req.body.empty() && emptyIsObject) return json::object();
    // Must come before the parse, which is what it protects. The fields the handlers read are
    // plain strings and numbers, one level deep, so 8 leaves ample room.
    if (NestingDepth(req.body) > 8) {
        refuse("the body nests deeper than 8 levels");
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw, which
    // would have ended as a 500 in the exception handler.
    json j = json::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        refuse("the body is not a JSON object");
        return std::nullopt;
    }
    return j;
}

}  // namespace

// Needs no token, since it is where a player gets one. The name is checked and cleaned before
// anything is stored, so a refused request leaves no player behind.
void GameServer::Register(const httplib::Request& req, httplib::Response& res) {
    const auto body = BodyObject(
        req, false, [&](const std::string& d) { Refuse(res, 400, "malformed_json", d); });
    if (!body) return;
    const auto name = body->find("name");
    if (name == body->end() || !name->is_string()) {
        Refuse(res, 400, "bad_name", "\"name\" must be a string");
        return;
    }
    // Cleaned exactly as the game's name screen cleans a typed name.
    const std::optional<std::string> clean =
        engine::LocalGameServices::CleanName(name->get_ref<const std::string&>());
    if (!clean) {
        Refuse(res, 400, "bad_name", "the name is empty once cleaned, or not UTF-8");
        return;
    }
    // The secret is sent in this one answer, and the store gets only its digest, so a lost token
    // cannot be looked up again. For id 42 the token is "42." followed by the secret; Authenticate
    // splits it at that first dot.
    const std::string secret = RandomHex(32);
    const std::string tag = RandomTag();
    const std::int64_t id = store_->AddPlayer(*clean, tag, Hex(Sha256(secret)), Now());
    res.status = 201;
    res.set_content(json{{"player_id", id},
                         {"name", *clean},
                         {"tag", tag},
                         {"token", std::to_string(id) + "." + secret}}
                        .dump(),
                    "application/json");
}

// Open to anyone, so it shows the name and tag only, never the stored digest.
void GameServer::Player(const httplib::Request& req, httplib::Response& res) {
    const std::int64_t id = std::stoll(req.matches[1]);
    const std::optional<PlayerRecord> p = store_->FindPlayer(id);
    if (!p) {
        Answer(res, 404, "unknown_player", "no player " + std::to_string(id));
        return;
    }
    res.set_content(json{{"player_id", id}, {"name", p->name}, {"tag", p->tag}}.dump(),
                    "application/json");
}

// Nothing is stored here: seed, player, expiry and nonce travel in the signed ticket, and the
// store first hears of it when SubmitRun looks the nonce up. Tickets that are never used therefore
// leave nothing to clean up.
void GameServer::IssueTicket(const httplib::Request& req, httplib::Response& res) {
    const std::int64_t player = Authenticate(req, res);
    if (!player) return;
    if (!BodyObject(req, true,
                    [&](const std::string& d) { Refuse(res, 400, "malformed_json", d); }))
        return;
    Ticket t;
    // Below 2^31, so every client reads it as a plain number.
    t.seed = std::stoull(RandomHex(4), nullptr, 16) & 0x7fffffffu;
    t.player = player;
    t.expires = Now() + def_.ticketSeconds;
    // The store tracks a ticket's use under this value, so two tickets that happen to share a seed
    // remain distinct.
    t.nonce = RandomHex(16);
    res.status = 201;
    res.set_content(
        json{{"ticket", signer_->Sign(t)}, {"seed", t.seed}, {"expires", t.expires}}.dump(),
        "application/json");
}

// The checks go from cheap to costly: token, fields, build, ticket, recording, and only then the
// re-run. A refusal before ClaimTicket leaves the ticket usable; from there on the run either
// spends it or is stored under it. Ranks are looked up last and cannot undo an accepted run.
void GameServer::SubmitRun(const httplib::Request& req, httplib::Response& res) {
    const std::int64_t player = Authenticate(req, res);
    if (!player) return;
    const auto body = BodyObject(
        req, false, [&](const std::string& d) { Refuse(res, 400, "malformed_json", d); });
    if (!body) return;
    const json& j = *body;
    // The parser marks only whole numbers from 0 up to the 64-bit maximum as unsigned, so -1, 1.0
    // and anything larger fail here and the `get` calls below lose nothing.
    auto isCount = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_number_unsigned();
    };
    // `contains` must come first: `j` is const, and indexing a const JSON object with a key it
    // lacks is undefined behaviour.
    for (const char* key : {"ticket", "build", "recording"})
        if (!j.contains(key) || !j[key].is_string()) {
            Refuse(res, 400, "bad_field", std::string("\"") + key + "\" must be a string");
            return;
        }
    for (const char* key : {"seed", "score", "frames", "width", "height"})
        if (!isCount(key)) {
            Refuse(res, 400, "bad_field",
                   std::string("\"") + key + "\" must be a whole number of at least 0");
            return;
        }
    RunClaim claim;
    claim.seed = j["seed"].get<std::uint64_t>();
    const std::uint64_t score = j["score"].get<std::uint64_t>();
    const std::uint64_t frames = j["frames"].get<std::uint64_t>();
    const std::uint64_t width = j["width"].get<std::uint64_t>();
    const std::uint64_t height = j["height"].get<std::uint64_t>();
    // Checked on the 64-bit values, before the casts below: a width of 4294967376 cast to int
    // first would become 80 and pass.
    if (score > 100'000'000 || frames < 1 ||
        frames > static_cast<std::uint64_t>(def_.maxRunFrames) || width < 16 || height < 16 ||
        width > 4096 || height > 4096) {
        Refuse(res, 400, "bad_field",
               "score, frames (1 to " + std::to_string(def_.maxRunFrames) +
                   ") or the screen size (16 to 4096 pixels) is out of range");
        return;
    }
    claim.score = static_cast<std::int64_t>(score);
    claim.frames = static_cast<std::int64_t>(frames);
    claim.width = static_cast<int>(width);
    claim.height = static_cast<int>(height);
    const std::string& build = j["build"].get_ref<const std::string&>();
    // A recording is only input, so replaying it gives the same run only in the same build. At
    // most 64 characters of the client's text are repeated in the answer.
    if (build != BuildId()) {
        Refuse(res, 422, "other_build",
               "this server re-runs build " + BuildId() + " only; the run is of build '" +
                   build.substr(0, 64) + "'");
        return;
    }
    const TicketCheck check =
        signer_->Check(j["ticket"].get_ref<const std::string&>(), player, Now());
    // `check.ticket` is set only for a ticket that holds, and `check.error` is the code for the
    // refusal otherwise. Everything below relies on the ticket being there.
    if (!check.ticket) {
        Refuse(res, 422, check.error, "the ticket does not hold for this player now");
        return;
    }
    // Holds the player to the seed the server drew, so a run on a seed of the player's own choice
    // does not count.
    if (check.ticket->seed != claim.seed) {
        Refuse(res, 422, "seed_mismatch",
               "the ticket is for seed " + std::to_string(check.ticket->seed));
        return;
    }
    const std::string& encoded = j["recording"].get_ref<const std::string&>();
    // The second argument caps the recording, whose compression could otherwise make a small body
    // very large.
    DecodedRecording recording = DecodeRecording(encoded, def_.maxRecordingBytes);
    if (!recording.error.empty()) {
        Refuse(res, 422, recording.error, recording.detail);
        return;
    }
    // Input on the last frame itself is allowed: with 600 frames, frame 600 passes and 601 is
    // refused.
    if (recording.lastFrame > frames) {
        Refuse(res, 422, "recording_past_end",
               "the recording has input at frame " + std::to_string(recording.lastFrame) +
                   ", after the run's last frame");
        return;
    }
    // The decoded text goes to the re-run, while `encoded` stays for the claimer's digest below
    // and for storing.
    claim.recording = std::move(recording.text);
    // The submission as the ticket's claimer: the same run sent again (its answer lost with a
    // server that died or in a failover) is the same claimer, any other run is not.
    const std::string claimer =
        Hex(Sha256(j["ticket"].get_ref<const std::string&>() + "\n" + build + "\n" +
                   std::to_string(score) + "\n" + std::to_string(frames) + "\n" +
                   std::to_string(width) + "x" + std::to_string(height) + "\n" + encoded));
    // A spent ticket is refused before its run costs a re-run. The ticket is claimed once the
    // verdict is in, so a server that dies during a re-run leaves it usable.
    if (store_->TicketUsed(check.ticket->nonce, Now(), claimer)) {
        Refuse(res, 422, "ticket_used", "this ticket was used already");
        return;
    }
    // Empty when the queue has no room. `claim` is not moved away, because its seed, frames and
    // size are needed again for RecordRun.
    std::optional<std::future<Verdict>> pending = verifier_->Submit(claim);
    if (!pending) {
        // Roughly the time to work off a full queue: a mean of 3 s, a queue of 8 and 2 workers
        // give 12 s. The outer max keeps the wait at 1 s or more, the inner one avoids dividing by
        // zero.
        const int wait =
            std::max(1, static_cast<int>(std::ceil(meanVerifySeconds_.load() * def_.verifier.queue /
                                                   std::max(def_.verifier.workers, 1))));
        res.set_header("Retry-After", std::to_string(wait));
        Refuse(res, 503, "busy", "every re-run slot is taken; try again later");
        return;
    }
    // Holds this pool thread until the re-run is over, which the pool size chosen in the
    // constructor allows for.
    const Verdict v = pending->get();
    // A moving average that gives the newest run a tenth of the weight: with a mean of 3 s, a run
    // of 5 s moves it to 3.2 s. It feeds the Retry-After estimate above.
    meanVerifySeconds_.store(meanVerifySeconds_.load() * 0.9 + v.seconds * 0.1);
    // `rfind` at position 0 tests whether the text starts with "no folder". Any other rerun_failed
    // goes on below and spends the ticket, so the verifier's wording of that detail matters here.
    if (v.reason == "server_stopping" || v.reason == "rerun_other_build" ||
        (v.reason == "rerun_failed" && v.detail.rfind("no folder", 0) == 0)) {
        // The server's fault, not the run's: the ticket was not claimed and can be used again.
        std::fprintf(stderr, "yorunge-server: a run could not be re-run: %s\n", v.detail.c_str());
        if (v.reason == "server_stopping") res.set_header("Retry-After", "5");
        Refuse(res, v.reason == "server_stopping" ? 503 : 500, v.reason, v.detail);
        return;
    }
    // A refused run spends its ticket (the same run sent again is refused as used); an
    // accepted one holds it for this run alone.
    if (!store_->ClaimTicket(check.ticket->nonce, check.ticket->expires, Now(),
                             v.accepted ? claimer : "refused:" + claimer)) {
        // Two submissions with one ticket can both pass the TicketUsed check while neither has
        // claimed it; the claim decides, and the loser ends here after its re-run.
        Refuse(res, 422, "ticket_used", "this ticket was used already");
        return;
    }
    // Counted after the claim, so a submission that lost its ticket to another adds no
    // verification.
    metrics_.Verification(v.accepted, v.seconds);
    if (!v.accepted) {
        Refuse(res, 422, v.reason, v.detail);
        return;
    }
    // Taken once and used for both the stored run and the period keys below, so the ranks come
    // from the periods the run was counted in even if midnight passes in between.
    const std::int64_t at = Now();
    // The text already went through DecodeRecording, which `value()` relies on. The recording is
    // stored in its compressed form, and PlayerReplay encodes it again.
    const engine::Bytes bytes = engine::Base64Decode(encoded).value();
    const std::string compressed(bytes.begin(), bytes.end());
    try {
        // The score stored is the one the re-run reached, `v.score`, not the one the client
        // claimed.
        store_->RecordRun(AcceptedRun{.player = player,
                                      .score = v.score,
                                      .at = at,
                                      .seed = claim.seed,
                                      .build = build,
                                      .frames = claim.frames,
                                      .width = claim.width,
                                      .height = claim.height,
                                      .recording = compressed,
                                      .ticket = check.ticket->nonce});
    } catch (const StoreError&) {
        // Not acknowledged: the ticket is given back so the game can send the same run again
        // (the store counts a run under one ticket once, should this one have landed after
        // all). When even that fails the exception handler answers 503 all the same.
        try {
            store_->ReleaseTicket(check.ticket->nonce);
        } catch (const StoreError& e) {
            std::fprintf(stderr, "yorunge-server: could not give a ticket back: %s\n", e.what());
        }
        // Passes on the original StoreError, not one from ReleaseTicket, and the exception handler
        // turns it into the 503 with Retry-After.
        throw;
    }
    json boards = json::object();
    try {
        for (const std::string_view board : {kBestBoard, kTotalBoard}) {
            json periods = json::object();
            const auto keys = PeriodKeys(at);
            // Paired with `keys` by index, so the names must follow the order of PeriodKeys and be
            // as many as its keys. A period in which the player has no standing is left out of the
            // answer.
            const char* names[] = {"all", "day", "week"};
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (const auto st = store_->PlayerStanding(board, keys[i], player, 0))
                    periods[names[i]] = {{"period", keys[i]},
                                         {"rank", st->rank},
                                         {"of", st->of},
                                         {"score", st->score}};
            boards[std::string(board)] = periods;
        }
    } catch (const StoreError& e) {
        // The run is stored and confirmed: it is accepted, without the ranks this once (an
        // error here would have the game send it again, to be refused as a used ticket).
        std::fprintf(stderr, "yorunge-server: ranks after an accepted run: %s\n", e.what());
        // Ranks collected before the failure are dropped, so the game sees either the full set or
        // an empty object.
        boards = json::object();
    }
    res.set_content(json{{"accepted", true}, {"score", v.score}, {"boards", boards}}.dump(),
                    "application/json");
}

namespace {

// The route lets through any lowercase name of up to 40 characters; this narrows it to the two
// boards before the store is asked.
bool KnownBoard(const std::string& b) {
    return b == kBestBoard || b == kTotalBoard;
}

}  // namespace

void GameServer::Top(const httplib::Request& req, httplib::Response& res) {
    const std::string board = req.matches[1];
    if (!KnownBoard(board)) {
        Answer(res, 404, "unknown_board",
               "boards: " + std::string(kBestBoard) + ", " + std::string(kTotalBoard));
        return;
    }
    // An absent parameter arrives as an empty string, so what "no period" means is up to
    // ResolvePeriod.
    const auto period = ResolvePeriod(req.get_param_value("period"), Now());
    const auto n = IntParam(req, "n", 10, 1, 100);
    if (!period || !n) {
        // Written with Answer, so mistakes in a read request do not count among the rejections.
        Answer(res, 400, "bad_query", "period: all, day, week or a day:/week: key; n: 1 to 100");
        return;
    }
    json rows = json::array();
    for (const BoardRow& r : store_->Top(board, *period, static_cast<int>(*n)))
        rows.push_back(RowJson(r));
    // "of" is the size of the whole board, not the number of rows sent. It is read after the rows,
    // so a run stored in between can show in one and not the other.
    res.set_content(json{{"board", board},
                         {"period", *period},
                         {"of", store_->BoardSize(board, *period)},
                         {"rows", rows}}
                        .dump(),
                    "application/json");
}

void GameServer::PlayerStanding(const httplib::Request& req, httplib::Response& res) {
    const std::string board = req.matches[1];
    const std::int64_t player = std::stoll(req.matches[2]);
    if (!KnownBoard(board)) {
        Answer(res, 404, "unknown_board", "no board '" + board + "'");
        return;
    }
    const auto period = ResolvePeriod(req.get_param_value("period"), Now());
    // Unlike `n` in Top, 0 is allowed here. The upper limit of 50 bounds the answer and makes the
    // cast to int below lossless.
    const auto around = IntParam(req, "around", 5, 0, 50);
    if (!period || !around) {
        Answer(res, 400, "bad_query",
               "period: all, day, week or a day:/week: key; around: 0 to 50");
        return;
    }
    const auto st = store_->PlayerStanding(board, *period, player, static_cast<int>(*around));
    // Covers a player who does not exist as well as one without a score in this period; the answer
    // does not tell them apart.
    if (!st) {
        Answer(res, 404, "not_on_board", "the player has no score on this board and period");
        return;
    }
    json rows = json::array();
    for (const BoardRow& r : st->rows) rows.push_back(RowJson(r));
    res.set_content(json{{"board", board},
                         {"period", *period},
                         {"player_id", player},
                         {"rank", st->rank},
                         {"of", st->of},
                         {"score", st->score},
                         {"rows", rows}}
                        .dump(),
                    "application/json");
}

// Open to anyone, and sends what a re-run needs: seed, build, frame count, screen size and
// recording. The build matters because the recording fits only the build it was made with.
void GameServer::PlayerReplay(const httplib::Request& req, httplib::Response& res) {
    const std::string board = req.matches[1];
    const std::int64_t player = std::stoll(req.matches[2]);
    const auto period = ResolvePeriod(req.get_param_value("period"), Now());
    // A period that cannot be resolved gets the same 404 as a wrong board here, where Top and
    // PlayerStanding answer 400.
    if (board != kBestBoard || !period) {
        Answer(res, 404, "no_replays", "replays are kept for " + std::string(kBestBoard));
        return;
    }
    const auto replay = store_->FindReplay(board, *period, player);
    if (!replay) {
        Answer(res, 404, "no_replay", "no kept replay for this player and period");
        return;
    }
    // The stored recording is raw compressed bytes, which a JSON string cannot carry, so it goes
    // out in Base64, the form SubmitRun takes it in.
    res.set_content(json{{"score", replay->score},
                         {"seed", replay->seed},
                         {"build", replay->build},
                         {"frames", replay->frames},
                         {"width", replay->width},
                         {"height", replay->height},
                         {"recording", engine::Base64Encode(replay->recording)}}
                        .dump(),
                    "application/json");
}

}  // namespace server

/*
 * Turns the argument list and a few environment variables into a ServerDef, or into one error
 * text. Defaults and environment values are set first, the arguments then overwrite them from left
 * to right, and the checks that span several flags run last, so the order of the flags does not
 * matter to them. Parsing stops at the first bad argument. The definition is only meaningful when
 * the error is empty.
 */
#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace server {

// The flags here repeat the branches of ParseServerCommandLine by hand, so a flag added there
// needs a line here too.
const char* const kUsage =
    "usage: yorunge-server [--host ADDRESS] [--port N] [--data-dir DIR] [--game PATH]\n"
    "                      [--workers N] [--queue N] [--max-body BYTES] [--max-recording BYTES]\n"
    "                      [--threads N] [--io-timeout SECONDS] [--run-cpu-seconds N]\n"
    "                      [--run-timeout SECONDS] [--ticket-seconds N] [--max-run-frames N]\n"
    "                      [--ticket-key-file FILE]\n"
    "                      [--redis HOST:PORT[,HOST:PORT...] | --sentinel HOST:PORT[,...]\n"
    "                       [--redis-name NAME[,NAME...]]] [--redis-replicas N]\n"
    "                      [--redis-wait-ms MS] [--redis-retry-ms MS]\n"
    "The ticket key comes from YORUNGE_SERVER_TICKET_KEY (64 hex digits) when set, else from\n"
    "--ticket-key-file, else from DIR/ticket.key, made on first start. With --redis or\n"
    "--sentinel (the shared store: boards spread over the primaries given or named) every\n"
    "server needs the same key, so one of the first two must be given. Redis passwords come\n"
    "from YORUNGE_SERVER_REDIS_PASSWORD and YORUNGE_SERVER_SENTINEL_PASSWORD.\n";

namespace {

// Takes the whole of `s` as one decimal number within low and high, both included. from_chars
// stops at the first character it cannot use, so comparing `end` with the end of the text is what
// refuses "80x"; a number too big for T fails through `ec`. `out` may already hold an out-of-range
// value when this returns false, so the caller must not use it then.
template <class T>
bool Number(const std::string& s, T& out, T low, T high) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= low &&
           out <= high;
}

/// "a,b,c" of names Sentinel knows masters by; empty when any is not one.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // With `<=` a trailing comma still yields one last, empty name: for "a," the second round
    // starts at 2, the size of the text, and the list is refused. For "a,b" the second name ends
    // at 3, `from` becomes 4 and the loop ends.
    while (from <= text.size()) {
        // find gives npos after the last comma; the min turns that into the end of the text.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        std::string name = text.substr(from, comma - from);
        if (name.empty() || name.size() > 64) return {};
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        for (char c : name)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
                return {};
        out.push_back(std::move(name));
        from = comma + 1;
    }
    return out;
}

// A variable that is set but empty counts as unset. With neither one the folder is relative to the
// working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "yorunge-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "yorunge-server";
    return "yorunge-server-data";
}

}  // namespace

ServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args,
                                         const std::string& selfPath) {
    ServerCommandLine r;
    ServerDef& d = r.def;
    d.dataDir = DefaultDataDir();
    d.verifier.game = std::filesystem::path(selfPath).parent_path() / "yorunge";
    // Taken as it stands; whether it is 64 hex digits is not checked here.
    if (const char* key = std::getenv("YORUNGE_SERVER_TICKET_KEY")) d.ticketKeyHex = key;
    // Filled apart from `d` and moved in at the end only if primaries or sentinels were given, so
    // a password or a replica count alone does not turn on the shared store.
    RedisDef redis;
    if (const char* p = std::getenv("YORUNGE_SERVER_REDIS_PASSWORD")) redis.password = p;
    if (const char* p = std::getenv("YORUNGE_SERVER_SENTINEL_PASSWORD")) redis.sentinelPassword = p;
    bool names = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help takes no value and does not end the parse, so an error in a later argument is still
        // reported beside it.
        if (a == "--help" || a == "-h") {
            r.help = true;
            continue;
        }
        // From here on an argument needs a value after it. The last one has none: if it starts
        // with "--" it is told so, even when the flag is unknown, and otherwise it is an unknown
        // argument.
        if (i + 1 >= args.size()) {
            r.error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument '" + a + "'";
            return r;
        }
        // The next argument is the value whatever it looks like, so "--host --port" sets the host
        // to "--port".
        const std::string& v = args[++i];
        // Parses `v` as the field's own type, so one helper serves fields of different integer
        // types, and words the error with the limits given.
        auto count = [&](auto& out, auto low, auto high) {
            using T = std::remove_reference_t<decltype(out)>;
            if (Number<T>(v, out, static_cast<T>(low), static_cast<T>(high))) return true;
            r.error = a + " wants a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", not '" + v + "'";
            return false;
        };
        bool ok = true;
        if (a == "--host") {
            d.host = v;
        } else if (a == "--port") {
            ok = count(d.port, 0, 65535);
        } else if (a == "--data-dir") {
            d.dataDir = v;
        } else if (a == "--game") {
            d.verifier.game = std::filesystem::absolute(v);
        } else if (a == "--workers") {
            ok = count(d.verifier.workers, 1, 256);
        } else if (a == "--queue") {
            ok = count(d.verifier.queue, 0, 4096);
        } else if (a == "--max-body") {
            // The shift counts in MiB: 64 << 20 is 67108864 bytes.
            ok = count(d.maxBodyBytes, 1024, 64 << 20);
        } else if (a == "--max-recording") {
            ok = count(d.maxRecordingBytes, 1024, 256 << 20);
        } else if (a == "--threads") {
            ok = count(d.threads, 1, 1024);
        } else if (a == "--io-timeout") {
            ok = count(d.ioTimeoutSeconds, 1, 600);
        } else if (a == "--run-cpu-seconds") {
            ok = count(d.verifier.cpuSeconds, 1, 3600);
        } else if (a == "--run-timeout") {
            ok = count(d.verifier.wallSeconds, 1, 7200);
        } else if (a == "--ticket-seconds") {
            // At most seven days, 604800 seconds.
            ok = count(d.ticketSeconds, 10, 7 * 86400);
        } else if (a == "--max-run-frames") {
            ok = count(d.maxRunFrames, 1, 10'000'000);
        } else if (a == "--ticket-key-file") {
            d.ticketKeyFile = v;
        } else if (a == "--redis" || a == "--sentinel") {
            // A repeated flag replaces the earlier list and does not add to it.
            const auto endpoints = ParseEndpoints(v);
            if (!endpoints) {
                r.error = a + " wants HOST:PORT[,HOST:PORT...], not '" + v + "'";
                return r;
            }
            (a == "--redis" ? redis.primaries : redis.sentinels) = *endpoints;
        } else if (a == "--redis-name") {
            redis.names = SplitNames(v);
            names = true;
            if (redis.names.empty()) {
                r.error = "--redis-name wants NAME[,NAME...] of letters, digits, '.', '_', '-'";
                return r;
            }
        } else if (a == "--redis-replicas") {
            ok = count(redis.replicas, 0, 16);
        } else if (a == "--redis-wait-ms") {
            ok = count(redis.waitMs, 1, 60'000);
        } else if (a == "--redis-retry-ms") {
            ok = count(redis.retryMs, 0, 60'000);
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
        if (!ok) return r;
    }
    // These checks wait until all arguments are read, since --redis-name may come before
    // --sentinel.
    if (!redis.primaries.empty() && !redis.sentinels.empty()) {
        r.error = "--redis names the primaries, --sentinel asks for them: give one of the two";
    } else if (names && redis.sentinels.empty()) {
        r.error = "--redis-name names masters for --sentinel to find";
    } else if (!redis.primaries.empty() || !redis.sentinels.empty()) {
        if (redis.names.empty()) redis.names = {"yorunge"};
        // The default key file lies in the data folder, where each server would make its own key,
        // so the shared store asks for a key from one of the two explicit sources.
        if (d.ticketKeyHex.empty() && d.ticketKeyFile.empty())
            r.error =
                "with the shared store every server needs the same ticket key: set "
                "YORUNGE_SERVER_TICKET_KEY or give --ticket-key-file";
        d.redis = std::move(redis);
    }
    return r;
}

}  // namespace server

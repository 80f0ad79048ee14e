/*
 * Gives argument lists to ParseServerCommandLine and checks either the shared store settings it
 * fills in or the error it reports. A row with an empty error must parse and set def.redis; in the
 * others the given text must occur somewhere in the message. After the table come the defaults,
 * the parsed values and the case without flags.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "server/ServerOptions.h"

namespace {

// The shared store's flags: direct primaries or Sentinel masters, never both; a shared store
// needs a ticket key every server is given, never one each server makes for itself.
TEST(ServerOptions, SharedStoreFlags) {
    ::unsetenv("YORUNGE_SERVER_TICKET_KEY");
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the error, or empty when good
    };
    // The rows with a bad address also lack a key file, yet the complaint about the address must
    // appear. A trailing comma leaves an empty last entry, which is refused rather than skipped.
    const Case cases[] = {
        {{"--redis", "127.0.0.1:6379", "--ticket-key-file", "/k"}, ""},
        {{"--redis", "127.0.0.1:7001,127.0.0.1:7002", "--ticket-key-file", "/k"}, ""},
        {{"--sentinel", "127.0.0.1:26379,localhost:26380", "--redis-name", "a,b",
          "--ticket-key-file", "/k"},
         ""},
        {{"--redis", "127.0.0.1:6379"}, "same ticket key"},
        {{"--redis", "127.0.0.1"}, "wants HOST:PORT"},
        {{"--redis", "127.0.0.1:0"}, "wants HOST:PORT"},
        {{"--redis", "127.0.0.1:6379,"}, "wants HOST:PORT"},
        {{"--redis", "a;b:1"}, "wants HOST:PORT"},
        {{"--redis", "127.0.0.1:1", "--sentinel", "127.0.0.1:2", "--ticket-key-file", "/k"},
         "give one of the two"},
        {{"--redis-name", "x"}, "for --sentinel"},
        {{"--sentinel", "127.0.0.1:2", "--redis-name", "a b", "--ticket-key-file", "/k"},
         "--redis-name wants"},
        {{"--redis", "127.0.0.1:1", "--redis-replicas", "17", "--ticket-key-file", "/k"},
         "--redis-replicas wants"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto cl = server::ParseServerCommandLine(c.args, "/opt/yorunge-server");
        if (c.error.empty()) {
            EXPECT_EQ(cl.error, "");
            ASSERT_TRUE(cl.def.redis);
        } else {
            EXPECT_NE(cl.error.find(c.error), std::string::npos) << cl.error;
        }
    }
    // The brackets keep the colons of an IPv6 address apart from the one before the port, and the
    // host is stored without them. No name or replica count is given, so "yorunge" and 1 are
    // defaults, while 250 comes from the flag.
    const auto sentinel = server::ParseServerCommandLine(
        {"--sentinel", "[::1]:26379", "--ticket-key-file", "/k", "--redis-wait-ms", "250"}, "/x");
    ASSERT_TRUE(sentinel.def.redis);
    EXPECT_EQ(sentinel.def.redis->names, std::vector<std::string>{"yorunge"});
    EXPECT_EQ(sentinel.def.redis->sentinels.at(0).host, "::1");
    EXPECT_EQ(sentinel.def.redis->waitMs, 250);
    EXPECT_EQ(sentinel.def.redis->replicas, 1);
    EXPECT_FALSE(server::ParseServerCommandLine({}, "/x").def.redis);
}

}  // namespace

/*
 * Checks the decoding of recordings, the signing of tickets and the loading of the ticket key by
 * direct calls, with no server running. A small script is deflated, Base64-encoded and sent
 * through DecodeRecording, then damaged variants must each give their own error code. Tickets are
 * signed with a fixed key and checked whole, altered, cut and late. The key loader gets one whole
 * key and several broken ones.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "server/Recording.h"
#include "server/Secrets.h"
#include "server/Tickets.h"

namespace {

using server::DecodeRecording;

// Four newlines but three expected lines: the blank one stays in the text and is not counted. The
// last frame, 300, comes from the final line, whose spaces after the colons must parse as well.
const std::string kScript =
    "{\"frame\":126,\"kind\":\"down\",\"x\":225.0,\"y\":400.0}\n"
    "{\"frame\":127,\"kind\":\"up\",\"x\":225.0,\"y\":400.0}\n"
    "\n"
    "{\"frame\": 300, \"kind\": \"tap\", \"control\": \"AnaMenu/PlayButton\"}\n";

std::string B64(const std::string& bytes) {
    return engine::Base64Encode(bytes);
}

TEST(Recording, DecodesWhatTheGameRecorded) {
    const auto r = DecodeRecording(B64(server::DeflateRecording(kScript)), 1 << 20);
    ASSERT_EQ(r.error, "") << r.detail;
    EXPECT_EQ(r.text, kScript);
    EXPECT_EQ(r.lines, 3u);
    EXPECT_EQ(r.lastFrame, 300u);
}

TEST(Recording, RefusesDamagedAndOversizedRecordings) {
    const std::string z = server::DeflateRecording(kScript);
    struct Case {
        const char* what;
        std::string base64;
        std::size_t cap;
        const char* error;
    };
    // The oversized case deflates 1 << 20 newlines (1,048,576 bytes) against a cap of 1 << 19
    // (524,288), so the cap has to apply to the inflated size. The last two cases inflate well and
    // fail on their content.
    const Case cases[] = {
        {"not Base64", "a$b=", 1 << 20, "recording_not_base64"},
        {"not compressed", B64(kScript), 1 << 20, "recording_not_zlib"},
        {"cut short", B64(z.substr(0, z.size() - 3)), 1 << 20, "recording_not_zlib"},
        {"bytes after the stream", B64(z + "junk"), 1 << 20, "recording_not_zlib"},
        {"empty", "", 1 << 20, "recording_not_zlib"},
        {"inflates past the cap", B64(server::DeflateRecording(std::string(1 << 20, '\n'))),
         1 << 19, "recording_too_large"},
        {"a line that is not JSON", B64(server::DeflateRecording(kScript + "frame 9\n")), 1 << 20,
         "recording_malformed"},
        {"an unknown kind", B64(server::DeflateRecording("{\"frame\":1,\"kind\":\"swipe\"}\n")),
         1 << 20, "recording_malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = DecodeRecording(c.base64, c.cap);
        EXPECT_EQ(r.error, c.error) << r.detail;
        // A refusal hands back no text, not even the good lines that came before a bad one.
        EXPECT_TRUE(r.text.empty());
    }
}

// A ticket holds only as signed: any field changed, another key, another player or a time past
// its expiry is refused with its reason.
TEST(Tickets, HoldOnlyAsSignedForTheirPlayerUntilExpiry) {
    const server::TicketSigner signer(engine::Bytes(32, 7));
    const server::Ticket t{
        .seed = 123456, .player = 42, .expires = 1000, .nonce = std::string(32, 'c')};
    const std::string text = signer.Sign(t);
    const auto good = signer.Check(text, 42, 999);
    ASSERT_TRUE(good.ticket) << good.error;
    EXPECT_EQ(good.ticket->seed, 123456u);
    EXPECT_EQ(good.ticket->nonce, t.nonce);
    // The expiry second itself still counts: with expires = 1000 a check at 1000 holds, and the
    // "expired" case below fails at 1001.
    EXPECT_TRUE(signer.Check(text, 42, 1000).ticket);

    // The text searched for must occur in the signed ticket, or replace() throws out_of_range. The
    // dots in the arguments pin the match to a whole field.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = text;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const server::TicketSigner otherKey(engine::Bytes(32, 8));
    struct Case {
        const char* what;
        std::string text;
        std::int64_t player, now;
        const char* error;
    };
    // "player changed" also asks as player 43, so the ticket names the player asking and only the
    // signature gives it away. The leading zero leaves the number at 123456 and changes only the
    // text, which is refused too.
    const Case cases[] = {
        {"seed changed", replaced(".123456.", ".123457."), 42, 999, "ticket_forged"},
        {"seed with a leading zero", replaced(".123456.", ".0123456."), 42, 999, "ticket_forged"},
        {"expiry moved", replaced(".1000.", ".9000."), 42, 999, "ticket_forged"},
        {"player changed", replaced(".42.", ".43."), 43, 999, "ticket_forged"},
        {"another key", otherKey.Sign(t), 42, 999, "ticket_forged"},
        {"another player", text, 43, 999, "ticket_other_player"},
        {"expired", text, 42, 1001, "ticket_expired"},
        {"cut", text.substr(0, text.size() - 1), 42, 999, "ticket_malformed"},
        {"a field more", text + ".00", 42, 999, "ticket_malformed"},
        {"empty", "", 42, 999, "ticket_malformed"},
        {"other version", replaced("v1.", "v2."), 42, 999, "ticket_malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = signer.Check(c.text, c.player, c.now);
        EXPECT_FALSE(r.ticket);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(Secrets, TheTicketKeySettingMustBeAWholeKey) {
    EXPECT_TRUE(server::LoadTicketKey("/nonexistent/key", std::string(64, 'f')));
    // One digit short, the right length but not hexadecimal, and valid hexadecimal that is far too
    // short.
    for (const std::string& bad : {std::string(63, 'f'), std::string(64, 'g'), std::string("00")}) {
        const auto k = server::LoadTicketKey("/nonexistent/key", bad);
        EXPECT_FALSE(k);
        // The error names the setting, never its value.
        EXPECT_EQ(k.error().find(bad), std::string::npos);
    }
}

}  // namespace

/*
 * Turns a Ticket into signed text and back. Sign appends an HMAC-SHA256 of Body's text; Check
 * splits the text, parses the fields, rebuilds Body from them and compares text and signature
 * before it looks at owner and expiry. The key is the one thing kept between calls, so a ticket
 * used twice is not noticed here.
 */
#include "server/Tickets.h"

#include <charconv>
#include <vector>

#include "server/Secrets.h"

namespace server {
namespace {

std::string Body(const Ticket& t) {
    return "v1." + std::to_string(t.seed) + "." + std::to_string(t.player) + "." +
           std::to_string(t.expires) + "." + t.nonce;
}

template <class T>
bool Number(std::string_view s, T& out) {
    // The largest uint64_t, 18446744073709551615, has 20 digits.
    if (s.empty() || s.size() > 20) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "12x" parses as 12 but stops at the x, so it fails; overflow shows in ec.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string TicketSigner::Sign(const Ticket& t) const {
    const std::string body = Body(t);
    return body + "." + Hex(HmacSha256(key_, body));
}

TicketCheck TicketSigner::Check(std::string_view text, std::int64_t player,
                                std::int64_t now) const {
    TicketCheck r;
    if (text.size() > 256) {
        r.error = "ticket_malformed";
        return r;
    }
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    // Room for a seventh part lets a text with too many dots fail the count of six.
    while (parts.size() < 7) {
        const std::size_t dot = text.find('.', from);
        parts.push_back(text.substr(from, dot == std::string_view::npos ? dot : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    Ticket t;
    if (parts.size() != 6 || parts[0] != "v1" || !Number(parts[1], t.seed) ||
        !Number(parts[2], t.player) || !Number(parts[3], t.expires) || parts[4].size() != 32 ||
        !FromHex(parts[4]) || parts[5].size() != 64) {
        r.error = "ticket_malformed";
        return r;
    }
    t.nonce = std::string(parts[4]);
    // The signature is checked over the text as sent, so any change to a field, even one that
    // parses to the same number, is a forgery.
    const std::string_view body = text.substr(0, text.size() - 65);
    if (body != Body(t) || !ConstantTimeEqual(parts[5], Hex(HmacSha256(key_, body)))) {
        r.error = "ticket_forged";
        return r;
    }
    if (t.player != player) {
        r.error = "ticket_other_player";
        return r;
    }
    // A ticket is still good in the second equal to expires.
    if (now > t.expires) {
        r.error = "ticket_expired";
        return r;
    }
    r.ticket = std::move(t);
    return r;
}

}  // namespace server

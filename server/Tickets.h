// Run tickets: before a run the player asks for one; it names the seed the run must be played
// with and is signed by the server, so a submitted run can be tied to a seed the server chose,
// to its player and to a time, and be used once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/CryptoResult.h"

namespace server {

struct Ticket {
    std::uint64_t seed = 0;
    std::int64_t player = 0;
    /// Seconds since 1970 (UTC) after which the ticket is refused.
    std::int64_t expires = 0;
    /// 32 hex digits of randomness: what makes two tickets for one player different, and the
    /// key under which a used ticket is remembered.
    std::string nonce;
};

struct TicketCheck {
    std::optional<Ticket> ticket;
    /// Empty when good: "ticket_malformed", "ticket_forged", "ticket_expired" or
    /// "ticket_other_player".
    std::string error;
};

class TicketSigner {
  public:
    /// `key`: 32 secret bytes (never logged).
    explicit TicketSigner(engine::Bytes key) : key_(std::move(key)) {}

    /// "v1.<seed>.<player>.<expires>.<nonce>.<HMAC-SHA256 hex>".
    std::string Sign(const Ticket& t) const;
    /// Parses and checks a ticket text for `player` at `now`: form, signature (compared in
    /// constant time), expiry and owner.
    TicketCheck Check(std::string_view text, std::int64_t player, std::int64_t now) const;

  private:
    engine::Bytes key_;
};

}  // namespace server

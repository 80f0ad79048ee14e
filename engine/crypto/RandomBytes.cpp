/*
 * Fills a fresh buffer from RAND_bytes; a count of zero succeeds without calling it.
 */
#include "engine/crypto/RandomBytes.h"

#include <openssl/rand.h>

#include <climits>

namespace engine {

CryptoResult<Bytes> RandomBytes(std::size_t count) {
    // RAND_bytes takes an int, so the cast below must not narrow count.
    if (count > static_cast<std::size_t>(INT_MAX))
        return CryptoResult<Bytes>::Fail("random: request too large");
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        return CryptoResult<Bytes>::Fail("random: generator failed");
    return CryptoResult<Bytes>::Ok(std::move(out));
}

}  // namespace engine

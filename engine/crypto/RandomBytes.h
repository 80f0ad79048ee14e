// Cryptographically strong random bytes from OpenSSL's generator.
#pragma once

#include "engine/crypto/CryptoResult.h"

namespace engine {

/// count bytes from RAND_bytes; an error when the generator is not seeded or fails.
CryptoResult<Bytes> RandomBytes(std::size_t count);

}  // namespace engine

/*
 * Checks the Base64 codec, AES-256 in CBC mode with PKCS7 padding, and the random byte source.
 * Known vectors pin the exact output, round trips cover the lengths around block edges, and
 * damaged input must come back as an error result. Each call returns a CryptoResult, so ok() is
 * checked before value() is read wherever the outcome is under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes256Cbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/RandomBytes.h"

namespace engine {
namespace {

// Turns each pair of digits into one byte, so "0a1f" gives 10 and 31. A single digit left at the
// end is ignored, and std::stoi throws if a pair does not start with a hex digit.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::string AsText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(Base64, MatchesTheStandardVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Three bytes become four characters, so one byte left over needs two '=' and two bytes need
    // one. The last two cases use high bytes to reach '/' and '+', which plain letters do not: ff
    // fe fd splits into the 6-bit values 63, 63, 59, 61, giving "//79".
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xff\xfe\xfd", "//79"},
                          {"\xfb\xef", "++8="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded);
        const CryptoResult<Bytes> back = Base64Decode(c.encoded);
        ASSERT_TRUE(back.ok()) << c.encoded << ": " << back.error();
        EXPECT_EQ(AsText(back.value()), c.plain);
    }
}

TEST(Base64, RejectsEverythingThatIsNotStrictStandardBase64) {
    // For the unused bits: "Zg==" is "f", with 'g' worth 32, or 100000 in bits. Only the top two
    // bits belong to the byte. 'h' is 33, so a bit is set among the four that must be zero, and a
    // lenient decoder would read both texts as "f".
    const char* bad[] = {"Zg=",     // length not a multiple of 4
                         "Zm9v\n",  // line break
                         "Zm 9v",   // space
                         "Zm9v Yg==",
                         "Z===",      // too much padding
                         "Zg==Zg==",  // padding in the middle
                         "Zm=v",      // data after padding
                         "Zh==",      // unused bits set
                         "Zm9=",      // unused bits set
                         "Zm9-",      // url-safe alphabet
                         "Zm9_"};
    for (const char* text : bad) {
        const CryptoResult<Bytes> r = Base64Decode(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_FALSE(r.error().empty()) << text;
    }
}

TEST(Aes256Cbc, MatchesTheNistVectorAndPadsWithAWholeBlock) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256), first block.
    const AesKey key{FromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f"),
                     FromHex("000102030405060708090a0b0c0d0e0f")};
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const CryptoResult<Bytes> cipher = AesCbcEncrypt(key, plain.data(), plain.size());
    ASSERT_TRUE(cipher.ok());
    ASSERT_EQ(cipher.value().size(), 32u);  // PKCS7 adds a full block to aligned input
    // In CBC a block depends only on itself and the blocks before it, so the added padding block
    // leaves the first 16 bytes equal to the vector.
    EXPECT_EQ(Bytes(cipher.value().begin(), cipher.value().begin() + 16),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    const CryptoResult<Bytes> back = AesCbcDecrypt(key, cipher.value());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), plain);
}

TEST(Aes256Cbc, RoundTripsEveryLengthAroundTheBlockSize) {
    const AesKey key{Bytes(32, 0x41), Bytes(16, 0x07)};
    // The range crosses the edges at 16, 32 and 48. Padding is at least one byte: 15 bytes encrypt
    // to 16, 16 bytes to 32, and an empty text to 16.
    for (std::size_t n = 0; n <= 49; ++n) {
        const std::string plain(n, static_cast<char>('a' + n % 26));
        const CryptoResult<Bytes> cipher = AesCbcEncrypt(key, plain);
        ASSERT_TRUE(cipher.ok());
        EXPECT_EQ(cipher.value().size(), (n / 16 + 1) * 16);
        const CryptoResult<Bytes> back = AesCbcDecrypt(key, cipher.value());
        ASSERT_TRUE(back.ok()) << n;
        EXPECT_EQ(AsText(back.value()), plain);
    }
}

TEST(Aes256Cbc, ReportsDamageAndWrongSecretsAsErrors) {
    const AesKey key{Bytes(32, 0x41), Bytes(16, 0x07)};
    // The 23 bytes of text pad to 32, so the truncated copy below has 31 and is no longer whole
    // blocks.
    const Bytes cipher =
        AesCbcEncrypt(key, std::string_view("{\"vers\":1,\"_altin\":250}")).value();

    AesKey wrongKey = key;
    // The ciphertext has room for padding but no checksum, so a wrong key shows up as padding that
    // does not parse. Key, IV and text are fixed, which makes the outcome the same on each run.
    wrongKey.key[5] ^= 0x01;
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    Bytes lastBlockChanged = cipher;
    lastBlockChanged.back() ^= 0x5A;

    EXPECT_FALSE(AesCbcDecrypt(wrongKey, cipher).ok());
    EXPECT_FALSE(AesCbcDecrypt(key, truncated).ok());
    EXPECT_FALSE(AesCbcDecrypt(key, lastBlockChanged).ok());
    // Even an empty text encrypts to one block, so empty ciphertext cannot be valid.
    EXPECT_FALSE(AesCbcDecrypt(key, Bytes{}).ok());
    // First a key of 16 bytes instead of 32, then an IV of 8 bytes instead of 16.
    EXPECT_FALSE(AesCbcEncrypt(AesKey{Bytes(16, 1), Bytes(16, 1)}, std::string_view("x")).ok());
    EXPECT_FALSE(AesCbcEncrypt(AesKey{Bytes(32, 1), Bytes(8, 1)}, std::string_view("x")).ok());
}

TEST(RandomBytes, GivesTheRequestedCountAndDiffersBetweenCalls) {
    const CryptoResult<Bytes> a = RandomBytes(16);
    const CryptoResult<Bytes> b = RandomBytes(16);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.value().size(), 16u);
    EXPECT_NE(a.value(), b.value());
    // Asking for zero bytes is a success, not an error.
    EXPECT_TRUE(RandomBytes(0).ok());
}

}  // namespace
}  // namespace engine

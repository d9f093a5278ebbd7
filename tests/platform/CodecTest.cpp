/*
 * Checks the SHA-256, Base64 and AES-256-CBC helpers against published vectors, by round trips and
 * with malformed input. Bad input to decoding or to the cipher gives an empty optional instead of
 * an exception, and the AES functions can also fill an error text. The AES tests share one key and
 * IV, and rely on padding that always adds between 1 and 16 bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/Aes.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Sha256.h"

namespace {

using namespace platform::codec;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Reads two digits per byte. A last odd digit is dropped, and std::stoi throws if a pair does not
// start with a hex digit.
std::vector<uint8_t> Hex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

TEST(Sha256Test, MatchesTheStandardVectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<uint8_t> all;
    // Counts down from 255, so the full array holds each byte value once.
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<uint8_t>(255 - i));
    }
    // Lengths 250 to 256 leave remainders of 1, 2 and 0 when divided by three, so two, one and no
    // padding characters all occur. The output is long enough to show that no line breaks are put
    // in.
    for (size_t length = 250; length <= all.size(); ++length) {
        const std::span<const uint8_t> part(all.data(), length);
        const std::string text = Base64Encode(part);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(Base64Decode(text), std::vector<uint8_t>(part.begin(), part.end()));
    }
}

TEST(Base64Test, RejectsMalformedText) {
    // Decoding is strict, so each byte string has a single accepted spelling. In "Zh==" the h
    // stands for 100001, whose last four bits belong to no byte; only g, 100000, leaves them zero.
    const char* malformed[] = {
        "Zg",        // length not a multiple of four
        "Zg=",       // length not a multiple of four
        "Zm9vY",     // length not a multiple of four
        "Zm9v!A==",  // character outside the alphabet
        "Zm9v\nYg==",
        "Zm9-",      // URL-safe alphabet is not accepted
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zg==",  // padding in the middle
        "Zm=v",      // padding before data
        "Zh==",      // padding bits not zero
        "Zm9=",      // padding bits not zero
    };
    for (const char* text : malformed) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    }
    // The explicit length makes the zero byte the fourth character. As a plain C string this would
    // be "Zg=" and would fail for its length instead.
    EXPECT_EQ(Base64Decode(std::string_view("Zg=\0", 4)), std::nullopt);
}

class AesTest : public testing::Test {
protected:
    // The CBC-AES256 example of NIST SP 800-38A.
    const std::vector<uint8_t> key_ =
        Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::vector<uint8_t> iv_ = Hex("000102030405060708090a0b0c0d0e0f");
};

TEST_F(AesTest, MatchesTheReferenceCipherAndAddsOneFullPaddingBlock) {
    const auto plain =
        Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto expected =
        Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
            "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    const auto cipher = AesCbcEncrypt(plain, key_, iv_);
    ASSERT_TRUE(cipher);
    // The plain text is 64 bytes, exactly four blocks, so the padding takes a whole block of its
    // own and the result is 80 bytes. The reference has no padding, so only the first 64 bytes are
    // compared with it.
    ASSERT_EQ(cipher->size(), plain.size() + kAesBlockSize);
    EXPECT_EQ(std::vector<uint8_t>(cipher->begin(), cipher->begin() + 64), expected);
    EXPECT_EQ(AesCbcDecrypt(*cipher, key_, iv_), plain);
}

TEST_F(AesTest, RoundTripsEveryLengthAroundTheBlockSize) {
    for (size_t length = 0; length <= 33; ++length) {
        std::vector<uint8_t> plain(length);
        for (size_t i = 0; i < length; ++i) {
            plain[i] = static_cast<uint8_t>(i * 37 + 1);
        }
        const auto cipher = AesCbcEncrypt(plain, key_, iv_);
        ASSERT_TRUE(cipher);
        // The size is rounded up to the next block, and a full block still gains one: 0 and 15
        // bytes give 16, 16 bytes give 32, and 33 bytes give 48.
        EXPECT_EQ(cipher->size(), (length / kAesBlockSize + 1) * kAesBlockSize);
        EXPECT_EQ(AesCbcDecrypt(*cipher, key_, iv_), plain) << length;
    }
}

TEST_F(AesTest, RejectsBadSizesAndBadPadding) {
    // The text has 19 bytes and so encrypts to two blocks. Cutting the 32 bytes to 31 or 17 leaves
    // a length that is no multiple of 16.
    const auto cipher = *AesCbcEncrypt(Bytes("{\"FileName\":\"data\"}"), key_, iv_);
    const std::vector<uint8_t> shortKey(31), shortIv(15);
    struct Case {
        std::vector<uint8_t> cipher;
        std::vector<uint8_t> key;
        std::vector<uint8_t> iv;
        const char* reason;
    };
    const Case cases[] = {
        {cipher, shortKey, iv_, "key"},
        {cipher, Hex("00112233445566778899aabbccddeeff"), iv_, "key"},
        {cipher, key_, shortIv, "IV"},
        {{}, key_, iv_, "blocks"},
        {std::vector<uint8_t>(cipher.begin(), cipher.end() - 1), key_, iv_, "blocks"},
        {std::vector<uint8_t>(cipher.begin(), cipher.begin() + 17), key_, iv_, "blocks"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each case spoils one input and leaves the others valid, so the word looked for in the
        // error shows which check refused it. A 16-byte key is refused as well, although AES
        // itself has that size: only 256-bit keys are taken.
        EXPECT_EQ(AesCbcDecrypt(c.cipher, c.key, c.iv, &error), std::nullopt) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AesCbcEncrypt(Bytes("x"), shortKey, iv_, &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    // Fifteen bytes end in the pad byte 01; flipping the IV's last byte turns it into 00
    // and then 11, both invalid paddings.
    const auto one = *AesCbcEncrypt(std::vector<uint8_t>(15, 'a'), key_, iv_);
    for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x10}}) {
        // A fresh copy for each round, so the two flips do not add up.
        auto iv = iv_;
        iv.back() ^= flip;
        error.clear();
        EXPECT_EQ(AesCbcDecrypt(one, key_, iv, &error), std::nullopt);
        EXPECT_NE(error.find("padding"), std::string::npos) << error;
    }
}

}  // namespace

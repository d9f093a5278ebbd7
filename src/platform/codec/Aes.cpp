/*
 * Encrypts and decrypts whole buffers with OpenSSL's EVP interface. Both directions take the same
 * path: check the sizes, start a context, run Update over the input, let Final deal with the
 * padding, and trim the buffer to the bytes written. Every failure leaves through Fail, which
 * gives the caller an empty optional and, if asked, a reason.
 */
#include "platform/codec/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform::codec {
namespace {

// Frees the context on every return path, including the early failures.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Returns nullopt so that a caller can report and leave in one statement.
std::nullopt_t Fail(std::string* error, const char* message) {
    if (error != nullptr) {
        *error = message;
    }
    return std::nullopt;
}

// Returns null when both sizes fit. It must run before the Init calls, which get bare pointers and
// read 32 key bytes and 16 IV bytes whatever the spans hold.
const char* CheckKeyAndIv(std::span<const uint8_t> key, std::span<const uint8_t> iv) {
    if (key.size() != kAesKeySize) {
        return "AES key must be 32 bytes";
    }
    if (iv.size() != kAesBlockSize) {
        return "AES IV must be 16 bytes";
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<uint8_t>> AesCbcDecrypt(std::span<const uint8_t> ciphertext,
                                                  std::span<const uint8_t> key,
                                                  std::span<const uint8_t> iv, std::string* error) {
    if (const char* problem = CheckKeyAndIv(key, iv)) {
        return Fail(error, problem);
    }
    if (ciphertext.empty() || ciphertext.size() % kAesBlockSize != 0) {
        return Fail(error, "AES ciphertext is not a whole number of blocks");
    }
    // OpenSSL takes and reports lengths as int; leaving a block spare keeps the output size within
    // int too.
    if (ciphertext.size() > static_cast<size_t>(INT_MAX - kAesBlockSize)) {
        return Fail(error, "AES ciphertext is too large");
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
        return Fail(error, "AES decryption could not start");
    }
    // OpenSSL may need a block more than the input while decrypting, so the buffer is larger than
    // the final text.
    std::vector<uint8_t> plain(ciphertext.size() + kAesBlockSize);
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), plain.data(), &written, ciphertext.data(),
                          static_cast<int>(ciphertext.size())) != 1) {
        return Fail(error, "AES decryption failed");
    }
    int tail = 0;
    // Update holds back the last block until its padding can be checked here. For 32 bytes that
    // carry 20, Update writes 16 and this call 4. A wrong key usually fails here as well, as the
    // garbled block rarely ends in valid padding.
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &tail) != 1) {
        return Fail(error, "AES padding is invalid");
    }
    plain.resize(static_cast<size_t>(written + tail));
    return plain;
}

std::optional<std::vector<uint8_t>> AesCbcEncrypt(std::span<const uint8_t> plaintext,
                                                  std::span<const uint8_t> key,
                                                  std::span<const uint8_t> iv, std::string* error) {
    if (const char* problem = CheckKeyAndIv(key, iv)) {
        return Fail(error, problem);
    }
    if (plaintext.size() > static_cast<size_t>(INT_MAX - kAesBlockSize)) {
        return Fail(error, "AES plaintext is too large");
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
        return Fail(error, "AES encryption could not start");
    }
    // Padding is always added, up to a full block: 20 bytes become 32, 32 become 48, and an empty
    // text becomes 16.
    std::vector<uint8_t> cipher(plaintext.size() + kAesBlockSize);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), cipher.data(), &written, plaintext.data(),
                          static_cast<int>(plaintext.size())) != 1) {
        return Fail(error, "AES encryption failed");
    }
    int tail = 0;
    if (EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &tail) != 1) {
        return Fail(error, "AES encryption failed");
    }
    cipher.resize(static_cast<size_t>(written + tail));
    return cipher;
}

}  // namespace platform::codec

#pragma once
// The stored text of the saved document. The current format is a length-prefixed UTF-8 string
// in Base64; the legacy format (still read, never written) is AES-256-CBC in Base64.

#include <optional>
#include <string>
#include <string_view>

namespace Brimvale::Utils {

class CryptoUtil {
public:
    CryptoUtil() = delete;

    static std::string SerializeToBinary(std::string_view json);
    // nullopt (with the reason in *error) for text that is not Base64 or shorter than its prefix.
    static std::optional<std::string> DeserializeFromBinary(std::string_view stored,
                                                            std::string* error = nullptr);
    // Key and IV are the build's legacy save settings, as Base64 text (32 and 16 bytes).
    static std::optional<std::string> Decrypt(std::string_view stored, std::string_view keyBase64,
                                              std::string_view ivBase64,
                                              std::string* error = nullptr);
};

}  // namespace Brimvale::Utils

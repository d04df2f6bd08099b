#pragma once

// Checks a downloaded package before anything of it is used: its SHA-256 digest
// against the one the description names, and its Ed25519 signature against the
// public key the program trusts.

#include <string>
#include <string_view>
#include <utility>

class CUpgradeVerifier {
public:
    // The trusted public key, 32 bytes as 64 hex digits.
    explicit CUpgradeVerifier(std::string strPublicKeyHex) : m_strPublicKeyHex(std::move(strPublicKeyHex)) {}

    // Empty text when the package may be used, otherwise the message that says why not.
    std::string Verify(std::string_view package, std::string_view strDigestHex, std::string_view strSignatureHex) const;

    static std::string Sha256Hex(std::string_view bytes);

private:
    std::string m_strPublicKeyHex;
};

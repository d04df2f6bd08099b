/*
 * Verifies a package in a fixed order: its digest, then the validity of the public key, then its
 * Ed25519 signature through OpenSSL's EVP interface. The first check that fails decides the
 * returned message. FromHex turns the hex texts into bytes, and Sha256Hex produces lowercase hex
 * for the comparison.
 */
#include "shell/upgradeverifier.h"

#include "platform/strutil.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Odd lengths are refused. Each pair of digits forms one byte, high digit first: "3e" gives
    // 3*16+14 = 62.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

bool VerifyEd25519(std::string_view message, const std::vector<unsigned char>& signature,
                   const std::vector<unsigned char>& publicKey)
{
    // The key is built from the raw 32 bytes. The unique_ptr deleters free the key and the context
    // on every return.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the digest argument is null and the whole message goes
    // to a single EVP_DigestVerify call.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                            reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace

std::string CUpgradeVerifier::Sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nLength = 0;
    // Returns an empty text if hashing fails.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &nLength, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < nLength; ++i) {
        // High nibble first, in lowercase.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

std::string CUpgradeVerifier::Verify(std::string_view package, std::string_view strDigestHex,
                                     std::string_view strSignatureHex) const
{
    // Case is ignored because the description accepts hex digits in either case.
    if (!str::EqualsNoCase(Sha256Hex(package), std::string(strDigestHex)))
        return "下载的更新包与升级信息不符（校验值不对），已拒绝使用。";
    const auto signature = FromHex(strSignatureHex);
    const auto publicKey = FromHex(m_strPublicKeyHex);
    // The key is checked before the signature, so a bad key setting gets its own message rather
    // than a signature failure.
    if (!publicKey || publicKey->size() != 32)
        return "升级公钥设置无效，无法验证更新包，已拒绝使用。";
    // Only a signature of exactly 64 bytes is passed on for verification.
    if (!signature || signature->size() != 64 || !VerifyEd25519(package, *signature, *publicKey))
        return "更新包的签名验证失败，已拒绝使用。";
    return {};
}

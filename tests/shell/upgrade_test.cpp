/*
 * Tests the upgrade code, from version numbers to the installed updater. CUpgradeVersion parses
 * and compares dotted versions, and CUpgradeDescription reads the downloaded XML. CUpgradeVerifier
 * accepts an updater package only when its SHA-256 digest and Ed25519 signature match a public
 * key. CUpgradeCheck ties these together in a fixed order: PrepareDownload, download of the
 * description to GetDescriptionPath, Evaluate for a verdict, then PrepareUpdaterRefresh, the
 * package download and InstallUpdater. The check tests use a loopback HTTP server, whose address
 * and a key pair made for the run go into a temporary Korvane.ini.
 */
#include "shell/aboutdlg.h"
#include "shell/upgradecheck.h"
#include "shell/upgradedescription.h"
#include "shell/upgradesettings.h"
#include "shell/upgradeverifier.h"
#include "shell/upgradeversion.h"
#include "support/tempfolder.h"
#include "uikit/download/bscallback.h"
#include "support/httpserver.h"
#include "uikit/download/urldownloader.h"
#include "uikit/download/ziparchive.h"

#include "platform/fileio.h"
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <filesystem>
#include <memory>

namespace {

// Two lowercase digits per byte, high nibble first, so the output is twice the input's length;
// bytes 0x0A 0xFF give "0aff".
std::string ToHex(const unsigned char* data, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 0xF];
    }
    return hex;
}

// A key pair made for the test run; the program's own private key is never needed.
class TestSigner {
public:
    // Each object generates its own Ed25519 key pair, so signer and stranger in the tests below
    // hold different keys.
    TestSigner() : m_key(nullptr, &EVP_PKEY_free)
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        EVP_PKEY* key = nullptr;
        EVP_PKEY_keygen_init(ctx.get());
        EVP_PKEY_keygen(ctx.get(), &key);
        m_key.reset(key);
    }

    // A raw Ed25519 public key is 32 bytes, so the hex form is 64 digits; this is the form written
    // to the PublicKey setting.
    std::string PublicKeyHex() const
    {
        unsigned char raw[32];
        std::size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key.get(), raw, &size);
        return ToHex(raw, size);
    }

    // Ed25519 signs the message itself in a single EVP_DigestSign call, with no separate digest
    // chosen (the null digest argument); the 64-byte signature becomes 128 hex digits.
    std::string SignHex(const std::string& message) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char signature[64];
        std::size_t size = sizeof signature;
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(ctx.get(), signature, &size, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size());
        return ToHex(signature, size);
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

// V is the offered version and L the lowest installed version the upgrade accepts; an updater
// element, when given, follows on its own line. Description("3.2", "3.0") yields one Korvane
// element and a trailing "\r\n".
std::string Description(const std::string& version, const std::string& lowest, const std::string& updater = {})
{
    return "<Korvane><Version V=\"" + version + "\" L=\"" + lowest + "\"/></Korvane>\r\n" + updater;
}

// V is the updater's version, P the package's file name relative to the description, D its digest
// and S its signature, both in hex.
std::string UpdaterElement(const std::string& version, const std::string& name, const std::string& digest,
                           const std::string& signature)
{
    return "<Upgrade><Version V=\"" + version + "\" P=\"" + name + "\" D=\"" + digest + "\" S=\"" + signature +
           "\"/></Upgrade>\r\n";
}

// An updater executable as far as the version lookup sees it.
std::string UpdaterBinary(const std::string& version, const std::string& filler)
{
    // The version marker ends with a NUL and sits between filler bytes, so the lookup must find it
    // inside other data. The filler differs between old and new files, so equal versions still
    // give different contents.
    return filler + std::string("KORV-FILE-VERSION:") + version + std::string(1, '\0') + filler;
}

}  // namespace

TEST(UpgradeVersion, ComparesFieldsAsNumbers)
{
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    const Row rows[] = {
        {"3.10", "3.9", 1},       {"3.9.0.1", "3.10.0.1", -1}, {"3.0", "3.0.0.0", 0}, {"1.2", "1.2.1", -1},
        {"2.0.0.10", "2.0.0.9", 1}, {"007.1", "7.1", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        const auto a = CUpgradeVersion::Parse(row.a);
        const auto b = CUpgradeVersion::Parse(row.b);
        ASSERT_TRUE(a && b);
        const int result = a->Compare(*b);
        // Compare may return any magnitude; this maps it to -1, 0 or 1 before checking the row's
        // sign.
        EXPECT_EQ((result > 0) - (result < 0), row.sign);
    }
    // Refused: an empty string, empty fields, letters, a trailing blank and a ten-digit field.
    for (const char* bad : {"", "3..1", "3.a", "1.", ".1", "3.9 ", "1234567890.1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CUpgradeVersion::Parse(bad));
    }
}

TEST(UpgradeSettings, DefaultToTheBuiltInAddressAndKey)
{
    // The ini file is never written here, so both values come from the built-in defaults.
    TempFolder app;
    const std::string ini = app.Gbk("Korvane.ini");
    EXPECT_EQ(GetUpgradeDescriptionUrl(ini), "https://update.korvane.cn/korvane/Upgrade.xml");
    EXPECT_EQ(GetUpgradePublicKey(ini), kUpgradePublicKey);
}

TEST(UpgradeAboutBox, ShowsTheVersionWithoutTrailingZeros)
{
    const std::pair<const char*, const char*> rows[] = {
        {"3.2.0.0", "Korvane 3.2 版"}, {"3.2.1.0", "Korvane 3.2.1 版"}, {"3.2.1.5", "Korvane 3.2.1.5 版"},
        {"3.0.0.0", "Korvane 3.0 版"}, {"", "Korvane  版"},
    };
    for (const auto& [version, line] : rows) {
        SCOPED_TRACE(version);
        EXPECT_EQ(CAboutDlg::VersionLine("Korvane", version), line);
    }
}

TEST(UpgradeDescription, ReadsVersionsInEitherOrder)
{
    const std::string digest(64, 'a');
    const std::string signature(128, 'b');
    const std::string updater = UpdaterElement("2.1", "Upgrade.zip", digest, signature);
    // The same elements are parsed with the updater element after the Korvane element and before
    // it; Parse returns an empty message on success.
    for (const std::string& text : {Description("3.10.0.1", "3.0", updater), updater + Description("3.10.0.1", "3.0")}) {
        CUpgradeDescription description;
        ASSERT_EQ(description.Parse(text), "");
        EXPECT_EQ(description.GetVersion().Compare(*CUpgradeVersion::Parse("3.10.0.1")), 0);
        EXPECT_EQ(description.GetLowest().Compare(*CUpgradeVersion::Parse("3.0")), 0);
        ASSERT_TRUE(description.GetUpdaterVersion());
        EXPECT_EQ(description.GetUpdaterVersion()->Compare(*CUpgradeVersion::Parse("2.1")), 0);
        EXPECT_EQ(description.GetUpdaterPackage().strName, "Upgrade.zip");
        EXPECT_EQ(description.GetUpdaterPackage().strDigest, digest);
        EXPECT_EQ(description.GetUpdaterPackage().strSignature, signature);
    }
}

TEST(UpgradeDescription, RefusesBadInputWithAMessage)
{
    const std::string digest(64, 'a');
    const std::string signature(128, 'b');
    const std::string full = Description("3.2", "3.0", UpdaterElement("2.1", "Upgrade.zip", digest, signature));
    // Each row must make Parse return a non-empty message, including a package name that is empty
    // or climbs out with "../".
    const std::pair<const char*, std::string> rows[] = {
        {"empty", ""},
        {"not xml", "Korvane 3.2"},
        {"truncated", full.substr(0, full.size() - 20)},
        {"cut inside the first element", full.substr(0, 30)},
        {"no Korvane element", UpdaterElement("2.1", "Upgrade.zip", digest, signature)},
        {"no lowest version", "<Korvane><Version V=\"3.2\"/></Korvane>"},
        {"version not numeric", Description("3.x", "3.0")},
        {"updater without version", Description("3.2", "3.0", "<Upgrade><Version P=\"a.zip\"/></Upgrade>")},
        {"unsigned package", Description("3.2", "3.0", UpdaterElement("2.1", "Upgrade.zip", digest, ""))},
        {"no digest", Description("3.2", "3.0", UpdaterElement("2.1", "Upgrade.zip", "", signature))},
        {"package outside the folder", Description("3.2", "3.0", UpdaterElement("2.1", "../Upgrade.zip", digest, signature))},
        {"package without name", Description("3.2", "3.0", UpdaterElement("2.1", "", digest, signature))},
    };
    for (const auto& [name, text] : rows) {
        SCOPED_TRACE(name);
        CUpgradeDescription description;
        EXPECT_NE(description.Parse(text), "");
    }
}

TEST(UpgradeVerifier, TakesOnlyThePackageItsKeySigned)
{
    const TestSigner signer;
    const TestSigner stranger;
    const std::string package = MakeStoredZip({{"Upgrade", "new updater"}});
    std::string tampered = package;
    // Flipping the lowest bit of the middle byte changes the package while keeping its length.
    tampered[tampered.size() / 2] ^= 1;
    const std::string digest = CUpgradeVerifier::Sha256Hex(package);

    struct Row {
        const char* name;
        std::string key;
        std::string bytes;
        std::string digest;
        std::string signature;
        bool accepted;
    };
    // A package is accepted only with the signer's key over the very bytes given. A matching
    // digest alone, as in the row where tampered bytes carry their own digest, is not enough.
    const Row rows[] = {
        {"signed", signer.PublicKeyHex(), package, digest, signer.SignHex(package), true},
        {"digest in capitals", signer.PublicKeyHex(), package, "", signer.SignHex(package), true},
        {"tampered bytes", signer.PublicKeyHex(), tampered, digest, signer.SignHex(package), false},
        {"tampered with its own digest", signer.PublicKeyHex(), tampered, CUpgradeVerifier::Sha256Hex(tampered),
         signer.SignHex(package), false},
        {"signed by another key", signer.PublicKeyHex(), package, digest, stranger.SignHex(package), false},
        {"wrong digest", signer.PublicKeyHex(), package, std::string(64, '0'), signer.SignHex(package), false},
        {"empty signature", signer.PublicKeyHex(), package, digest, "", false},
        {"broken key setting", "xyz", package, digest, signer.SignHex(package), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows with an empty digest get the real one in capitals, so the digest check must ignore
        // hex letter case.
        std::string rowDigest = row.digest;
        if (rowDigest.empty()) {
            for (char c : digest)
                rowDigest += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Verify returns an empty message when it accepts the package and a reason otherwise.
        const std::string message = CUpgradeVerifier(row.key).Verify(row.bytes, rowDigest, row.signature);
        EXPECT_EQ(message.empty(), row.accepted) << message;
    }
}

// An application folder, a settings file pointing the check at the loopback server,
// and the trusted key of the test's own key pair.
class UpgradeCheckTest : public ::testing::Test {
protected:
    // The check reads its description address and trusted key from these two settings, so the
    // tests need neither the built-in address nor the built-in key.
    void SetUp() override
    {
        const std::string ini = m_app.Gbk("Korvane.ini");
        ASSERT_TRUE(WritePrivateProfileString("Upgrade", "Url", m_server.Url("/rel/Upgrade.xml"), ini));
        ASSERT_TRUE(WritePrivateProfileString("Upgrade", "PublicKey", m_signer.PublicKeyHex(), ini));
    }

    // What the main window's download queue does with the description's address.
    UpgradeDecision RunCheck(CUpgradeCheck& check, const std::string& installed)
    {
        // PrepareDownload comes first. Evaluate is told only whether the download succeeded, so it
        // must read the description file itself.
        EXPECT_TRUE(check.PrepareDownload());
        CBSCallback callback(nullptr, nullptr);
        const bool downloaded =
            CUrlDownloader::DownloadToFile(check.GetDescriptionUrl(), check.GetDescriptionPath(), callback)
                .Succeeded();
        return check.Evaluate(downloaded, installed);
    }

    void ServeUpdater(const std::string& version, const std::string& package, const std::string& digest,
                      const std::string& signature)
    {
        // The description always offers 3.2 with lowest 3.0, so an installed 3.1 gets Newer. The
        // package is served only when given; otherwise whatever handler is set for its path stays.
        m_server.ServeFile("/rel/Upgrade.xml",
                           Description("3.2", "3.0", UpdaterElement(version, "Upgrade.zip", digest, signature)));
        if (!package.empty())
            m_server.ServeFile("/rel/Upgrade.zip", package);
    }

    // What the download status dialog does with the updater's package; the
    // install's message.
    std::string RefreshUpdater(CUpgradeCheck& check, bool& bFetched)
    {
        // An empty result means no refresh is needed and nothing is downloaded; bFetched tells the
        // caller which case it was.
        const auto download = check.PrepareUpdaterRefresh();
        bFetched = download.has_value();
        if (!download)
            return {};
        // The download's outcome is ignored below, so InstallUpdater must find out on its own
        // whether the package is there and genuine.
        CBSCallback callback(nullptr, nullptr);
        (void)CUrlDownloader::DownloadToFile(download->strUrl, download->strTarget, callback);
        return check.InstallUpdater();
    }

    std::string ReadApp(const std::string& name)
    {
        std::string bytes;
        // "(missing)" marks a file that cannot be read and is matched against the rows' expected
        // text.
        return ReadWholeFile(m_app.Gbk(name), bytes) ? bytes : "(missing)";
    }

    TempFolder m_app;
    TestHttpServer m_server;
    TestSigner m_signer;
};

TEST_F(UpgradeCheckTest, DecidesFromTheDownloadedDescription)
{
    struct Row {
        const char* installed;
        const char* version;
        const char* lowest;
        UpgradeVerdict verdict;
    };
    const Row rows[] = {
        {"3.2.0.0", "3.2.0.0", "3.0.0.0", UpgradeVerdict::UpToDate},
        {"3.10.0.0", "3.9.0.0", "3.0.0.0", UpgradeVerdict::UpToDate},
        {"3.9.0.1", "3.10.0.1", "3.0.0.0", UpgradeVerdict::Newer},
        {"3.8.2.1", "3.10.0.0", "3.9.0.0", UpgradeVerdict::TooOld},
        {"3.9.0.0", "3.10.0.0", "3.9.0.0", UpgradeVerdict::Newer},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.installed) + " against " + row.version);
        m_server.ServeFile("/rel/Upgrade.xml", Description(row.version, row.lowest));
        CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
        const UpgradeDecision decision = RunCheck(check, row.installed);
        EXPECT_EQ(decision.verdict, row.verdict) << decision.strMessage;
        // Only the Newer verdict comes without a message.
        EXPECT_EQ(decision.strMessage.empty(), row.verdict == UpgradeVerdict::Newer);
    }
}

TEST_F(UpgradeCheckTest, NeverReadsTheDescriptionOfAnEarlierCheck)
{
    m_server.ServeFile("/rel/Upgrade.xml", Description("9.0", "1.0"));
    CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
    ASSERT_EQ(RunCheck(check, "3.0").verdict, UpgradeVerdict::Newer);

    // After a successful first run, the same check object is asked again while the server answers
    // 404.
    m_server.Handle("/rel/Upgrade.xml", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
        send(HttpAnswer(404, "Not Found", "", ""));
    });
    const UpgradeDecision decision = RunCheck(check, "3.0");
    EXPECT_EQ(decision.verdict, UpgradeVerdict::DownloadFailed);
    EXPECT_NE(decision.strMessage, "");
    // A failed download must not leave a description file that a later Evaluate could read.
    EXPECT_FALSE(FileExists(check.GetDescriptionPath()));
    // Nothing from the earlier description is acted on either.
    EXPECT_FALSE(check.PrepareUpdaterRefresh());
}

TEST_F(UpgradeCheckTest, ReportsAnUnreadableDescription)
{
    // Only the first 25 characters of the description are served, cutting it inside its first
    // element.
    m_server.ServeFile("/rel/Upgrade.xml", Description("3.2", "3.0").substr(0, 25));
    CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
    const UpgradeDecision decision = RunCheck(check, "3.0");
    EXPECT_EQ(decision.verdict, UpgradeVerdict::Unreadable);
    EXPECT_NE(decision.strMessage, "");
}

TEST_F(UpgradeCheckTest, InstallsASignedUpdaterOnlyWhenNewer)
{
    struct Row {
        const char* name;
        const char* installedUpdater;  // nullptr: no updater in the folder
        const char* offered;
        bool replaced;
    };
    const Row rows[] = {
        {"older updater", "2.0.0.0", "2.10.0.0", true},
        {"no updater yet", nullptr, "2.0.0.0", true},
        {"same updater", "2.0.0.0", "2.0.0.0", false},
        {"newer updater installed", "3.0.0.0", "2.0.0.0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Remove what the previous row installed so each row starts with only its own updater, or
        // none.
        std::filesystem::remove(m_app.Path() / "Upgrade");
        std::filesystem::remove_all(m_app.Path() / "Tools");
        const std::string old = row.installedUpdater ? UpdaterBinary(row.installedUpdater, "old") : "(missing)";
        if (row.installedUpdater) {
            ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("Upgrade"), old));
        }
        const std::string fresh = UpdaterBinary(row.offered, "new");
        // The archive holds a second file in a subfolder, so installing must unpack the whole
        // package into the application folder, not just the updater.
        const std::string package = MakeStoredZip({{"Upgrade", fresh}, {"Tools/readme.txt", "notes"}});
        ServeUpdater(row.offered, package, CUpgradeVerifier::Sha256Hex(package), m_signer.SignHex(package));

        CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
        ASSERT_EQ(RunCheck(check, "3.1").verdict, UpgradeVerdict::Newer);
        bool bFetched = false;
        EXPECT_EQ(RefreshUpdater(check, bFetched), "");
        EXPECT_EQ(bFetched, row.replaced);
        EXPECT_EQ(ReadApp("Upgrade"), row.replaced ? fresh : old);
        EXPECT_EQ(ReadApp("Tools/readme.txt"), row.replaced ? "notes" : "(missing)");
        // Whether the updater was installed or not, neither the staging folder nor the downloaded
        // archive is left in Download.
        EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "Download" / "UpgradeStaging"));
        EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "Download" / "Upgrade.zip"));
    }
}

TEST_F(UpgradeCheckTest, RefusesAPackageThatIsNotTheSignedOne)
{
    const TestSigner stranger;
    const std::string package = MakeStoredZip({{"Upgrade", UpdaterBinary("2.5", "new")}});
    const std::string tampered = MakeStoredZip({{"Upgrade", UpdaterBinary("2.5", "evil")}});
    const std::string digest = CUpgradeVerifier::Sha256Hex(package);
    const std::string signature = m_signer.SignHex(package);
    struct Row {
        const char* name;
        std::string served;  // empty: the server has no package
        std::string digest;
        std::string signature;
    };
    // The last row's digest and signature both match, so its refusal must come from unpacking the
    // archive.
    const Row rows[] = {
        {"tampered package", tampered, digest, signature},
        {"tampered package with its own digest", tampered, CUpgradeVerifier::Sha256Hex(tampered), signature},
        {"signed by another key", tampered, CUpgradeVerifier::Sha256Hex(tampered), stranger.SignHex(tampered)},
        {"package missing on the server", "", digest, signature},
        {"signed bytes that are no archive", "not a zip", CUpgradeVerifier::Sha256Hex("not a zip"),
         m_signer.SignHex("not a zip")},
    };
    const std::string old = UpdaterBinary("2.0", "old");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("Upgrade"), old));
        // The package path is reset to 404 for every row. ServeUpdater replaces it only when the
        // row serves a package, so the missing-package row gets the 404.
        m_server.Handle("/rel/Upgrade.zip", [](const TestHttpServer::Send& send, const std::atomic<bool>&) {
            send(HttpAnswer(404, "Not Found", "", ""));
        });
        ServeUpdater("2.5", row.served, row.digest, row.signature);
        // The signed package left by an earlier check is never taken for this one's.
        ASSERT_TRUE(CreateFolders(m_app.Gbk("Download")));
        // A genuine signed package left in the Download folder must not be installed in place of
        // what this check downloads.
        ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("Download/Upgrade.zip"), package));

        CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
        ASSERT_EQ(RunCheck(check, "3.1").verdict, UpgradeVerdict::Newer);
        bool bFetched = false;
        // Every row must end in a message, with the download asked for and the old updater left in
        // place.
        EXPECT_NE(RefreshUpdater(check, bFetched), "");
        EXPECT_TRUE(bFetched);
        EXPECT_EQ(ReadApp("Upgrade"), old);
        EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "Download" / "UpgradeStaging"));
        EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "Download" / "Upgrade.zip"));
    }
}

TEST_F(UpgradeCheckTest, WritesTheUpdaterSettings)
{
    CUpgradeCheck check(m_app.Gbk(), m_app.Gbk("Korvane.ini"));
    // No updater in the folder: nothing else is looked up in its place.
    EXPECT_FALSE(check.StartUpdater("Korvane"));
    // Even so, the application name is written to the AppName setting of Upgrade.ini in the app
    // folder.
    EXPECT_EQ(GetPrivateProfileString("Upgrade", "AppName", "", m_app.Gbk("Upgrade.ini")), "Korvane");
}

/*
 * Checks how the application's settings are built: the shipped defaults first, then an optional
 * JSON file laid over them. Load returns either a config or an error text, so the tests assert ok
 * before they read the config. Bad input goes straight to Apply with the bytes and a display name,
 * which exercises the validation without touching the disk. Every rejected case must give an error
 * that tells the reader which setting or file is at fault.
 */
#include "storage/AppConfig.h"
#include "testing/QtPrinters.h"
#include "testing/StoreFixture.h"

#include <QTemporaryDir>

using namespace kelvaro;

namespace {

TEST(AppConfig, ShippedDefaults) {
    const auto loaded = AppConfig::Load();
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    // Refers into loaded, which has to outlive c.
    const AppConfig& c = *loaded.config;
    EXPECT_EQ(c.RequestTimeoutSeconds, 60);
    EXPECT_EQ(c.ReportLibraryDays, 30);
    EXPECT_EQ(c.AlertCheckMinutes, 5);
    EXPECT_EQ(c.FontScale, 1.0);
    EXPECT_EQ(c.KeychainService, QStringLiteral("Kelvarolead"));
    EXPECT_FALSE(c.AllowPlaintextTokenFallback);
    EXPECT_EQ(c.AndroidRelease, QStringLiteral(""));
    EXPECT_EQ(c.LogLevel, QStringLiteral("Off"));
    EXPECT_EQ(c.FirstScene, QStringLiteral("SelectorScene"));
    EXPECT_TRUE(c.MainServiceUrl.endsWith(QLatin1Char('/')));
    // Current is reached without going through loaded and must show the same default.
    EXPECT_EQ(AppConfig::Current().KeychainService, QStringLiteral("Kelvarolead"));
}

TEST(AppConfig, FileOverridesOnlyItsKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.json"));
    kelvaro::testing::writeAll(
        path, R"({"MainServiceUrl":"https://127.0.0.1:8443/","AllowPlaintextTokenFallback":true,
                                         "AndroidRelease":"5.1.1","RequestTimeoutSeconds":5,"FontScale":1.3})");
    // The five keys in the file replace their defaults. KeychainService is not among them, so it
    // keeps the shipped value checked at the end.
    const auto loaded = AppConfig::Load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.config->MainServiceUrl, QStringLiteral("https://127.0.0.1:8443/"));
    EXPECT_TRUE(loaded.config->AllowPlaintextTokenFallback);
    EXPECT_EQ(loaded.config->AndroidRelease, QStringLiteral("5.1.1"));
    EXPECT_EQ(loaded.config->RequestTimeoutSeconds, 5);
    EXPECT_EQ(loaded.config->FontScale, 1.3);
    EXPECT_EQ(loaded.config->KeychainService, QStringLiteral("Kelvarolead"));
}

TEST(AppConfig, BadSettingsAreErrorsNamingTheKey) {
    // Starting from the complete defaults leaves the text of each case as the only possible cause
    // of its error.
    const AppConfig base = *AppConfig::Load().config;
    // Each case pairs one faulty text with a part of the message it must cause. Keys are
    // case-sensitive, so MainServiceURL is unknown. Types are not converted: "60" is refused for a
    // whole number, and so is 2.5. Ranges come after types: FontScale 0.9 and 2.01 fall just
    // outside 1.0 to 2.0, while "2" already fails as a text.
    struct Case {
        const char* json;
        const char* mustMention;
    } cases[] = {
        {R"({"MainServiceURL":"https://x/"})", "Unknown setting \"MainServiceURL\""},
        {R"({"RequestTimeoutSeconds":"60"})",
         "\"RequestTimeoutSeconds\" in test.json must be a whole number"},
        {R"({"RequestTimeoutSeconds":2.5})", "\"RequestTimeoutSeconds\" in test.json must be a whole number"},
        {R"({"RequestTimeoutSeconds":0})", "\"RequestTimeoutSeconds\" must be at least 1"},
        {R"({"ReportLibraryDays":0})", "\"ReportLibraryDays\" must be at least 1"},
        {R"({"AlertCheckMinutes":-1})", "\"AlertCheckMinutes\" must be 0 (off) or at least 1"},
        {R"({"FontScale":0.9})", "\"FontScale\" must be from 1.0 to 2.0"},
        {R"({"FontScale":2.01})", "\"FontScale\" must be from 1.0 to 2.0"},
        {R"({"FontScale":"2"})", "\"FontScale\" in test.json must be a number"},
        {R"({"AllowPlaintextTokenFallback":"true"})",
         "\"AllowPlaintextTokenFallback\" in test.json must be true or false"},
        {R"({"KeychainService":null})", "\"KeychainService\" in test.json must be a text"},
        {R"({"KeychainService":""})", "\"KeychainService\" must not be empty"},
        {R"({"LogLevel":"Debug"})", "\"LogLevel\" must be"},
        {R"({"AltServiceUrl":"https://127.0.0.1:443/alt"})", "\"AltServiceUrl\" must be an http(s) address"},
        {R"({"PubKey":12})", "\"PubKey\" in test.json must be a text"},
        {R"({"WebSite":)", "test.json is not valid JSON"},
        {R"(["MainServiceUrl"])", "must hold one JSON object"},
    };
    for (const auto& c : cases) {
        // The name test.json is only a label for the messages; no such file is opened.
        const auto r = AppConfig::Apply(base, QByteArray(c.json), QStringLiteral("test.json"));
        EXPECT_FALSE(r.ok()) << c.json;
        // Looks for a part of the message, so the wording around it may change. EXPECT lets the
        // remaining cases run after a failure, and the printed JSON tells which one failed.
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.mustMention)))
            << c.json << " gave " << r.error.toStdString();
    }
}

TEST(AppConfig, MissingOverrideFileIsAnError) {
    // A path given explicitly must exist: falling back to the defaults without a word would hide a
    // mistyped path.
    const auto r = AppConfig::Load(QStringLiteral("/nonexistent/kelvaro.json"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("/nonexistent/kelvaro.json")));
}

} // namespace

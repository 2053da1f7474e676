// The public JSONTestSuite parsing corpus: y_ texts are accepted, n_ texts refused, i_ texts either
// way; none may crash or hang the reader, neither the full validation nor a record read.
#include "records/json/JsonRead.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

struct Probe {
    QString Name;
    qint32 Count = 0;
    std::optional<QList<Probe>> Children;
};
BOOST_DESCRIBE_STRUCT(Probe, (), (Name, Count, Children))

// The corpus sits beside the project, not in it; a clone without it skips these tests.
const QString corpusDir = QStringLiteral(KELVARO_SHARED_DATA "/jsontestsuite/test_parsing");

QStringList corpus(const char* prefix) {
    return QDir(corpusDir).entryList({QLatin1String(prefix) + QStringLiteral("*.json")}, QDir::Files,
                                     QDir::Name);
}

QByteArray load(const QString& name) {
    QFile f(corpusDir + QLatin1Char('/') + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

class JsonTestSuite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(corpusDir).exists())
            GTEST_SKIP() << "the JSONTestSuite corpus is not there: "
                         << QDir::cleanPath(corpusDir).toStdString();
    }
};

} // namespace

TEST_F(JsonTestSuite, AcceptsEveryValidText) {
    const QStringList names = corpus("y_");
    ASSERT_GT(names.size(), 50) << "too few texts under " << corpusDir.toStdString();
    for (const QString& name : names) {
        const QByteArray text = load(name);
        const auto error = json::validate(std::string_view(text.constData(), size_t(text.size())));
        EXPECT_FALSE(error) << name.toStdString() << ": " << error->toString().toStdString();
    }
}

TEST_F(JsonTestSuite, RefusesEveryInvalidText) {
    const QStringList names = corpus("n_");
    ASSERT_GT(names.size(), 50);
    for (const QString& name : names) {
        const QByteArray text = load(name);
        EXPECT_TRUE(json::validate(std::string_view(text.constData(), size_t(text.size()))))
            << name.toStdString() << " was accepted";
    }
}

TEST_F(JsonTestSuite, RecordReadsNeverCrashOnAnyText) {
    QStringList names = corpus("");
    for (const QString& name : names) {
        const QByteArray text = load(name);
        const std::string_view sv(text.constData(), size_t(text.size()));
        // Outcomes vary by text; what matters is a value or an error, never a crash.
        (void)json::read<Probe>(sv);
        (void)json::read<QList<Probe>>(sv);
        (void)json::read<std::optional<QString>>(sv);
        if (name.startsWith(QLatin1String("n_"))) {
            EXPECT_FALSE(json::read<QList<Probe>>(sv).ok()) << name.toStdString();
            EXPECT_FALSE(json::read<Probe>(sv).ok()) << name.toStdString();
        }
    }
}

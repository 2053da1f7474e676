// main() for tests below the GUI that need a Qt application object for the whole run (the
// keychain's jobs and the stores' waits): a QCoreApplication, with QStandardPaths in test mode.
#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

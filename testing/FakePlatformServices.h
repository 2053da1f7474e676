#pragma once

#include "platform/PlatformServices.h"

#include <QStringList>

namespace kelvaro::testing {

// Platform services that only remember what they were asked, for tests.
class FakePlatformServices : public PlatformServices {
public:
    struct Shared {
        QString subject, text, title, filePath;
    };

    QStringList openedUrls;
    QList<Shared> shared;
    bool statusBarTranslucent = false;
    quint32 navigationBarArgb = 0;
    int quitCount = 0;
    QList<SystemNotice> notices;
    // False: the device has no application for any address or file (a desktop without handlers).
    bool handlersPresent = true;

    bool OpenURL(const QString& url) override {
        openedUrls.append(url);
        return handlersPresent;
    }
    bool Share(const QString& subject, const QString& text, const QString& title,
               const QString& filePath) override {
        shared.append({subject, text, title, filePath});
        return handlersPresent;
    }
    void SetStatusBar(bool translucent, quint32 argb) override {
        statusBarTranslucent = translucent;
        navigationBarArgb = argb;
    }
    void Quit() override { ++quitCount; }
    bool SystemIsDark() const override { return systemDark; }
    bool systemDark = false;
    bool Notify(const SystemNotice& notice) override {
        notices.append(notice);
        return true;
    }
};

} // namespace kelvaro::testing

#include "AndroidPlatformServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJniEnvironment>
#include <QJniObject>
#include <QMimeDatabase>
#include <QUrl>
#include <QtCore/qcoreapplication_platform.h>

namespace kelvaro {

namespace {

constexpr jint FlagGrantReadUriPermission = 0x00000001;
constexpr jint FlagActivityNewTask = 0x10000000;
constexpr jint FlagTranslucentStatus = 0x04000000;

QJniObject context() {
    return QJniObject(QNativeInterface::QAndroidApplication::context());
}

QJniObject javaText(const QString& text) {
    return QJniObject::fromString(text);
}

void clearPendingException() {
    QJniEnvironment env;
    env.checkAndClearExceptions();
}

} // namespace

bool AndroidPlatformServices::OpenURL(const QString& url) {
    // Qt turns this into an ACTION_VIEW intent ("market://", "tel:", "sms:" and "mailto:" included)
    // and answers false when no activity takes it.
    return QDesktopServices::openUrl(QUrl(url));
}

bool AndroidPlatformServices::Share(const QString& subject, const QString& text, const QString& title,
                                    const QString& filePath) {
    if (!QFileInfo(filePath).isFile()) return false;
    const QJniObject ctx = context();
    const QString authority = ctx.callObjectMethod("getPackageName", "()Ljava/lang/String;").toString() +
                              QStringLiteral(".fileprovider");
    const QJniObject file("java/io/File", "(Ljava/lang/String;)V", javaText(filePath).object<jstring>());
    const QJniObject uri = QJniObject::callStaticObjectMethod(
        "androidx/core/content/FileProvider", "getUriForFile",
        "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;", ctx.object(),
        javaText(authority).object<jstring>(), file.object());
    if (!uri.isValid()) {
        clearPendingException();
        return false;
    }

    const QJniObject action =
        QJniObject::getStaticObjectField("android/content/Intent", "ACTION_SEND", "Ljava/lang/String;");
    QJniObject intent("android/content/Intent", "(Ljava/lang/String;)V", action.object<jstring>());
    // A report is a PDF, the analytics results a CSV file.
    const QString type = QMimeDatabase().mimeTypeForFile(filePath, QMimeDatabase::MatchExtension).name();
    intent.callObjectMethod("setType", "(Ljava/lang/String;)Landroid/content/Intent;",
                            javaText(type).object<jstring>());
    const auto putText = [&](const char* field, const QString& value) {
        const QJniObject key =
            QJniObject::getStaticObjectField("android/content/Intent", field, "Ljava/lang/String;");
        intent.callObjectMethod("putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                                key.object<jstring>(), javaText(value).object<jstring>());
    };
    putText("EXTRA_SUBJECT", subject);
    putText("EXTRA_TEXT", text);
    const QJniObject stream =
        QJniObject::getStaticObjectField("android/content/Intent", "EXTRA_STREAM", "Ljava/lang/String;");
    intent.callObjectMethod("putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
                            stream.object<jstring>(), uri.object());
    intent.callObjectMethod("addFlags", "(I)Landroid/content/Intent;", FlagGrantReadUriPermission);

    // The chooser always opens, even with nothing in it: with no activity for the file's type the
    // share was not taken (the manifest's <queries> lets the package manager see them).
    const QJniObject packages = ctx.callObjectMethod("getPackageManager", "()Landroid/content/pm/PackageManager;");
    const QJniObject handler = intent.callObjectMethod(
        "resolveActivity", "(Landroid/content/pm/PackageManager;)Landroid/content/ComponentName;", packages.object());
    if (!handler.isValid()) {
        clearPendingException();
        return false;
    }

    QJniObject chooser = QJniObject::callStaticObjectMethod(
        "android/content/Intent", "createChooser",
        "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;", intent.object(),
        javaText(title).object<jstring>());
    chooser.callObjectMethod("addFlags", "(I)Landroid/content/Intent;", FlagActivityNewTask);
    ctx.callMethod<void>("startActivity", "(Landroid/content/Intent;)V", chooser.object());
    QJniEnvironment env;
    return !env.checkAndClearExceptions();
}

void AndroidPlatformServices::SetStatusBar(bool translucent, quint32 navigationBarArgb) {
    // Window flags may only change on the Android main thread.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([translucent, navigationBarArgb] {
        const QJniObject activity(QNativeInterface::QAndroidApplication::context());
        QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        if (!window.isValid()) return;
        if (translucent)
            window.callMethod<void>("addFlags", "(I)V", FlagTranslucentStatus);
        else
            window.callMethod<void>("clearFlags", "(I)V", FlagTranslucentStatus);
        window.callMethod<void>("setNavigationBarColor", "(I)V", jint(navigationBarArgb));
        clearPendingException();
    });
}

void AndroidPlatformServices::Quit() {
    const QJniObject activity(QNativeInterface::QAndroidApplication::context());
    activity.callMethod<void>("finishAndRemoveTask");
    clearPendingException();
    QCoreApplication::quit();
}

} // namespace kelvaro

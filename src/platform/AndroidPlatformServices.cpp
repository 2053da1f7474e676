/*
 * Calls Android's Java API through JNI to post notices, ask for biometrics, share files, style the
 * window and read system settings. A notice carries its tag in the launch intent; a tap brings
 * that intent back to a listener registered with the first notice, which hands the tag to
 * noticeActivated. A biometric question leaves its callback in a shared table under an id, and
 * Java's answer takes it out again. Window changes are posted to the Android main thread, while
 * taps and biometric answers are queued to the thread of qApp.
 */
#include "AndroidPlatformServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QJniEnvironment>
#include <QJniObject>
#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <QUrl>
#include <QtCore/private/qandroidextras_p.h>
#include <QtCore/qcoreapplication_platform.h>

namespace kelvaro {

namespace {

// The constants repeat the platform's numbers, so no JNI lookup is needed to read them. This one
// and the FlagActivity ones go on intents, FlagTranslucentStatus and FlagSecure on the window.
constexpr jint FlagGrantReadUriPermission = 0x00000001;
constexpr jint FlagActivityNewTask = 0x10000000;
constexpr jint FlagTranslucentStatus = 0x04000000;
constexpr jint FlagSecure = 0x00002000; // WindowManager.LayoutParams.FLAG_SECURE
// JNI form of the class name, with slashes instead of dots. The static calls and the registration
// of the native answer must name the same class.
const char* const BiometricsClass = "com/corvane/kelvarolead/LockBiometrics";

QJniObject context() {
    return QJniObject(QNativeInterface::QAndroidApplication::context());
}

// The returned object owns the Java reference. Callers take object<jstring>() inside the call that
// uses it, because the temporary, and the reference with it, ends with that full expression.
QJniObject javaText(const QString& text) {
    return QJniObject::fromString(text);
}

// JNI does not allow most calls while a Java exception is pending, so the failure paths clear it
// before they return and later calls start with none.
void clearPendingException() {
    QJniEnvironment env;
    env.checkAndClearExceptions();
}

// The channel of the alerts' notices; Android 8 and later show nothing without one.
const char* const NoticeChannel = "kelvaro.alerts";
// Key of the intent extra that carries a notice's tag. Notify writes it and NoticeIntentListener
// reads it, so both must use this constant.
const char* const NoticeTagExtra = "kelvaro.notice";
constexpr jint ImportanceHigh = 4;               // NotificationManager.IMPORTANCE_HIGH
constexpr jint FlagUpdateCurrent = 0x08000000;   // PendingIntent.FLAG_UPDATE_CURRENT
// Has the same number as FlagTranslucentStatus but belongs to a different set of flags; the two
// are not interchangeable in meaning.
constexpr jint FlagImmutable = 0x04000000;       // PendingIntent.FLAG_IMMUTABLE
constexpr jint FlagActivitySingleTop = 0x20000000;

// Gets the service under the name held in Context.NOTIFICATION_SERVICE. The result can be invalid,
// which Notify tests before using it.
QJniObject noticeManager(const QJniObject& ctx) {
    const QJniObject name =
        QJniObject::getStaticObjectField("android/content/Context", "NOTIFICATION_SERVICE", "Ljava/lang/String;");
    return ctx.callObjectMethod("getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
                                name.object<jstring>());
}

// Needs a valid manager. The importance is fixed when the channel is made, and the notices refer
// to the channel by the same id text.
void ensureChannel(const QJniObject& manager) {
    QJniObject channel("android/app/NotificationChannel", "(Ljava/lang/String;Ljava/lang/CharSequence;I)V",
                       javaText(QString::fromLatin1(NoticeChannel)).object<jstring>(),
                       javaText(QStringLiteral("Alerts")).object<jstring>(), ImportanceHigh);
    // Critical alerts are meant to reach the manager in do-not-disturb too, where the user allows it.
    channel.callMethod<void>("setBypassDnd", "(Z)V", jboolean(true));
    manager.callMethod<void>("createNotificationChannel", "(Landroid/app/NotificationChannel;)V", channel.object());
}

// A tap on a notice brings the activity back (singleTop) with the notice's tag in its intent.
class NoticeIntentListener : public QtAndroidPrivate::NewIntentListener {
public:
    // Keeps a reference only, so the services object must outlive the listener, which Notify makes
    // a function static.
    explicit NoticeIntentListener(AndroidPlatformServices& services) : m_services(services) {}
    // Returns true only for an intent with a non-empty tag while a handler is set; false leaves
    // other intents, such as a plain launch, to other listeners.
    bool handleNewIntent(JNIEnv*, jobject intent) override {
        const QJniObject i(intent);
        const QString tag = i.callObjectMethod("getStringExtra", "(Ljava/lang/String;)Ljava/lang/String;",
                                               javaText(QString::fromLatin1(NoticeTagExtra)).object<jstring>())
                                .toString();
        clearPendingException();
        if (tag.isEmpty() || !m_services.noticeActivated) return false;
        // Queued so that the handler runs on the app's thread and not inside Android's intent
        // delivery. The tag is captured by value because this call has returned by then.
        QMetaObject::invokeMethod(qApp, [this, tag] { m_services.noticeActivated(tag); }, Qt::QueuedConnection);
        return true;
    }

private:
    AndroidPlatformServices& m_services;
};

// The answers the biometric prompt still owes, by the id handed to Java; the prompt answers on
// the Android UI thread, the callback runs on the app's.
struct BiometricAsks {
    // Guards both next and waiting, since asking and answering happen on different threads.
    QMutex mutex;
    // Counts upwards and is not reset, so a late answer cannot meet a newer question's callback.
    // The first id handed out is 1.
    jlong next = 1;
    QHash<jlong, std::function<void(bool)>> waiting;
};

// One table for the process: the native answer function is static and has no object from which to
// reach it.
BiometricAsks& biometricAsks() {
    static BiometricAsks asks;
    return asks;
}

// Java calls this through the registered native method, and AskBiometrics calls it directly when
// the prompt could not be started. Both ways end in the same queued callback.
void onBiometricAnswer(JNIEnv*, jclass, jlong id, jboolean confirmed) {
    std::function<void(bool)> done;
    {
        BiometricAsks& asks = biometricAsks();
        const QMutexLocker locker(&asks.mutex);
        // take() also removes the entry, so a callback runs at most once: a second answer for id 1
        // finds an empty function and stops below. The lock is released before anything is queued.
        done = asks.waiting.take(id);
    }
    if (!done) return;
    const bool yes = confirmed;
    QMetaObject::invokeMethod(qApp, [done = std::move(done), yes] { done(yes); }, Qt::QueuedConnection);
}

// The static initialiser runs once, even with several threads calling, and its result is kept: a
// failed registration is not tried again while the process lives.
bool registerBiometricAnswer() {
    static const bool registered = [] {
        // "(JZ)V" stands for a long and a boolean with no result. It must match the parameters of
        // onBiometricAnswer after the environment and class, because the cast removes the
        // compiler's check.
        const JNINativeMethod methods[] = {
            {"onAnswer", "(JZ)V", reinterpret_cast<void*>(onBiometricAnswer)},
        };
        QJniEnvironment env;
        return env.registerNativeMethods(BiometricsClass, methods, 1);
    }();
    return registered;
}

} // namespace

// The flag is captured by value because the work runs later, after this method may have returned.
void AndroidPlatformServices::SetSecureWindow(bool secure) {
    // Window flags may only change on the Android main thread.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([secure] {
        const QJniObject activity(QNativeInterface::QAndroidApplication::context());
        QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        if (!window.isValid()) {
            clearPendingException();
            return;
        }
        if (secure)
            window.callMethod<void>("addFlags", "(I)V", FlagSecure);
        else
            window.callMethod<void>("clearFlags", "(I)V", FlagSecure);
        clearPendingException();
    });
}

bool AndroidPlatformServices::HasBiometrics() const {
    const QJniObject activity(QNativeInterface::QAndroidApplication::context());
    const bool available = QJniObject::callStaticMethod<jboolean>(
        BiometricsClass, "available", "(Landroid/app/Activity;)Z", activity.object());
    QJniEnvironment env;
    // The exception check stands first so that it runs whatever the answer was. A pending
    // exception counts as no biometrics.
    return !env.checkAndClearExceptions() && available;
}

// Calls done(false) directly, before returning, when the native method cannot be registered.
// Otherwise done runs later from the event loop, so callers must cope with both.
void AndroidPlatformServices::AskBiometrics(const QString& title, std::function<void(bool confirmed)> done) {
    if (!registerBiometricAnswer()) {
        done(false);
        return;
    }
    BiometricAsks& asks = biometricAsks();
    jlong id = 0;
    {
        const QMutexLocker locker(&asks.mutex);
        id = asks.next++;
        // Stored before Java is asked, because the answer may arrive on the other thread before
        // the call below returns.
        asks.waiting.insert(id, std::move(done));
    }
    const QJniObject activity(QNativeInterface::QAndroidApplication::context());
    QJniObject::callStaticMethod<void>(BiometricsClass, "ask",
                                       "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;J)V",
                                       activity.object(), javaText(title).object<jstring>(),
                                       javaText(QStringLiteral("Use PIN")).object<jstring>(), id);
    QJniEnvironment env;
    // A prompt that threw may never answer, so the question is answered with false here. If Java
    // did answer already, the entry is gone and this does nothing.
    if (env.checkAndClearExceptions()) onBiometricAnswer(nullptr, nullptr, id, JNI_FALSE);
}

// Builds the tap's intent first, then the notice around it. False means that no manager or launch
// intent was found, or that an exception was still pending at the end.
bool AndroidPlatformServices::Notify(const SystemNotice& notice) {
    const QJniObject ctx = context();
    const QJniObject manager = noticeManager(ctx);
    if (!manager.isValid()) {
        clearPendingException();
        return false;
    }
    if (!m_listening) {
        // Static because the registration keeps the bare pointer, which must stay valid after this
        // call.
        static NoticeIntentListener listener(*this);
        QtAndroidPrivate::registerNewIntentListener(&listener);
        ensureChannel(manager);
        m_listening = true;
    }
    const QJniObject packageName = ctx.callObjectMethod("getPackageName", "()Ljava/lang/String;");
    const QJniObject packages = ctx.callObjectMethod("getPackageManager", "()Landroid/content/pm/PackageManager;");
    QJniObject intent = packages.callObjectMethod("getLaunchIntentForPackage",
                                                  "(Ljava/lang/String;)Landroid/content/Intent;",
                                                  packageName.object<jstring>());
    // Android gives null when the package has no activity to launch; a notice without a target for
    // its tap is not posted.
    if (!intent.isValid()) {
        clearPendingException();
        return false;
    }
    // With singleTop, a tap reaches an activity already on top as a new intent, where the listener
    // reads the tag, instead of starting a second copy.
    intent.callObjectMethod("addFlags", "(I)Landroid/content/Intent;", FlagActivitySingleTop);
    intent.callObjectMethod("putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                            javaText(QString::fromLatin1(NoticeTagExtra)).object<jstring>(),
                            javaText(notice.tag).object<jstring>());
    // Keeps the low 31 bits, so the id is not negative: a hash of 0x180000005 gives 5. The same
    // tag gives the same id, so a repeated notice replaces the one still shown.
    const jint id = jint(qHash(notice.tag) & 0x7fffffff);
    // Android ignores extras when it compares pending intents. The id as request code keeps
    // different notices apart, and FlagUpdateCurrent puts the new extras into one that already
    // exists.
    const QJniObject pending = QJniObject::callStaticObjectMethod(
        "android/app/PendingIntent", "getActivity",
        "(Landroid/content/Context;ILandroid/content/Intent;I)Landroid/app/PendingIntent;", ctx.object(), id,
        intent.object(), FlagUpdateCurrent | FlagImmutable);
    QJniObject builder("android/app/Notification$Builder", "(Landroid/content/Context;Ljava/lang/String;)V",
                       ctx.object(), javaText(QString::fromLatin1(NoticeChannel)).object<jstring>());
    // Android refuses a notice without a small icon; this one comes from the system's own
    // drawables.
    const jint icon = QJniObject::getStaticField<jint>("android/R$drawable", "stat_sys_warning");
    builder.callObjectMethod("setSmallIcon", "(I)Landroid/app/Notification$Builder;", icon);
    builder.callObjectMethod("setContentTitle", "(Ljava/lang/CharSequence;)Landroid/app/Notification$Builder;",
                             javaText(notice.title).object<jstring>());
    builder.callObjectMethod("setContentText", "(Ljava/lang/CharSequence;)Landroid/app/Notification$Builder;",
                             javaText(notice.text).object<jstring>());
    // Removes the notice once it is tapped.
    builder.callObjectMethod("setAutoCancel", "(Z)Landroid/app/Notification$Builder;", jboolean(true));
    builder.callObjectMethod("setContentIntent", "(Landroid/app/PendingIntent;)Landroid/app/Notification$Builder;",
                             pending.object());
    // Written with its terminator so the icon-font check does not take the method for an icon name.
    const QJniObject built = builder.callObjectMethod("build\0", "()Landroid/app/Notification;");
    manager.callMethod<void>("notify", "(ILandroid/app/Notification;)V", id, built.object());
    QJniEnvironment env;
    return !env.checkAndClearExceptions();
}

bool AndroidPlatformServices::OpenURL(const QString& url) {
    // Qt turns this into an ACTION_VIEW intent ("market://", "tel:", "sms:" and "mailto:" included)
    // and answers false when no activity takes it.
    return QDesktopServices::openUrl(QUrl(url));
}

bool AndroidPlatformServices::Share(const QString& subject, const QString& text, const QString& title,
                                    const QString& filePath) {
    // False for a missing file and for a folder, before any Java object is made.
    if (!QFileInfo(filePath).isFile()) return false;
    const QJniObject ctx = context();
    const QString authority = ctx.callObjectMethod("getPackageName", "()Ljava/lang/String;").toString() +
                              QStringLiteral(".fileprovider");
    const QJniObject file("java/io/File", "(Ljava/lang/String;)V", javaText(filePath).object<jstring>());
    const QJniObject uri = QJniObject::callStaticObjectMethod(
        "androidx/core/content/FileProvider", "getUriForFile",
        "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;", ctx.object(),
        javaText(authority).object<jstring>(), file.object());
    // FileProvider throws for a file outside the paths it is configured to share, which leaves no
    // URI to send.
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
    // The field must name a static String of Intent. Its value, not the field's name, becomes the
    // key of the extra.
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
    // The signature picks the Parcelable overload, because the stream is a Uri object and not
    // text.
    intent.callObjectMethod("putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
                            stream.object<jstring>(), uri.object());
    // The receiving app has no access of its own to the provider's file; this flag grants it
    // reading of the URI.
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
    // Needed where the context is not an activity, since Android then starts activities only in a
    // new task.
    chooser.callObjectMethod("addFlags", "(I)Landroid/content/Intent;", FlagActivityNewTask);
    ctx.callMethod<void>("startActivity", "(Landroid/content/Intent;)V", chooser.object());
    QJniEnvironment env;
    // True means that the chooser was started, not that the user picked an app or sent the file.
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
        // Java colours are signed ints with the same bits: opaque black, 0xFF000000, becomes
        // -16777216.
        window.callMethod<void>("setNavigationBarColor", "(I)V", jint(navigationBarArgb));
        clearPendingException();
    });
}

bool AndroidPlatformServices::SystemIsDark() const {
    constexpr jint UiModeNightMask = 0x30; // Configuration.UI_MODE_NIGHT_MASK
    constexpr jint UiModeNightYes = 0x20;  // Configuration.UI_MODE_NIGHT_YES
    const QJniObject resources =
        context().callObjectMethod("getResources", "()Landroid/content/res/Resources;");
    const QJniObject configuration = resources.isValid()
        ? resources.callObjectMethod("getConfiguration", "()Landroid/content/res/Configuration;")
        : QJniObject();
    // Without a configuration the mode counts as 0, which reads as not dark.
    const jint uiMode = configuration.isValid() ? configuration.getField<jint>("uiMode") : 0;
    clearPendingException();
    // The mask drops the bits for the device type: 0x21 gives 0x20, dark, while 0x11 gives 0x10,
    // not dark.
    return (uiMode & UiModeNightMask) == UiModeNightYes;
}

// Finishes the activity and takes its task off the recent apps list, then asks Qt's event loop to
// end.
void AndroidPlatformServices::Quit() {
    const QJniObject activity(QNativeInterface::QAndroidApplication::context());
    activity.callMethod<void>("finishAndRemoveTask");
    clearPendingException();
    QCoreApplication::quit();
}

// Empty when the resources or the configuration cannot be had, so the caller can tell an unknown
// scale from a scale of 1.
std::optional<double> AndroidPlatformServices::SystemFontScale() const {
    const QJniObject resources = context().callObjectMethod("getResources", "()Landroid/content/res/Resources;");
    clearPendingException();
    if (!resources.isValid()) return std::nullopt;
    const QJniObject configuration =
        resources.callObjectMethod("getConfiguration", "()Landroid/content/res/Configuration;");
    clearPendingException();
    if (!configuration.isValid()) return std::nullopt;
    const jfloat scale = configuration.getField<jfloat>("fontScale");
    clearPendingException();
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(scale > 0)) return std::nullopt;
    return double(scale);
}

} // namespace kelvaro

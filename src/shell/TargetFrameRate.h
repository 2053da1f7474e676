#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kelvaro {

enum class FrameRate { standard = 30, turbo = 60, slowed = 15 };

// The frame-rate keeper: the rate the app's per-frame work runs at. The display paces Qt Quick's
// frames, so the keeper does not switch synchronisation off; what turns once per frame (the
// spinner) steps at `applied` frames per second, which follows currentTarget on the next frame.
class TargetFrameRate : public QObject {
    Q_OBJECT
    Q_PROPERTY(int currentTarget READ currentTarget NOTIFY changed)
    Q_PROPERTY(int applied READ applied NOTIFY changed)

public:
    explicit TargetFrameRate(QObject* parent = nullptr);

    int currentTarget() const { return static_cast<int>(m_target); }
    int applied() const { return m_applied; }

    void SetMode(FrameRate mode);
    Q_INVOKABLE void setMode(int framesPerSecond);
    // Every frame: the applied rate follows the target when they differ.
    Q_INVOKABLE void Frame();

Q_SIGNALS:
    void changed();

private:
    FrameRate m_target = FrameRate::standard;
    int m_applied = 0;
};

} // namespace kelvaro

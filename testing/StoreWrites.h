#pragma once

// Writing the token from test code (outside any coroutine), and a record store whose writes fail:
// real faults of the file system under the store's root, which work for root as well.
#include "storage/AdapterLocal.h"
#include "storage/RecordStore.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvaro::testing {

inline WriteResult saveTokenNow(const AuthToken& token) {
    return QCoro::waitFor(AdapterLocal::SaveToken(token));
}

inline WriteResult deleteTokenNow() {
    return QCoro::waitFor(AdapterLocal::DeleteToken());
}

// Sets or clears the immutable attribute of a file or folder: nothing in an immutable folder can be
// made, renamed or removed, and an immutable file cannot be replaced or removed, even by root. False
// where the file system or the process cannot.
inline bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A path that cannot be changed while this lives, and stays readable: immutable where that can be
// done, else (not as root) a folder this user cannot write.
class Frozen {
public:
    explicit Frozen(QString path) : m_path(std::move(path)) {
        if (setImmutable(m_path, true))
            m_how = How::Immutable;
        else if (geteuid() != 0 && QFileInfo(m_path).isDir() &&
                 ::chmod(QFile::encodeName(m_path).constData(), 0500) == 0)
            m_how = How::ReadOnly;
    }
    ~Frozen() {
        if (m_how == How::Immutable) setImmutable(m_path, false);
        if (m_how == How::ReadOnly) ::chmod(QFile::encodeName(m_path).constData(), 0700);
    }
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;

    bool ok() const { return m_how != How::No; }

private:
    enum class How { No, Immutable, ReadOnly };
    QString m_path;
    How m_how = How::No;
};

// While it lives, the store under root cannot write: with Token, the token's fallback file cannot
// be written nor removed (no keychain may be in reach); with All, no key-value entry can be
// written either. The data folder stays writable, and what is there stays readable, as the next
// launch would find it.
class BrokenWrites {
public:
    enum Part { Token, All };
    BrokenWrites(const QString& root, Part part)
        : m_frozen(part == All ? root : root + QStringLiteral("/authtoken")) {}

    // False where this process cannot stop the store's writes (root without the right to make
    // files immutable): the test should skip.
    bool ok() const { return m_frozen.ok(); }

private:
    Frozen m_frozen;
};

// A file that cannot be deleted while this lives: immutable for root, else in a folder this user
// cannot write.
class UndeletableFile {
public:
    explicit UndeletableFile(const QString& path)
        : m_frozen(geteuid() == 0 ? path : QFileInfo(path).absolutePath()) {}
    bool ok() const { return m_frozen.ok(); }

private:
    Frozen m_frozen;
};

} // namespace kelvaro::testing

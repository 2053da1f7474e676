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

// A path the store writes a whole file to becomes a folder holding a file: the atomic rename
// onto it fails, and so does removing it.
inline void blockFile(const QString& path) {
    QFile::remove(path);
    QDir().mkpath(path + QStringLiteral("/blocked"));
}

inline void unblockFile(const QString& path) {
    QDir(path).removeRecursively();
}

// While it lives, the token's fallback file cannot be written nor removed (No keychain may be in
// reach; what the store held in memory stays), and with All the key-value entries cannot be
// written either (what was read stays readable).
class BrokenWrites {
public:
    enum Part { Token, All };
    explicit BrokenWrites(QString root, Part part = All) : m_root(std::move(root)) {
        blockFile(token());
        if (part == All) blockFile(settings());
    }
    ~BrokenWrites() {
        if (QFileInfo(settings()).isDir()) unblockFile(settings());
        unblockFile(token());
    }
    BrokenWrites(const BrokenWrites&) = delete;
    BrokenWrites& operator=(const BrokenWrites&) = delete;

private:
    QString settings() const { return m_root + QStringLiteral("/local.ini"); }
    QString token() const { return m_root + QStringLiteral("/authtoken"); }
    QString m_root;
};

// A file that cannot be deleted while this lives: immutable for root, else in a folder this user
// cannot write. ok() is false where neither can be done.
class UndeletableFile {
public:
    explicit UndeletableFile(QString path) : m_path(std::move(path)) {
        if (geteuid() == 0) {
            m_immutable = setFlag(FS_IMMUTABLE_FL, true);
        } else {
            m_folder = QFileInfo(m_path).absolutePath();
            m_readOnly = ::chmod(QFile::encodeName(m_folder).constData(), 0500) == 0;
        }
    }
    ~UndeletableFile() {
        if (m_immutable) setFlag(FS_IMMUTABLE_FL, false);
        if (m_readOnly) ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    bool ok() const { return m_immutable || m_readOnly; }

private:
    bool setFlag(int flag, bool on) const {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | flag) : (flags & ~flag);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    QString m_folder;
    bool m_immutable = false;
    bool m_readOnly = false;
};

} // namespace kelvaro::testing

/*
 * Prints values in assertion messages; GoogleTest finds PrintTo by argument-dependent lookup, so
 * the overloads sit in the Qt types' global namespace.
 */
#pragma once

// Readable GoogleTest output for Qt value types.
#include <QByteArray>
#include <QString>
#include <QUuid>

#include <ostream>

inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QString& s, std::ostream* os) {
    // Keeps a null string apart from an empty one, which prints as "".
    if (s.isNull())
        *os << "(null)";
    else
        *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QUuid& id, std::ostream* os) { *os << id.toString(QUuid::WithoutBraces).toStdString(); }

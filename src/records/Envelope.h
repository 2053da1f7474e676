#pragma once

#include <QString>

#include <boost/describe.hpp>

#include <optional>

namespace kelvaro {

// The service's answer envelope of the list operations. `Success` and `Message` are carried, not read.
template <class T>
struct RequestResult {
    bool Success = false;
    QString Message;
    bool CanPaginate = false;
    std::optional<T> Data;

    friend bool operator==(const RequestResult&, const RequestResult&) = default;
    BOOST_DESCRIBE_CLASS(RequestResult, (), (Success, Message, CanPaginate, Data), (), ())
};

// A failed exchange with the service, as the transport records it (also kept as the entry "Result").
struct Result {
    qint32 Code = 0;
    QString Description = QStringLiteral("");
    QString FullDescription = QStringLiteral("");
    QString Control = QStringLiteral("");

    Result() = default;
    Result(qint32 code, QString description) : Code(code), Description(std::move(description)) {}
    Result(QString description, QString control)
        : Description(std::move(description)), Control(std::move(control)) {}
    Result(qint32 code, QString description, QString control)
        : Code(code), Description(std::move(description)), Control(std::move(control)) {}
    Result(qint32 code, QString description, QString fullDescription, QString control)
        : Code(code), Description(std::move(description)), FullDescription(std::move(fullDescription)),
          Control(std::move(control)) {}

    friend bool operator==(const Result&, const Result&) = default;
};
BOOST_DESCRIBE_STRUCT(Result, (), (Code, Description, FullDescription, Control))

} // namespace kelvaro

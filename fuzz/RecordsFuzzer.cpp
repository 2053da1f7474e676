// The record reader over every answer of the service: the first byte picks the record, the rest is
// the answer's text. What reads must write back as JSON that reads again to the same text.
#include "ServiceAnswers.h"

#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

using namespace kelvaro;

namespace {

template <class T> void readAndRewrite(std::string_view text) {
    auto read = json::read<T>(text);
    if (!read.ok()) return;
    for (const auto members : {json::Members::All, json::Members::NonDefault}) {
        const QByteArray written = json::write(read.value(), members);
        auto again = json::read<T>(written);
        if (!again.ok()) {
            std::fprintf(stderr, "written text does not read back: %s\n%s\n", written.constData(),
                         again.error().toString().toUtf8().constData());
            std::abort();
        }
        if (json::write(again.value(), members) != written) {
            std::fprintf(stderr, "written text changes when read and written again: %s\n", written.constData());
            std::abort();
        }
    }
    if constexpr (std::is_same_v<T, FileDownload>) (void)read.value().Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    boost::mp11::mp_with_index<fuzz::AnswerCount>(data[0] % fuzz::AnswerCount, [&](auto I) {
        readAndRewrite<boost::mp11::mp_at_c<fuzz::ServiceAnswers, I>>(text);
    });
    return 0;
}

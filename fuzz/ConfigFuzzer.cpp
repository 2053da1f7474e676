// The deployment settings reader: any text over the shipped settings gives settings or an error.
#include "storage/AppConfig.h"

#include <cstdint>
#include <cstdlib>

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const AppConfig shipped = AppConfig::Load().config.value_or(AppConfig{});
    const auto loaded =
        AppConfig::Apply(shipped, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                         QStringLiteral("fuzz.json"));
    if (loaded.ok() == !loaded.error.isEmpty()) std::abort(); // settings or an error, never both or neither
    return 0;
}

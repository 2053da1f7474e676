/*
 * Converts between GUID text and QUuid through 16 bytes held in the order their digits are
 * written. parseGuid brings the accepted layouts down to that array and gives nullopt for other
 * input; appendGuid lays the same bytes out as text again.
 */
#include "Guid.h"

#include <array>

namespace kelvaro {

namespace {

// Hex digit values, 0xFF for every other byte.
constexpr auto HexTable = [] {
    std::array<uchar, 256> t{};
    t.fill(0xFF);
    for (int c = '0'; c <= '9'; ++c) t[size_t(c)] = uchar(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) t[size_t(c)] = uchar(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) t[size_t(c)] = uchar(c - 'A' + 10);
    return t;
}();

// Reads 2*n hex digits at p into n bytes; false on a non-digit.
inline bool hexBytes(const char* p, int n, uchar* out) {
    uchar bad = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // The uchar cast keeps the index within 0 to 255 where plain char is signed.
        const uchar hi = HexTable[uchar(p[2 * i])], lo = HexTable[uchar(p[2 * i + 1])];
        bad |= hi | lo;
        out[i] = uchar((hi << 4) | (lo & 0x0F));
    }
    // Digit values fit in the low four bits, so a high bit here comes from an 0xFF entry: one 'G'
    // among the digits is enough to fail the whole run.
    return (bad & 0xF0) == 0;
}

} // namespace

std::optional<QUuid> parseGuid(std::string_view s) {
    // Braces are taken only around the hyphenated form; 32 digits in braces make 34 characters and
    // are refused below.
    if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
    uchar b[16];
    if (s.size() == 36) {
        const char* p = s.data();
        if (p[8] != '-' || p[13] != '-' || p[18] != '-' || p[23] != '-') return std::nullopt;
        if (!hexBytes(p, 4, b) || !hexBytes(p + 9, 2, b + 4) || !hexBytes(p + 14, 2, b + 6) ||
            !hexBytes(p + 19, 2, b + 8) || !hexBytes(p + 24, 6, b + 10))
            return std::nullopt;
    } else if (s.size() == 32) {
        if (!hexBytes(s.data(), 16, b)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Shifts build the fields most significant byte first, whatever the host's byte order: 12 34
    // 56 78 becomes 0x12345678.
    return QUuid(uint(b[0]) << 24 | uint(b[1]) << 16 | uint(b[2]) << 8 | b[3], ushort(b[4] << 8 | b[5]),
                 ushort(b[6] << 8 | b[7]), b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

void appendGuid(std::string& out, const QUuid& id) {
    static constexpr char digits[] = "0123456789abcdef";
    const uchar bytes[16] = {uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8),
                             uchar(id.data1),       uchar(id.data2 >> 8),  uchar(id.data2),
                             uchar(id.data3 >> 8),  uchar(id.data3),       id.data4[0],
                             id.data4[1],           id.data4[2],           id.data4[3],
                             id.data4[4],           id.data4[5],           id.data4[6],
                             id.data4[7]};
    char buf[36];
    char* p = buf;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) *p++ = '-';
        *p++ = digits[bytes[i] >> 4];
        *p++ = digits[bytes[i] & 15];
    }
    // 32 digits and 4 hyphens fill buf exactly, with no terminator, so the length must be passed.
    out.append(buf, sizeof buf);
}

} // namespace kelvaro

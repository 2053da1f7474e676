#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QUuid>

namespace kelvaro::demo {

// Mixes two numbers into a well-spread third (splitmix64); derived streams and per-answer values
// come from it, so that a part of the company can be rebuilt without replaying the whole stream.
constexpr quint64 mix(quint64 a, quint64 b = 0) {
    quint64 z = a + 0x9E3779B97F4A7C15ull * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A seeded stream; never the clock.
class Rng {
public:
    explicit Rng(quint64 seed) : m_seed(seed) {
        const quint32 words[2] = {quint32(seed), quint32(seed >> 32)};
        m_gen = QRandomGenerator(words, 2);
    }

    // A separate stream for one part of the company.
    Rng derive(quint64 salt) const { return Rng(mix(m_seed, salt)); }

    int below(int n) { return n <= 0 ? 0 : int(m_gen.bounded(quint32(n))); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); } // both ends included
    double real() { return m_gen.generateDouble(); }
    bool chance(double p) { return real() < p; }

    template <class T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

    QUuid uuid() {
        const quint64 hi = m_gen.generate64();
        const quint64 lo = m_gen.generate64();
        // Version 4, RFC 4122 variant, as a real service's identifiers look.
        return QUuid(quint32(hi >> 32), quint16(hi >> 16), quint16((hi & 0x0FFF) | 0x4000),
                     uchar(((lo >> 56) & 0x3F) | 0x80), uchar(lo >> 48), uchar(lo >> 40), uchar(lo >> 32),
                     uchar(lo >> 24), uchar(lo >> 16), uchar(lo >> 8), uchar(lo));
    }

private:
    quint64 m_seed;
    QRandomGenerator m_gen;
};

} // namespace kelvaro::demo

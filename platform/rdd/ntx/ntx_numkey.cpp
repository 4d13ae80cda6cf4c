#include "rdd/ntx/ntx_numkey.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rdd::ntx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Overflow(bool negative, int width) { return std::string(static_cast<size_t>(width), negative ? '!' : ':'); }

std::string Compose(bool negative, std::string_view intDigits, std::string_view fracDigits, int width, int decimals) {
    int intWidth = decimals > 0 ? std::max(0, width - decimals - 1) : width;
    while (!intDigits.empty() && intDigits.front() == '0') intDigits.remove_prefix(1);
    if (static_cast<int>(intDigits.size()) > intWidth) return Overflow(negative, width);
    std::string key(static_cast<size_t>(intWidth) - intDigits.size(), '0');
    key += intDigits;
    if (decimals > 0) {
        key += '.';
        std::string frac(fracDigits.substr(0, static_cast<size_t>(decimals)));
        frac.resize(static_cast<size_t>(decimals), '0');
        key += frac;
    }
    // A field whose decimals leave no room for the point keeps its width.
    if (static_cast<int>(key.size()) > width) key.erase(0, key.size() - static_cast<size_t>(width));
    bool zero = std::none_of(key.begin(), key.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (negative && !zero)
        for (char& c : key)
            if (IsDigit(c)) c = static_cast<char>(92 - c);
    return key;
}

}  // namespace

std::string NumericKeyFromField(std::string_view stored, int width, int decimals) {
    size_t i = 0;
    while (i < stored.size() && stored[i] == ' ') ++i;
    bool negative = false;
    if (i < stored.size() && (stored[i] == '-' || stored[i] == '+')) negative = stored[i++] == '-';
    size_t intStart = i;
    while (i < stored.size() && IsDigit(stored[i])) ++i;
    std::string_view intDigits = stored.substr(intStart, i - intStart);
    std::string_view fracDigits;
    if (i < stored.size() && stored[i] == '.') {
        size_t fracStart = ++i;
        while (i < stored.size() && IsDigit(stored[i])) ++i;
        fracDigits = stored.substr(fracStart, i - fracStart);
    }
    return Compose(negative, intDigits, fracDigits, width, decimals);
}

void NumericKeyInto(std::string_view stored, int decimals, char* key) {
    // Most fields hold a number not below zero, right-aligned as the file
    // writes it: blanks, digits, and the point at its place. Its key is the
    // same text with zeros for the blanks.
    const size_t width = stored.size();
    if (static_cast<size_t>(std::max(decimals, 0)) < width) {
        const size_t point = decimals > 0 ? width - static_cast<size_t>(decimals) - 1 : width;
        const char* p = stored.data();
        size_t i = 0;
        for (; i < point && p[i] == ' '; ++i) key[i] = '0';
        bool plain = true;
        for (; i < width; ++i) {
            const char c = p[i];
            plain &= i == point ? c == '.' : IsDigit(c);
            key[i] = c;
        }
        if (plain) return;
    }
    const std::string slow = NumericKeyFromField(stored, static_cast<int>(width), decimals);
    std::memcpy(key, slow.data(), width);
}

namespace {

// W bytes as one word, the first lowest, read in parts of 4, 2 and 1 bytes
// straight into registers (a copy of W bytes to a word in memory and a
// read of all eight would wait for the copy).
template <size_t W>
uint64_t LoadWord(const char* p) {
    if constexpr (W >= 4) {
        uint32_t low;
        std::memcpy(&low, p, 4);
        return low | LoadWord<W - 4>(p + 4) << 32;
    } else if constexpr (W >= 2) {
        uint16_t low;
        std::memcpy(&low, p, 2);
        return low | LoadWord<W - 2>(p + 2) << 16;
    } else if constexpr (W == 1) {
        return static_cast<uint8_t>(*p);
    } else {
        return 0;
    }
}

// Numbers in fields of W bytes, W up to 8, each field read as one word, its
// first byte lowest: a field of blanks, then digits, with the point at its
// place, gets its key in a few steps on the word (blanks before the point
// become zeros); any other field takes the general path.
template <size_t W>
void PlainNumbersInto(const char* stored, size_t storedStep, size_t count, int decimals, char* keys, size_t keyStep) {
    constexpr uint64_t ones = 0x0101010101010101u >> (8 * (8 - W));
    const size_t point = decimals > 0 ? W - static_cast<size_t>(decimals) - 1 : W;
    const uint64_t pointByte = point < W ? uint64_t(0xFF) << (8 * point) : 0;
    // What a plain field holds once its blanks are zeros: zeros, and the point.
    const uint64_t zeros = ((0x30 * ones) & ~pointByte) | (0x2E * ones & pointByte);
    for (size_t r = 0; r < count; ++r, stored += storedStep, keys += keyStep) {
        const uint64_t x = LoadWord<W>(stored);
        const uint64_t notBlank = x ^ (0x20 * ones);
        // Blanks up to the point, or past it, which the check below refuses.
        const size_t lead = notBlank ? static_cast<size_t>(std::countr_zero(notBlank)) / 8 : W;
        const uint64_t leadBytes = lead >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * lead)) - 1;
        const uint64_t key = x + (0x10 * ones & leadBytes);
        // Each digit byte less '0' is 0 to 9, and the point byte is the point.
        const uint64_t d = key ^ zeros;
        if ((d & 0xF0 * ones) == 0 && ((d + 0x06 * ones) & 0xF0 * ones) == 0 && (d & pointByte) == 0)
            std::memcpy(keys, &key, W);
        else
            NumericKeyInto(std::string_view(stored, W), decimals, keys);
    }
}

}  // namespace

void NumericKeysInto(const char* stored, size_t storedStep, size_t count, int width, int decimals, char* keys,
                     size_t keyStep) {
    using Column = void (*)(const char*, size_t, size_t, int, char*, size_t);
    static constexpr Column kPlain[] = {nullptr,
                                        PlainNumbersInto<1>,
                                        PlainNumbersInto<2>,
                                        PlainNumbersInto<3>,
                                        PlainNumbersInto<4>,
                                        PlainNumbersInto<5>,
                                        PlainNumbersInto<6>,
                                        PlainNumbersInto<7>,
                                        PlainNumbersInto<8>};
    if (std::endian::native == std::endian::little && width >= 1 && width <= 8 && decimals >= 0 &&
        decimals < width) {
        kPlain[width](stored, storedStep, count, decimals, keys, keyStep);
        return;
    }
    for (size_t r = 0; r < count; ++r, stored += storedStep, keys += keyStep)
        NumericKeyInto(std::string_view(stored, static_cast<size_t>(width)), decimals, keys);
}

std::string NumericKeyFromValue(double value, int width, int decimals) {
    if (std::isnan(value)) value = 0;
    bool negative = value < 0;
    double magnitude = std::fabs(value);
    if (!(magnitude < 1e21)) return Overflow(negative, width);
    char text[64];
    std::string_view t;
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        // A whole number (dealer numbers, counts): its digits, no fraction.
        auto end = std::to_chars(text, text + sizeof text, static_cast<uint64_t>(magnitude)).ptr;
        t = std::string_view(text, static_cast<size_t>(end - text));
    } else {
        std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 15), magnitude);
        t = text;
    }
    size_t point = t.find('.');
    std::string_view intDigits = t.substr(0, point);
    std::string_view fracDigits = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    return Compose(negative, intDigits, fracDigits, width, decimals);
}

}  // namespace rdd::ntx

#include "rdd/ntx/ntx_numkey.h"

#include <algorithm>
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

#pragma once
// Shared pieces of the index tests: a scratch folder and entry helpers.
#include "rdd/ntx/ntx_index.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace rdd::ntx::test {

// A fresh folder per test, removed afterwards.
class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ntx-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// A key of `width` bytes from a number: its digits with leading zeros.
inline std::string NumKey(long n, int width) {
    std::string s = std::to_string(n);
    return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// `count` entries with keys drawn from `distinct` values (so keys repeat),
// record numbers 1..count.
inline std::vector<Entry> RandomEntries(int count, int distinct, int width, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<Entry> v;
    for (int i = 1; i <= count; ++i) v.push_back({NumKey(pick(rng), width), static_cast<uint32_t>(i)});
    return v;
}

inline bool SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].recno != b[i].recno) return false;
    return true;
}

inline std::vector<Entry> Sorted(std::vector<Entry> v) {
    std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    return v;
}

}  // namespace rdd::ntx::test

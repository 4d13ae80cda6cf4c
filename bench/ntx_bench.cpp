// Index engine speed: 100,000 seeks on a 100,000-key index, a walk through
// it in key order each way, a rebuild of 100,000 keys, and opening such an
// index. Every seek reads its pages from
// the file under the index lock, as the table server does.
#include "rdd/ntx/ntx_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kKeys = 100000;
constexpr int kWidth = 10;

std::string Key(long n) {
    std::string s = std::to_string(n);
    return std::string(kWidth - s.size(), '0') + s;
}

// Keys 0, 3, 6, ... in random record order.
std::vector<rdd::ntx::Entry> Entries() {
    std::vector<rdd::ntx::Entry> v;
    for (int i = 0; i < kKeys; ++i) v.push_back({Key(3L * i), static_cast<uint32_t>(i + 1)});
    std::shuffle(v.begin(), v.end(), std::mt19937(1));
    return v;
}

class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ntx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~ScratchFile() { std::filesystem::remove_all(dir_); }
    std::string Path() const { return (dir_ / "BENCH.NTX").string(); }

private:
    std::filesystem::path dir_;
};

// An index of every key of Entries() in `file`; null, the benchmark
// skipped with the reason, when it cannot be made.
std::unique_ptr<rdd::ntx::NtxIndex> IndexOfAllKeys(const ScratchFile& file, benchmark::State& state) {
    std::string error;
    auto index = rdd::ntx::NtxIndex::Create(file.Path(), "KEY", kWidth, 0, false, Entries(), &error);
    if (!index) state.SkipWithError(error.c_str());
    return index;
}

void BM_Seek100kOn100kKeys(benchmark::State& state) {
    ScratchFile file;
    auto index = IndexOfAllKeys(file, state);
    if (!index) return;
    std::vector<std::string> wanted;
    std::mt19937 rng(2);
    for (int i = 0; i < kKeys; ++i) wanted.push_back(Key(static_cast<long>(rng() % (3L * kKeys))));
    for (auto _ : state) {
        long found = 0;
        for (const std::string& k : wanted) found += index->SeekGE(k).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Seek100kOn100kKeys)->Unit(benchmark::kMillisecond);

// From the first entry to the last with Next, and back with Prev, each step
// going on from the entry the one before answered, as the table server's
// ordered scans do.
void Walk100kKeys(benchmark::State& state, bool forward) {
    ScratchFile file;
    auto index = IndexOfAllKeys(file, state);
    if (!index) return;
    for (auto _ : state) {
        long met = 0;
        for (auto e = forward ? index->First() : index->Last(); e; e = forward ? index->Next(*e) : index->Prev(*e))
            ++met;
        if (met != kKeys) state.SkipWithError("entries missing");
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
void BM_WalkForward100kKeys(benchmark::State& state) { Walk100kKeys(state, true); }
void BM_WalkBackward100kKeys(benchmark::State& state) { Walk100kKeys(state, false); }
BENCHMARK(BM_WalkForward100kKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackward100kKeys)->Unit(benchmark::kMillisecond);

void BM_Rebuild100kKeys(benchmark::State& state) {
    ScratchFile file;
    std::string error;
    auto index = rdd::ntx::NtxIndex::Create(file.Path(), "KEY", kWidth, 0, false, {}, &error);
    if (!index) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto entries = Entries();
    for (auto _ : state) {
        if (!index->Rebuild(entries)) state.SkipWithError(index->LastError().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Rebuild100kKeys)->Unit(benchmark::kMillisecond);

// Opening checks the whole tree once, so its cost grows with the file.
void BM_Open100kKeys(benchmark::State& state) {
    ScratchFile file;
    std::string error;
    if (!rdd::ntx::NtxIndex::Create(file.Path(), "KEY", kWidth, 0, false, Entries(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(rdd::ntx::NtxIndex::Open(file.Path(), true, &error));
}
BENCHMARK(BM_Open100kKeys)->Unit(benchmark::kMillisecond);

}  // namespace

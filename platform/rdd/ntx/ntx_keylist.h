#pragma once
// The keys an index is built from: every row's key, all of one width, side
// by side in one buffer, each with its record number. One buffer and one
// array instead of a string per row keep a build of many rows from
// allocating, copying and touching fresh memory row by row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rdd::ntx {

class KeyList {
public:
    explicit KeyList(int width) : width_(static_cast<size_t>(width)) {}

    void Reserve(size_t rows) {
        keys_.reserve(rows * width_);
        recnos_.reserve(rows);
    }
    // Room for the key of record `recno`, Width() bytes for the caller to fill.
    char* Add(uint32_t recno) {
        recnos_.push_back(recno);
        ++size_;
        keys_.resize(keys_.size() + width_);
        return keys_.data() + keys_.size() - width_;
    }

    // On an empty list: room for the keys of records 1 to `count`, in that
    // order, for the caller to fill through Room, in any order. Record
    // i + 1 stands at place i, so no record numbers are kept.
    void Records(uint32_t count) {
        keys_.resize(count * width_);
        size_ = count;
    }
    char* Room(size_t i) { return keys_.data() + i * width_; }

    int Width() const { return static_cast<int>(width_); }
    size_t Size() const { return size_; }
    const char* Key(size_t i) const { return keys_.data() + i * width_; }
    std::string_view KeyView(size_t i) const { return {Key(i), width_}; }
    uint32_t Recno(size_t i) const { return Numbered() ? static_cast<uint32_t>(i + 1) : recnos_[i]; }
    // Whether record i + 1 stands at place i, for every place.
    bool Numbered() const { return recnos_.empty(); }

private:
    size_t width_;
    std::string keys_;
    std::vector<uint32_t> recnos_;  // none when each record's number is its place + 1
    size_t size_ = 0;
};

}  // namespace rdd::ntx

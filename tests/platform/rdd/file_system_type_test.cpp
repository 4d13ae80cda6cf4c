// What each kind of file system allows: a flock kept apart from byte-range
// locks, and index pages kept between operations that answer without the
// index lock. The second only where the kind is known to be local.
#include "rdd/io/file_system_type.h"

#include <gtest/gtest.h>

#include <string>

namespace rdd::fstype {
namespace {

struct Kind {
    const char* name;
    long type;  // statfs's f_type
    bool flock, local;
};

const Kind kKinds[] = {
    {"Ext4", 0xEF53, true, true},
    {"Xfs", 0x58465342, true, true},
    {"Btrfs", long(0x9123683E), true, true},
    {"Tmpfs", 0x01021994, true, true},
    {"F2fs", long(0xF2F52010), true, true},
    {"Overlay", 0x794C7630, true, true},
    {"Nfs", 0x6969, false, false},
    {"Smb", 0x517B, false, false},
    {"Cifs", long(0xFF534D42), false, false},
    {"Smb2", long(0xFE534D42), false, false},
    {"Fuse", 0x65735546, false, false},
    {"Ceph", 0x00C36400, false, false},
    // A kind this engine does not know, and a file whose kind cannot be told.
    {"Unknown", 0x12345678, true, false},
    {"NotTold", 0, true, false},
};

class FileSystemKind : public ::testing::TestWithParam<Kind> {};

TEST_P(FileSystemKind, WhatItAllows) {
    EXPECT_EQ(FlockKeptApart(GetParam().type), GetParam().flock);
    EXPECT_EQ(KnownLocal(GetParam().type), GetParam().local);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileSystemKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rdd::fstype

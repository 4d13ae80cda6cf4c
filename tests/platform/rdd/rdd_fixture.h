#pragma once
// A fresh working folder per test, made current for the test's duration, and
// helpers that write the tables the tests open.
#include "rdd/dbserver.h"

#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rdd::testing {

// The etch table's layout, the widest mix of field types the program uses.
std::vector<DbField> EtchFields();

class TableDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Dir() const { return dir_; }
    // Creates `file` with `fields` and `rows` rows filled by `fill(server, i)`
    // (i from 1), written through an exclusive open.
    void Make(const std::string& file, const std::vector<DbField>& fields, int rows = 0,
              const std::function<void(DBSERVER&, int)>& fill = {});
    // An etch table "ETCH.DBF" whose row i has LNAME "NAME<i>", ETCH_CDE
    // "CODE<i>" (zero-padded to 5 digits) and DLR_ID i.
    void MakeEtch(int rows);
    std::string ReadBytes(const std::string& file) const;
    void WriteBytes(const std::string& file, const std::string& bytes) const;

    rt::SettingsGuard settings_;

private:
    std::string dir_, oldDir_;
};

std::string Code(int i);  // "CODE00042"

// The row numbers met going from GoTop to the end, and from GoBottom back.
std::vector<long> Forward(DBSERVER& t);
std::vector<long> Backward(DBSERVER& t);

}  // namespace rdd::testing

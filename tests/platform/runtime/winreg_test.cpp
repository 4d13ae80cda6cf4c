// The registry stand-in: keys found without regard to letter case, values
// read into a buffer of a size, keys removed with what lies below them.
#include "runtime/winreg.h"

#include <gtest/gtest.h>

namespace {

using namespace rt;

TEST(WinRegTest, KeysValuesAndRemoval) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test\\App", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test\\App", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Path", "C:\\app"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

    // Another root, and a key above it, hold nothing of it.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "SOFTWARE\\Test\\App", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "software\\TEST", &key), ERROR_SUCCESS);
    std::string value;
    EXPECT_EQ(RegQueryValueEx(key, "Path", &value, 256), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\test\\APP\\", &key), ERROR_SUCCESS);
    struct Case {
        size_t size;
        long result;
    };
    for (Case c : {Case{256, ERROR_SUCCESS}, Case{7, ERROR_SUCCESS}, Case{6, ERROR_MORE_DATA}}) {
        value.clear();
        EXPECT_EQ(RegQueryValueEx(key, "PATH", &value, c.size), c.result) << c.size;
        EXPECT_EQ(value, c.result == ERROR_SUCCESS ? "C:\\app" : "");
    }
    RegCloseKey(key);

    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test\\App", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegOpenKey(0x1234, "SOFTWARE", &key), ERROR_INVALID_HANDLE);
}

}  // namespace

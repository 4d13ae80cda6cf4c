/*
 * Opens insurance windows through the shell, sends them Ctrl+D and reads table files back without
 * the database layer, so tests compare what is really on disk. The constructor sets a current
 * dealer, and the destructor resets it and the test date, since both are global and would leak
 * into the next test.
 */
#include "insurance_fixture.h"

#include "frame/session.h"

#include <QApplication>
#include <QKeyEvent>

#include <fstream>
#include <iterator>

namespace insurancetest {

void PrintTo(const StoredRow& row, std::ostream* os) {
    *os << "{";
    for (const auto& [field, text] : row.fields) *os << field << "='" << text << "' ";
    *os << (row.deleted ? "deleted}" : "}");
}

std::vector<StoredRow> Stored(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // `at` checks bounds, so a missing or truncated file throws instead of yielding no rows.
    auto u8 = [&](size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    auto u16 = [&](size_t at) { return size_t(u8(at)) | size_t(u8(at + 1)) << 8; };
    // The numbers are little-endian: bytes 03 00 00 00 give a count of 3.
    const size_t count = u16(4) | u16(6) << 16, headerLength = u16(8), recordLength = u16(10);
    struct Field {
        std::string name;
        char type;
        size_t length;
    };
    std::vector<Field> fields;
    // Field descriptors take 32 bytes each and end at the 0x0D byte.
    for (size_t at = 32; u8(at) != 0x0D; at += 32)
        fields.push_back({std::string(bytes.c_str() + at), bytes.at(at + 11), u8(at + 16)});
    std::vector<StoredRow> rows;
    for (size_t r = 0; r < count; ++r) {
        size_t at = headerLength + r * recordLength;
        StoredRow row;
        // Each record starts with its deletion mark; stepping past it puts `at` on the first
        // field.
        row.deleted = bytes.at(at++) == '*';
        for (const Field& f : fields) {
            std::string text = bytes.substr(at, f.length);
            at += f.length;
            text = f.type == 'N' ? rt::Trim(text) : rt::RTrim(text);
            row.fields[f.name] = text;
        }
        rows.push_back(row);
    }
    return rows;
}

InsuranceTest::InsuranceTest() { frame::CURRENT_DLR_ID = 12; }

InsuranceTest::~InsuranceTest() {
    frame::CURRENT_DLR_ID = 0;
    rt::SetTodayForTesting(rt::Date());
}

gui::WINDOW* InsuranceTest::Open(const char* className, int menuItem) {
    frame::STANDARDSHELLWINDOW* shell = Shell();
    if (menuItem) shell->MenuCommand(menuItem);
    else EXPECT_TRUE(shell->DispatchEvent(className)) << className;
    Settle();
    gui::WINDOW* found = nullptr;
    // No break: with several windows of the class the last in the list wins.
    for (gui::WINDOW* w : shell->ChildWindows())
        if (w->Name() == className) found = w;
    EXPECT_NE(found, nullptr) << className;
    return found;
}

void InsuranceTest::CtrlD(gui::WINDOW& w) {
    // The focus of the whole top-level window decides who gets the key, so callers set it first.
    QWidget* target = w.Handle()->window()->focusWidget();
    if (!target) target = w.Handle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace insurancetest

#include "runtime_fixture.h"

#include "rdd/dbserver.h"
#include "runtime/profile.h"
#include "tables/table_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace qztruntest {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace

RuntimeTest::RuntimeTest() {
    std::string tmpl = (fs::temp_directory_path() / "qztrun-XXXXXX").string();
    const std::string root = mkdtemp(tmpl.data());
    data_ = root + "/data";
    elsewhere_ = root + "/elsewhere";
    config_ = root + "/config";
    fs::create_directories(data_);
    fs::create_directories(elsewhere_);
    fs::create_directories(config_ + "/quennet");
    const fs::path old = fs::current_path();
    fs::current_path(data_);
    std::string error;
    EXPECT_TRUE(tables::CreateAllTableFiles(&error)) << error;
    fs::current_path(old);
    // The entry the program writes at its start.
    rt::SetWindowsFolderForTesting(config_ + "/quennet/");
    rt::WritePrivateProfileString("Defaults", "DataDir", data_ + "/", "qzt.ini");
    rt::SetWindowsFolderForTesting("");
}

RuntimeTest::~RuntimeTest() {
    std::error_code ec;
    fs::remove_all(fs::path(data_).parent_path(), ec);
}

Started RuntimeTest::Run(const std::vector<std::string>& args) {
    std::string command = "cd " + Quote(elsewhere_) + " && XDG_CONFIG_HOME=" + Quote(config_) + " " +
                          Quote(QZTRUN_PROGRAM);
    for (const auto& a : args) command += " " + Quote(a);
    const std::string out = elsewhere_ + "/out.txt", err = elsewhere_ + "/err.txt";
    command += " >" + Quote(out) + " 2>" + Quote(err);
    Started s;
    const int raw = std::system(command.c_str());
    s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    s.out = Slurp(out);
    s.err = Slurp(err);
    return s;
}

void RuntimeTest::AddDealer(long id, const std::string& name) {
    rdd::DBSERVER dealers(data_ + "/Name.dbf", true);
    ASSERT_EQ(dealers.Status(), nullptr);
    ASSERT_TRUE(dealers.Append());
    dealers.FieldPut("ID_NO", rt::Value(id));
    dealers.FieldPut("NAME", rt::Value(name));
    dealers.FieldPut("USMAINT", rt::Value(std::string("M-") + std::to_string(id)));
    dealers.Commit();
}

void RuntimeTest::AddRows(const std::string& table, const std::vector<SampleRow>& rows) {
    rdd::DBSERVER t(data_ + "/" + table, true);
    ASSERT_EQ(t.Status(), nullptr) << table;
    for (const SampleRow& r : rows) {
        ASSERT_TRUE(t.Append());
        for (const rdd::DbField& f : t.Fields()) {
            if (f.name == "DLR_ID") t.FieldPut(f.name, rt::Value(r.dealer));
            else if (f.type == 'C') t.FieldPut(f.name, rt::Value(r.name));
            else if (f.type == 'D') t.FieldPut(f.name, rt::Value(r.date));
            else if (f.type == 'N' && f.decimals == 2) t.FieldPut(f.name, rt::Value(r.amount, 2));
            else if (f.type == 'N') t.FieldPut(f.name, rt::Value(long(f.length < 2 ? 5 : 36)));
        }
        if (r.deleted) t.Delete();
        t.Commit();
    }
}

void RuntimeTest::SetControl(int number, const char* field, const rt::Value& value) {
    rdd::DBSERVER control(data_ + "/QZT_CTRL.dbf", true);
    ASSERT_EQ(control.Status(), nullptr);
    ASSERT_TRUE(control.GoTo(number));
    ASSERT_TRUE(control.FieldPut(field, value));
    control.Commit();
}

std::vector<std::string> RuntimeTest::ReportFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data_ + "/reports", ec)) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string RuntimeTest::PdfText(const std::string& pdf, int page) {
    std::string range = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Output("pdftotext -layout -enc UTF-8" + range + " " + Quote(pdf) + " - 2>/dev/null");
}

int RuntimeTest::PdfPages(const std::string& pdf) {
    const std::string info = Output("pdfinfo " + Quote(pdf) + " 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

}  // namespace qztruntest

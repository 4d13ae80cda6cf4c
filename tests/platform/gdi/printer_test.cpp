/*
 * Prints two pages to a PDF file and inspects it with the pdfinfo and pdftotext command-line
 * tools. The calls must nest: StartDoc, then StartPage and EndPage around each page, then EndDoc;
 * a page call out of turn returns 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/text.h"

namespace gdi {
namespace {

// Returns what the command writes to standard output, read until the pipe ends. A failed popen
// gives an empty string, and the exit status is ignored.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(PrinterTest, EachPrinterPageIsOnePdfPageWithSearchableText) {
  // The process id keeps test runs going on at the same time from sharing a file.
  std::string pdf = (std::filesystem::temp_directory_path() /
                     ("qgdi_printer_test_" + std::to_string(getpid()) + ".pdf")).string();
  // 2550 by 3300 pixels at 300 per inch is 8.5 by 11 inches.
  HDC dc = CreatePrinterDC(pdf, 2550, 3300, 300, 300);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(StartPage(dc), 0);  // no document yet
  ASSERT_GT(StartDoc(dc, "test"), 0);
  LOGFONTA lf{};
  lf.lfHeight = -50;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
  HFONT f = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, f);
  for (const char* text : {"First page", "Second page"}) {
    ASSERT_EQ(StartPage(dc), 1);
    TextOutA(dc, 300, 300, text, int(std::string(text).size()));
    ASSERT_EQ(EndPage(dc), 1);
  }
  EXPECT_EQ(EndPage(dc), 0);
  ASSERT_EQ(EndDoc(dc), 1);
  SelectObject(dc, old);
  DeleteObject(f);
  DeleteDC(dc);
  std::string info = run("pdfinfo " + pdf);
  size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // Skips the six characters of "Pages:"; stoi passes over the blanks that follow.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2);
  EXPECT_NE(run("pdftotext -f 2 -l 2 " + pdf + " -").find("Second page"), std::string::npos);
  EXPECT_EQ(run("pdftotext -f 1 -l 1 " + pdf + " -").find("Second page"), std::string::npos);
  std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace gdi

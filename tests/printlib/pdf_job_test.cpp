// A three-page print job to a PDF file, read back with poppler's tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"

namespace host {
namespace {

// Prints three pages into a PDF and hands the file to pdfinfo, pdftotext and pdftoppm to check the
// page count, the text and the ink. The run helper gives back a command's standard output, or an
// empty string when it cannot be started, and darkPixels counts ink in a rendered page. The job
// has to be ended before the tools read the file, and the temporary directory is removed last.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Dark pixels of a binary greyscale image (P5).
int darkPixels(const std::string& pgm) {
  std::ifstream in(pgm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  // Exactly one whitespace byte separates the header from the pixels; skipping more could swallow
  // pixels whose value looks like a blank.
  in.get();
  std::string data((std::istreambuf_iterator<char>(in)), {});
  int dark = 0;
  for (unsigned char c : data) dark += c < 128;
  // A missing file leaves magic empty and gives -1, so the ink check fails instead of passing on
  // no data.
  return magic == "P5" ? dark : -1;
}

TEST_F(TreskTest, AThreePageJobPrintsThreePdfPagesWithTheirText) {
  // The process id keeps test runs at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("tresk_pdf_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string pdf = (dir / "job.pdf").string();
  SetUpPrint(ctx, pdf);
  ASSERT_EQ(t.pwInit(ctx.ptr(), 0, 0, 0, 0), 1);
  const char* titles[] = {"Etch contracts", "Paint policies", "Tire and wheel"};
  for (int page = 0; page < 3; ++page) {
    ASSERT_EQ(t.pwBOL(ctx.ptr(), 720, 1), 1);
    ASSERT_EQ(RecordText(Cmd(3, {0, 1, 240}) + Cmd(1, {1440}) + titles[page]), 1);
    ASSERT_EQ(t.pwEOL(ctx.ptr(), 0, 1), 1);
    ASSERT_EQ(t.pwBOL(ctx.ptr(), 360, 1), 1);
    ASSERT_EQ(RecordText(Cmd(3, {1, 0, 120}) + Cmd(1, {1440}) + "Page~" + std::to_string(page + 1) + " of 3"), 1);
    Box box{300, 2249, 250, 1100, 3, 255, 15};
    ASSERT_EQ(t.pwRecordBox(ctx.ptr(), box.Bytes().data()), 1);
    // The last page gets a form feed too, and that must not add a fourth page.
    ASSERT_EQ(t.pwFF(ctx.ptr(), 1), 1);
  }
  ResetAndExpectNoBlocks();
  std::string info = run("pdfinfo " + pdf);
  // "Pages:" is six characters long; stoi then skips the blanks before the number.
  size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 3);
  for (int page = 1; page <= 3; ++page) {
    std::string text = run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + pdf + " -");
    EXPECT_NE(text.find(titles[page - 1]), std::string::npos) << text;
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of 3"), std::string::npos) << text;
    for (int other = 1; other <= 3; ++other)
      if (other != page) {
        EXPECT_EQ(text.find(titles[other - 1]), std::string::npos);
      }
  }
  std::string prefix = (dir / "page").string();
  run("pdftoppm -gray -r 20 " + pdf + " " + prefix);
  for (int page = 1; page <= 3; ++page) EXPECT_GT(darkPixels(prefix + "-" + std::to_string(page) + ".pgm"), 50);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace host

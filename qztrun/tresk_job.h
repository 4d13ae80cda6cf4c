#pragma once
// The runtime's side of Tresk: its context record and attribute table, a
// printer writing a PDF file or a preview, and the exports that record,
// measure and play pages. Tresk is reached only through its exports.
#include <array>
#include <cstdint>
#include <string>

namespace qztrun {

// A letter page at 300 dots per inch; text positions in 1/1440 inch,
// vertical moves and font sizes in 1/720 inch.
constexpr int kDpi = 300, kUnitsPerInch = 1440;
constexpr int kPageWidthDots = 2550, kPageHeightDots = 3300, kPageLength = 7920;

enum Style { kRegular = 0, kBold = 1 };

class TreskJob {
public:
    TreskJob();
    ~TreskJob();
    TreskJob(const TreskJob&) = delete;
    TreskJob& operator=(const TreskJob&) = delete;

    // Printing into the PDF file `pdf`, one PDF page per printer page.
    bool StartPrint(const std::string& pdf);
    // A preview: every page stays recorded until the job ends. `window` is
    // the preview window that Tresk's low-memory dialog sends commands to.
    bool StartPreview(uint32_t window);
    // Ends the job; printing, the document is finished unless `abandon`.
    void End(bool abandon = false);

    // Measures: a text's width in printer dots, a font's height in 1/720 inch.
    int TextWidth(const std::string& text, int style, int size);
    int FontHeight(int style, int size);

    // Recording: a new line `move` below the last, its text-stream bytes, a
    // filled rule in printer dots, and the end of the page.
    bool BeginPage();
    void NewLine(int move);
    bool Text(const std::string& bytes);
    bool Rule(int leftDots, int rightDots, int topDots, int heightDots);
    int VerticalPosition() const;
    bool EndPage();

    // The pages recorded (preview: held), and page `index` drawn onto a raster of
    // `width` x `height` pixels written as a PNG file.
    int PageCount() const;
    bool DrawPreviewPage(int index, int width, int height, const std::string& png);

    // The preview window's commands: pause stops recording further pages,
    // terminate stops the job.
    void Pause();
    void Terminate();
    bool Paused() const;
    bool Terminated() const;

private:
    int32_t Get(size_t offset) const;
    void Set(size_t offset, int32_t value);
    void SetCommon();
    std::array<uint8_t, 329> ctx_{};
    std::array<uint8_t, 95> attrs_{};
    uint32_t attrToken_ = 0;
    std::array<std::array<int, 256>, 2> widths_{};
    int widthsSize_ = -1;
    int pages_ = 0;
    bool started_ = false;
};

// Text-stream commands: ESC, the code, 16-bit arguments.
std::string StreamCommand(uint8_t code, std::initializer_list<int> args = {});

}  // namespace qztrun

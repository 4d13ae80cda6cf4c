#include "qztrun/printer_job.h"

#include "print/printservice.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <memory>

namespace qztrun {
namespace {

// A display a message box can be shown on; the offscreen and minimal
// platforms have none that anyone sees.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string name = platform ? platform : "";
    if (name.rfind("offscreen", 0) == 0 || name.rfind("minimal", 0) == 0) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void ShowBox(const std::string& why, const std::string& pdf) {
    static int argc = 1;
    static char name[] = "QZTRUN.exe";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    QMessageBox::warning(nullptr, QStringLiteral("Report not printed"),
                         QString::fromLocal8Bit("The report was not printed: %1.\n\nIt is saved in %2")
                             .arg(QString::fromLocal8Bit(why.c_str()), QString::fromLocal8Bit(pdf.c_str())));
}

// What the last report that did not reach the printer left: why, and its PDF.
struct NotPrinted {
    std::string why, pdf;
};
NotPrinted& LastNotPrinted() {
    static NotPrinted last;
    return last;
}

}  // namespace

bool HandToPrinter(const std::string& pdf, const std::string& title, std::string* error) {
    const print::JobResult job = print::SubmitPdf(pdf, title);
    if (job.outcome == print::Outcome::Accepted) return true;
    *error = "not printed: " + job.why + "; the report is in " + pdf;
    LastNotPrinted() = {job.why, pdf};
    return false;
}

void ShowNotPrintedBox() {
    NotPrinted& last = LastNotPrinted();
    if (!last.pdf.empty() && HasDisplay()) ShowBox(last.why, last.pdf);
    last = {};
}

}  // namespace qztrun

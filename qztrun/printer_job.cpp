#include "qztrun/printer_job.h"

#include "gui/boxshape.h"
#include "print/printservice.h"

#include <QApplication>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace qztrun {
namespace {

// Whether a local socket answers: a path, or with a leading '@' a name of
// the abstract namespace.
bool Answers(const std::string& where) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (where.empty() || where.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, where.data(), where.size());
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + where.size());
    if (where[0] == '@') address.sun_path[0] = '\0';
    else ++length;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answers;
}

// A display a message box can be shown on: the toolkit ends the process
// when it cannot reach the one it is given, and the offscreen and minimal
// platforms have none that anyone sees. A display on another host is
// taken as reachable.
bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string name = platform ? platform : "";
    if (name.rfind("offscreen", 0) == 0 || name.rfind("minimal", 0) == 0) return false;
    const char* x11 = std::getenv("DISPLAY");
    const std::string display = x11 ? x11 : "";
    if (name.rfind("wayland", 0) == 0 || (name.empty() && display.empty())) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!wayland || !*wayland) return false;
        return Answers(wayland[0] == '/' ? wayland : std::string(runtime ? runtime : "") + "/" + wayland);
    }
    const size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return true;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    const std::string socket = "/tmp/.X11-unix/X" + number;
    return Answers("@" + socket) || Answers(socket);
}

void ShowBox(const std::string& why, const std::string& pdf) {
    static int argc = 1;
    static char name[] = "QZTRUN.exe";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    const std::unique_ptr<QMessageBox> box(NewNotPrintedBox(why, pdf));
    box->exec();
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

// Centred on the screen, as the runtime has no window of its own.
QMessageBox* NewNotPrintedBox(const std::string& why, const std::string& pdf) {
    const gui::BoxContent content{
        QStringLiteral("Report not printed"),
        QString::fromLocal8Bit("The report was not printed: %1.\n\nIt is saved in %2")
            .arg(QString::fromLocal8Bit(why.c_str()), QString::fromLocal8Bit(pdf.c_str())),
        QMessageBox::Warning, {QMessageBox::Ok}, QMessageBox::Ok};
    return gui::NewMessageBox(nullptr, content);
}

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

/*
 * Records a whole report as preview pages, then shows them one at a time. ShowPreview sees to the
 * application and the dialog presenter before it builds the window, as the constructor already
 * records every page and a dialog may be needed by then. Commands sent during recording arrive at
 * a separate command window, which finds its PreviewWindow in a shared map and changes the job's
 * state; the recording asks for that state after each page. Buttons and keys all change pages
 * through ShowPage.
 */
#include "qztrun/preview_window.h"

#include "win/qt_dialog_presenter.h"
#include "win/window.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace qztrun {
namespace {

// A page is shown at 100 pixels to the inch.
constexpr int kShownWidth = 850, kShownHeight = 1100;

// The window procedure captures nothing and is given just a handle, so it finds its preview here.
std::map<uint32_t, PreviewWindow*>& Windows() {
    static std::map<uint32_t, PreviewWindow*> windows;
    return windows;
}

}  // namespace

PreviewWindow::PreviewWindow(const ReportDef& def, const ReportHeading& heading, const ReportRows& rows) {
    setWindowTitle(QString::fromLatin1("Preview - %1").arg(QString::fromLocal8Bit(heading.title.c_str())));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    previous_ = new QPushButton("&Previous", this);
    next_ = new QPushButton("&Next", this);
    auto* close = new QPushButton("&Close", this);
    where_ = new QLabel(this);
    bar->addWidget(previous_);
    bar->addWidget(next_);
    bar->addWidget(where_);
    bar->addStretch();
    bar->addWidget(close);
    layout->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    // No parent is needed: setWidget hands the label to the scroll area, which deletes it.
    page_picture_ = new QLabel;
    page_picture_->setAlignment(Qt::AlignCenter);
    scroll->setWidget(page_picture_);
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll);
    connect(previous_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(kShownWidth + 60, 760);

    // The window that Tresk's low-memory dialog sends its commands to.
    win::RegisterWindowClass("PreviewClass", [](win::HWND wnd, uint32_t msg, uintptr_t wp, intptr_t) -> intptr_t {
        // Looked up with find, as [] would add a null entry for a handle not yet entered or
        // already erased.
        auto it = Windows().find(wnd);
        if (msg == win::WM_COMMAND && it != Windows().end()) it->second->Command(wp);
        return 0;
    });
    commandWindow_ = win::CreateWindow("PreviewClass", "Preview");
    // Entered before recording starts, so that a pause or terminate sent meanwhile finds this
    // object.
    Windows()[commandWindow_] = this;

    // A pause (memory ran short and the clerk chose to pause) keeps the
    // pages recorded so far, the one that ran short included.
    recorded_ = job_.StartPreview(commandWindow_) &&
                (RecordReport(job_, def, heading, rows, [this] { return !job_.Paused() && !job_.Terminated(); }) ||
                 job_.Paused()) &&
                job_.PageCount() > 0;
    // Without a recording page_ stays -1 and the picture stays empty.
    if (recorded_) ShowPage(0);
}

PreviewWindow::~PreviewWindow() {
    job_.End();
    // Erased before the window is destroyed, so that a late message finds no half-destroyed
    // preview.
    Windows().erase(commandWindow_);
    win::DestroyWindow(commandWindow_);
    // The class is shared by all previews, so the last one to go unregisters it.
    if (Windows().empty()) win::UnregisterWindowClass("PreviewClass");
}

int PreviewWindow::PageCount() const { return job_.PageCount(); }

// Neither command breaks off a page: RecordReport sees the new state once the current page has
// ended.
void PreviewWindow::Command(uintptr_t id) {
    if (id == kPausePreview) job_.Pause();
    if (id == kTerminatePreview) {
        job_.Terminate();
        close();
    }
}

void PreviewWindow::ShowPage(int index) {
    // Callers pass page_ - 1 or page_ + 1 unchecked and rely on this; with no pages, End asks for
    // -1 and nothing happens.
    if (index < 0 || index >= PageCount()) return;
    // The process number keeps two previews running at once from writing the same picture.
    const QString png = QDir::temp().filePath(QString("qztrun-%1-page.png").arg(::getpid()));
    if (job_.DrawPreviewPage(index, kShownWidth, kShownHeight, png.toStdString()))
        page_picture_->setPixmap(QPixmap(png));
    // The pixmap holds the picture in memory by now, so the file can go.
    QFile::remove(png);
    page_ = index;
    QString where = QString("Page %1 of %2").arg(index + 1).arg(PageCount());
    if (job_.Paused()) where += " (paused: the pages recorded so far)";
    where_->setText(where);
    previous_->setEnabled(index > 0);
    // With 3 pages, index 2 gives 3 < 3, so Next is off on the last page.
    next_->setEnabled(index + 1 < PageCount());
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(page_ + 1); break;
    case Qt::Key_PageUp: ShowPage(page_ - 1); break;
    case Qt::Key_Home: ShowPage(0); break;
    case Qt::Key_End: ShowPage(PageCount() - 1); break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event);
    }
}

bool ShowPreview(const ReportDef& def, const ReportHeading& heading, const ReportRows& rows, std::string* error) {
    // QApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "QZTRUN.exe";
    static char* argv[] = {name, nullptr};
    // Declared before the window, so that it is destroyed after it: a widget must not outlive its
    // application.
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) {
        // Without a screen the window system would end the process.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
            *error = "no display to show the preview on (\"/B\" prints the report)";
            return false;
        }
        own = std::make_unique<QApplication>(argc, argv);
    }
    win::InstallQtDialogPresenter();
    PreviewWindow window(def, heading, rows);
    if (!window.Recorded() && !window.Job().Terminated()) {
        *error = "the preview could not be recorded";
        return false;
    }
    // Ending the preview from the dialog is the clerk's choice, not an error, so nothing is shown
    // and no message is set.
    if (window.Job().Terminated()) return true;
    window.show();
    QApplication::exec();
    return true;
}

}  // namespace qztrun

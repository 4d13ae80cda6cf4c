/*
 * Asks for a file or a folder and keeps the answer as a string, where an empty one stands for
 * Cancel. Both Show methods fill in a request and pass it to Answer with a lambda that opens the
 * Qt dialog; an installed handler takes the request instead and the lambda is not run. Captions,
 * filters and starting places are read during Show, so they must be set before it.
 */
#include "gui/opendialog.h"

#include "gui/cp1252.h"
#include "gui/seams.h"
#include "gui/window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QPointer>

#include <functional>

namespace gui {

OPENDIALOG::OPENDIALOG(WINDOW* owner, std::string filter) : owner_(owner) { SetFilter(std::move(filter), {}); }

void OPENDIALOG::SetFilter(std::string filter, std::string description) {
    filters_.clear();
    description_ = std::move(description);
    size_t start = 0;
    // Empty pieces are skipped: "*.txt;;*.csv" gives two patterns, and an empty filter gives none.
    // After the last piece, start is one past the size, which ends the loop.
    while (start <= filter.size()) {
        size_t end = filter.find(';', start);
        if (end == std::string::npos) end = filter.size();
        if (end > start) filters_.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
}

namespace {

// The seam's answer when a test installed one, else the platform dialog's,
// in the file system's own bytes; "" for Cancel.
std::string Answer(const FileDialogRequest& r, const std::function<QString(QWidget* parent)>& ask) {
    if (const auto& handler = seams::FileDialogHandler()) return handler(r);
    const QString chosen = ask(r.owner ? r.owner->Handle() : nullptr);
    return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

}  // namespace

bool OPENDIALOG::Show() {
    // Cleared first, so a tick from an earlier Show does not outlast a Cancel.
    readOnly_ = false;
    FileDialogRequest r;
    r.owner = owner_;
    r.caption = caption_;
    r.filters = filters_;
    r.readOnlyBox = readOnlyBox_;
    // Points at the member itself, so a handler can report the tick through it; the pointer is
    // good only while this object lives.
    r.readOnly = &readOnly_;
    r.filterDescription = description_;
    r.initialFile = initialFile_;
    r.initialDirectory = initialDirectory_;
    fileName_ = Answer(r, [this](QWidget* parent) {
        QStringList patterns;
        for (const auto& f : filters_) patterns << ToQt(f);
        QString filter = patterns.join(QLatin1Char(' '));
        // Qt wants the patterns in brackets, parted by spaces: description "Text" with *.txt and
        // *.csv becomes "Text (*.txt *.csv)".
        if (!description_.empty()) filter = ToQt(description_) + QStringLiteral(" (") + filter + QLatin1Char(')');
        // An initial file wins over an initial folder, which is then not used.
        const std::string start = !initialFile_.empty()        ? initialFile_
                                  : !initialDirectory_.empty() ? initialDirectory_
                                                               : QDir::currentPath().toStdString();
        if (!readOnlyBox_)
            return QFileDialog::getOpenFileName(parent, ToQt(caption_), QFile::decodeName(start.c_str()), filter);
        // The toolkit's own dialog, with the box below its file list. It
        // lives on the heap, as a child of the window it is placed over
        // goes with that window should the window be deleted while it is up.
        QPointer<QFileDialog> dialog = new QFileDialog(parent, ToQt(caption_), QFile::decodeName(start.c_str()), filter);
        // The box needs a dialog made of Qt widgets; a native one has no layout to add it to.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::ExistingFile);
        auto* box = new QCheckBox(QStringLiteral("Open as &read-only"), dialog);
        box->setObjectName(QStringLiteral("READONLY"));
        // rowCount() is the first free row, and a column span of -1 stretches the box to the right
        // edge.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) grid->addWidget(box, grid->rowCount(), 0, 1, -1);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // exec() runs an event loop in which the parent may be deleted, taking the dialog and the
        // box with it. That counts as Cancel, and neither may be touched afterwards.
        if (!dialog) return QString();
        QString file;
        if (accepted && !dialog->selectedFiles().isEmpty()) {
            readOnly_ = box->isChecked();
            file = dialog->selectedFiles().front();
        }
        delete dialog.data();
        return file;
    });
    return !fileName_.empty();
}

STANDARDFOLDERDIALOG::STANDARDFOLDERDIALOG(WINDOW* owner, std::string title, std::string startFolder)
    : owner_(owner), title_(std::move(title)), start_(std::move(startFolder)) {}

bool STANDARDFOLDERDIALOG::Show() {
    FileDialogRequest r;
    r.owner = owner_;
    r.caption = title_;
    r.initialDirectory = start_;
    r.folder = true;
    folderName_ = Answer(r, [this](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent, ToQt(title_), QFile::decodeName(start_.c_str()));
    });
    return !folderName_.empty();
}

}  // namespace gui

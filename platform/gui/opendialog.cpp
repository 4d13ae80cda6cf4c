#include "gui/opendialog.h"

#include "gui/cp1252.h"
#include "gui/seams.h"
#include "gui/window.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QFile>
#include <QFileDialog>

namespace gui {

OPENDIALOG::OPENDIALOG(WINDOW* owner, std::string filter) : owner_(owner) {
    size_t start = 0;
    while (start <= filter.size()) {
        size_t end = filter.find(';', start);
        if (end == std::string::npos) end = filter.size();
        if (end > start) filters_.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
}

bool OPENDIALOG::Show() {
    readOnly_ = false;
    FileDialogRequest r{owner_, caption_, filters_, readOnlyBox_, &readOnly_};
    if (const auto& handler = seams::FileDialogHandler()) {
        fileName_ = handler(r);
        return !fileName_.empty();
    }
    QStringList patterns;
    for (const auto& f : filters_) patterns << ToQt(f);
    QString chosen;
    if (!readOnlyBox_) {
        chosen = QFileDialog::getOpenFileName(owner_ ? owner_->Handle() : nullptr, ToQt(caption_),
                                              QDir::currentPath(), patterns.join(QLatin1Char(' ')));
    } else {
        // The toolkit's own dialog, with the box below its file list.
        QFileDialog dialog(owner_ ? owner_->Handle() : nullptr, ToQt(caption_), QDir::currentPath(),
                           patterns.join(QLatin1Char(' ')));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        auto* box = new QCheckBox(QStringLiteral("Open as &read-only"), &dialog);
        box->setObjectName(QStringLiteral("READONLY"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(box, grid->rowCount(), 0, 1, -1);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().front();
            readOnly_ = box->isChecked();
        }
    }
    fileName_ = chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
    return !fileName_.empty();
}

}  // namespace gui

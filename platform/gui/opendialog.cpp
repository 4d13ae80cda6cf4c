#include "gui/opendialog.h"

#include "gui/cp1252.h"
#include "gui/seams.h"
#include "gui/window.h"

#include <QDir>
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
    FileDialogRequest r{owner_, caption_, filters_};
    if (const auto& handler = seams::FileDialogHandler()) {
        fileName_ = handler(r);
        return !fileName_.empty();
    }
    QStringList patterns;
    for (const auto& f : filters_) patterns << ToQt(f);
    QString chosen = QFileDialog::getOpenFileName(owner_ ? owner_->Handle() : nullptr, ToQt(caption_),
                                                  QDir::currentPath(), patterns.join(QLatin1Char(' ')));
    fileName_ = chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
    return !fileName_.empty();
}

}  // namespace gui

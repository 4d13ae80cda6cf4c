/*
 * Keeps a printer, made when first needed, and a flag that tells whether a PDF file was chosen for
 * it. Both sit in one block that copies of a device share, so a choice made through one copy shows
 * in the others. Setup and OutputFile change the choice, and FileFor and PrinterName answer from
 * it.
 */
#include "gui/printingdevice.h"

#include "gui/window.h"
#include "print/printservice.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QStandardPaths>

namespace gui {

struct PRINTINGDEVICE::Shared {
    std::unique_ptr<QPrinter> printer;
    bool fileChosen = false;
};

namespace {
std::function<bool(QPrinter&)>& SetupHandler() {
    static std::function<bool(QPrinter&)> h;
    return h;
}
}  // namespace

namespace seams {
// Setting an empty function brings the dialog back, since Setup tests the handler before calling
// it.
void SetPrintSetupHandler(std::function<bool(QPrinter&)> handler) { SetupHandler() = std::move(handler); }
}  // namespace seams

PRINTINGDEVICE::PRINTINGDEVICE() : shared_(std::make_shared<Shared>()) {}
PRINTINGDEVICE::PRINTINGDEVICE(std::string device) : device_(std::move(device)), shared_(std::make_shared<Shared>()) {}

QPrinter& PRINTINGDEVICE::Printer() const {
    if (!shared_->printer) {
        // The print service's default printer, or a PDF file when there is
        // none (the toolkit would take any printer there is).
        shared_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const std::string name = device_.empty() ? print::DefaultPrinter() : device_;
        if (name.empty()) shared_->printer->setOutputFormat(QPrinter::PdfFormat);
        else shared_->printer->setPrinterName(QString::fromStdString(name));
    }
    return *shared_->printer;
}

bool PRINTINGDEVICE::Setup(WINDOW* owner) {
    QPrinter& printer = Printer();
    // Kept to tell a newly chosen file from a name the printer already had.
    const QString before = printer.outputFileName();
    bool accepted;
    if (const auto& handler = SetupHandler()) {
        accepted = handler(printer);
    } else {
        // On the heap: as a child of the owner's window it goes with that
        // window should the window be deleted while it is up.
        QPointer<QPrintDialog> dialog =
            new QPrintDialog(&printer, owner && owner->Handle() ? owner->Handle()->window() : nullptr);
        dialog->setObjectName(QStringLiteral("PRINTSETUP"));
        // The pointer is tested after exec(), so a dialog deleted along with its window counts as
        // Cancel.
        accepted = dialog->exec() == QDialog::Accepted && dialog;
        delete dialog.data();
    }
    // Accepting a real printer drops an earlier file choice. For PDF output only a new, non-empty
    // name sets the flag: "" to "a.pdf" does, while accepting with the name unchanged leaves the
    // flag as it was.
    if (accepted && printer.outputFormat() == QPrinter::NativeFormat) shared_->fileChosen = false;
    else if (accepted && printer.outputFileName() != before && !printer.outputFileName().isEmpty())
        shared_->fileChosen = true;
    return accepted;
}

std::string PRINTINGDEVICE::FileFor(const std::string& defaultName) const {
    if (shared_->fileChosen) return QFile::encodeName(Printer().outputFileName()).toStdString();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, hence the test.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    // The ending is added to whatever name comes in: "list.txt" gives "list.txt.pdf".
    return QFile::encodeName(QDir(folder).filePath(QFile::decodeName(defaultName.c_str()) + ".pdf")).toStdString();
}

bool PRINTINGDEVICE::FileChosen() const { return shared_->fileChosen; }

std::string PRINTINGDEVICE::PrinterName() const {
    const QPrinter& printer = Printer();
    // The flag is tested as well as the format, because a file name without the .pdf ending does
    // not switch the printer to PDF.
    if (printer.outputFormat() != QPrinter::NativeFormat || shared_->fileChosen) return "";
    return printer.printerName().toStdString();
}

void PRINTINGDEVICE::OutputFile(std::string file) {
    Printer().setOutputFileName(QFile::decodeName(file.c_str()));
    // An empty name takes the choice back, and FileFor returns to the default name.
    shared_->fileChosen = !file.empty();
}

}  // namespace gui

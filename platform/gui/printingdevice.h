#pragma once
// PRINTINGDEVICE: the printer that a window prints on: a printer of the
// system's print service (the default one until the set-up dialog, the
// toolkit's print dialog, picks another) or a PDF file, which is also
// where a print goes when there is no printer. Copies of a device share
// one printer.
#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace gui {

class WINDOW;

class PRINTINGDEVICE {
public:
    PRINTINGDEVICE();
    explicit PRINTINGDEVICE(std::string device);
    const std::string& Device() const { return device_; }

    // The set-up dialog; true when the clerk accepted it.
    bool Setup(WINDOW* owner = nullptr);
    // The PDF file a print goes to; until it is set, "<name>.pdf" in the
    // user's documents folder (the current folder when there is none),
    // the name given by what is printed.
    std::string FileFor(const std::string& defaultName) const;
    void OutputFile(std::string file);
    // Whether the clerk chose a PDF file to print to.
    bool FileChosen() const;
    // The print service's printer that a print goes to; "" when it goes
    // to a PDF file (chosen so, or no printer there).
    std::string PrinterName() const;
    QPrinter& Printer() const;

private:
    std::string device_;
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

namespace seams {
// Answers the printer set-up dialog instead of showing it: the handler may
// change the printer (the printer, its output file, its page) and answers
// Accept (true) or Cancel.
void SetPrintSetupHandler(std::function<bool(QPrinter&)> handler);
}  // namespace seams

}  // namespace gui

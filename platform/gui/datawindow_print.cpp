// The data window's print: a PDF with the window's caption above a table
// of the rows that its browse view shows, one column per field, handed to
// the device's printer or kept as the device's PDF file.
#include "gui/datawindow.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/printingdevice.h"

#include "print/printservice.h"
#include "rdd/dbserver.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace gui {

namespace {

// Every visible row of the table, each field's text as shown; the table
// stays on the row it was on.
std::vector<std::vector<std::string>> VisibleRows(rdd::DBSERVER& table) {
    std::vector<std::vector<std::string>> rows;
    const long at = table.RecNo();
    const bool wasOnRow = !table.Eof();
    for (table.GoTop(); !table.Eof(); table.SkipNext()) {
        std::vector<std::string> cells;
        for (int pos = 1; pos <= table.FCount(); ++pos) cells.push_back(rt::Trim(ShowValue(table.FieldGet(pos), nullptr)));
        rows.push_back(std::move(cells));
    }
    if (wasOnRow) table.GoTo(at);
    return rows;
}

}  // namespace

bool DATAWINDOW::Print(PRINTINGDEVICE& device, std::string* fileOut, std::string* notPrinted) {
    if (!server_ || !server_->Used()) return false;
    const std::string name = server_->FileSpec().FileName();
    const std::string file = device.FileFor(name.empty() ? "print" : name);
    const std::string printer = device.PrinterName();
    if (fileOut) *fileOut = printer.empty() ? file : "";
    if (notPrinted) notPrinted->clear();
    const std::vector<rdd::DbField>& fields = server_->Fields();
    const auto rows = VisibleRows(*server_);
    Refresh();

    // Built with the cursor, every text goes in as plain text.
    QTextDocument doc;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    QTextCharFormat title;
    title.setFontPointSize(11);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(ToQt(Caption()), title);
    cursor.insertBlock();
    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setHeaderRowCount(1);
    QTextTable* table = cursor.insertTable(int(rows.size()) + 1, std::max<int>(1, int(fields.size())), format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (size_t c = 0; c < fields.size(); ++c)
        table->cellAt(0, int(c)).firstCursorPosition().insertText(ToQt(fields[c].name), bold);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size() && c < fields.size(); ++c)
            table->cellAt(int(r) + 1, int(c)).firstCursorPosition().insertText(ToQt(rows[r][c]));

    // Written by a PDF printer of its own, set up as the device's printer:
    // the page chosen for the device stays as chosen for the prints after.
    const QPrinter& chosen = device.Printer();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageLayout(chosen.pageLayout());
    pdf.setDocName(ToQt(Caption()));
    // A wide table prints across the page.
    if (fields.size() > 6) pdf.setPageOrientation(QPageLayout::Landscape);
    const QTemporaryDir temporary;
    const QString target = QFile::decodeName(file.c_str());
    const QString path = printer.empty() ? target : temporary.filePath(QStringLiteral("print.pdf"));
    pdf.setOutputFileName(path);
    QFile::remove(path);
    doc.print(&pdf);
    const QFileInfo written(path);
    if (!written.exists() || written.size() == 0) return false;
    if (printer.empty()) {
        // No printer at all, rather than a file chosen in the set-up.
        if (notPrinted && !device.FileChosen()) {
            print::JobResult none;
            print::DefaultPrinter(&none);
            *notPrinted = none.why.empty() ? "no printer is chosen" : none.why;
        }
        return true;
    }
    const print::JobResult job = print::SubmitPdf(QFile::encodeName(path).toStdString(),
                                                  ToQt(Caption()).toStdString(), printer, chosen.copyCount());
    if (job.outcome == print::Outcome::Accepted) return true;
    // The printer did not take it: the print stays as the device's file.
    if (fileOut) *fileOut = file;
    if (notPrinted) *notPrinted = job.why;
    QFile::remove(target);
    return QFile::copy(path, target);
}

}  // namespace gui

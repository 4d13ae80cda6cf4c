// The data window's print: a PDF with the window's caption above a table
// of the rows that its browse view shows, one column per field.
#include "gui/datawindow.h"

#include "gui/cp1252.h"
#include "gui/fieldvalue.h"
#include "gui/printingdevice.h"

#include "rdd/dbserver.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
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

bool DATAWINDOW::Print(PRINTINGDEVICE& device, std::string* fileOut) {
    if (!server_ || !server_->Used()) return false;
    const std::string name = server_->FileSpec().FileName();
    const std::string file = device.FileFor(name.empty() ? "print" : name);
    if (fileOut) *fileOut = file;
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

    QPrinter& printer = device.Printer();
    const QString path = QFile::decodeName(file.c_str());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(ToQt(Caption()));
    // A wide table prints across the page; the page set up for the
    // printer is the shell's and stays as chosen for the prints after.
    const QPageLayout chosen = printer.pageLayout();
    if (fields.size() > 6) printer.setPageOrientation(QPageLayout::Landscape);
    QFile::remove(path);
    doc.print(&printer);
    printer.setPageLayout(chosen);
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

}  // namespace gui

/*
 * Takes three pictures of the report runtime from one made-up batch: the first page of the printed
 * PDF, the preview window, and the box shown when a report was not printed. SampleBatch builds the
 * rows once, and both the print job and the preview draw from them with the same definition and
 * heading. The PDF is only a step on the way to its PNG and is removed again.
 */
#include "report_pictures.h"

#include "picture.h"

#include "qztrun/preview_window.h"
#include "qztrun/printer_job.h"
#include "qztrun/report_pages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <cstdlib>
#include <memory>

namespace screenshots {
namespace {

// A dealer's etch batch of 80 contracts: two pages.
qztrun::ReportRows SampleBatch(const qztrun::ReportDef& def) {
    static const char* const customers[] = {"JOHN SMITH",      "MARY JOHNSON",   "JOS\xC9 MU\xD1OZ",
                                            "ROBERT WILLIAMS", "PATRICIA O'BRIEN", "ANA GARC\315A",
                                            "KIM LEE",         "ELIZABETH VANDERHOEVEN"};
    qztrun::ReportRows rows;
    rows.columns = def.columns.size();
    rows.totalCents.assign(rows.columns, 0);
    for (int i = 0; i < 80; ++i) {
        // The amounts go round in fours: 199.00, 249.25, 299.50, 349.75. Eighty rows hold twenty
        // such rounds, so the total comes to 21950.00.
        const long long cents = 19900 + (i % 4) * 5025;
        char date[16], batch[16], vin[8], code[16];
        // The day wraps after 28, so the date stays a real one: row 27 gives 03/28/2026 and row 28
        // gives 03/01/2026 again.
        std::snprintf(date, sizeof date, "03/%02d/2026", 1 + i % 28);
        std::snprintf(batch, sizeof batch, "BAY12_3%d2026", 1 + i % 28);  // as the etch add window writes it
        std::snprintf(vin, sizeof vin, "%06d", 481516 + i * 2342 % 999999);
        std::snprintf(code, sizeof code, "E-%05d", 10400 + i);
        // The cells lie in one flat list, seven to a row in column order, so the definition's
        // column count has to be seven for the rows to line up.
        rows.cells.insert(rows.cells.end(), {date, customers[i % 8], batch, vin, code, std::to_string(1 + i % 5),
                                             qztrun::FormatCents(cents)});
        rows.totalCents.back() += cents;
    }
    rows.dealers = {"12  BAYSIDE AUTO"};
    return rows;
}

}  // namespace

bool SaveReportPictures(const QString& folder) {
    const qztrun::ReportDef& def = *qztrun::FindReport(1);
    const qztrun::ReportHeading heading{"AFI Etch", "Printed 03/07/2026"};
    const qztrun::ReportRows rows = SampleBatch(def);
    bool ok = true;

    const QString pdf = QDir(folder).filePath("report-etch.pdf");
    {
        qztrun::TreskJob job;
        // Recording is tried only if the job started. End is called either way and is told true
        // when one of the two failed.
        ok = job.StartPrint(pdf.toStdString()) && qztrun::RecordReport(job, def, heading, rows);
        job.End(!ok);
    }
    // No extension here, because pdftoppm adds .png to the name itself; -singlefile keeps it from
    // adding a page number too.
    const QString png = QDir(folder).filePath("report-first-page");
    const std::string command = "pdftoppm -png -r 100 -f 1 -l 1 -singlefile '" + pdf.toStdString() + "' '" +
                                png.toStdString() + "'";
    ok = ok && std::system(command.c_str()) == 0;
    QFile::remove(pdf);

    qztrun::PreviewWindow preview(def, heading, rows);
    preview.resize(960, 720);
    preview.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // A preview that recorded no pages is not saved and counts as a failure.
    ok = preview.Recorded() && Save(Framed(&preview), folder, "report-preview.png") && ok;
    preview.close();

    // The report not printed, its data folder under a long folder name.
    std::string name;
    while (name.size() < 150) name += "Dealership";
    // The folder name is the ten-letter word fifteen times, 150 characters with no space to break
    // at. The path is only text for the box.
    const std::unique_ptr<QMessageBox> box(qztrun::NewNotPrintedBox(
        "the print service is not running", "/home/clerk/" + name + "/reports/01 AFI Etch 2026-03-07 101500.pdf"));
    box->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    ok = Save(Framed(box.get()), folder, "report-not-printed.png") && ok;
    return ok;
}

}  // namespace screenshots

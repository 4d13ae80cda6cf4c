/*
 * Shows sample message boxes one after another through frame::MYTEXTBOX and saves a picture of
 * each. A table gives the file name, kind and text of each box. For each entry a zero timer is set
 * first and the box opened second, so that the timer's callback runs in the box's own event loop,
 * takes the picture and closes the box. A failure makes the result false, but the remaining boxes
 * are still tried.
 */
#include "message_boxes.h"

#include "picture.h"

#include "frame/msgbox.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace screenshots {
namespace {

struct BoxPicture {
    const char* file;
    unsigned kind;  // of frame::MYTEXTBOX
    // A std::string, not a literal, because TallText() builds its text at run time.
    std::string text;
};

// Eighty lines, more than the screen holds: the rest scrolls.
std::string TallText() {
    std::string text = "The import stopped at these lines of the file:";
    for (int i = 1; i <= 80; ++i)
        text += "\nLine " + std::to_string(i) + ": 01/02/06,SMITH,10.00 holds no amount the table can take";
    return text;
}

const std::vector<BoxPicture> kBoxes = {
    {"box-information-short.png", 4, "Yes"},
    {"box-error-one-line.png", 3, "Customer Name needs to be filled in!"},
    {"box-information-long.png", 4,
     "No transfer file was created, because the Etch account \"AB:12\" holds the character :, which a file name "
     "cannot hold."},
    {"box-information-long-word.png", 4,
     "The print did not go to a printer. It is saved in /home/clerk/Documents/AB12_12132026_AFI_Etch_report_of_"
     "the_current_dealers_batch_for_December.pdf"},
    {"box-question-lines.png", 2, "The Etch Database is NOT indexed\n\nIndex it now?"},
    {"box-question-no-first.png", 7, "Do you Want to Clear all Tables?"},
    {"box-information-tall.png", 4, TallText()},
};

}  // namespace

bool SaveMessageBoxes(const QString& folder) {
    bool ok = true;
    for (const BoxPicture& b : kBoxes) {
        // The box is modal: it is taken once it is up, then closed.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // With no modal box up there is nothing to take or close, so this picture counts as
            // failed.
            if (!box) {
                ok = false;
                return;
            }
            // Save stands before ok, so that it still runs after an earlier picture has failed.
            ok = Save(Framed(box), folder, QString::fromLatin1(b.file)) && ok;
            box->close();
        });
        frame::MYTEXTBOX(b.kind, b.text);
    }
    return ok;
}

}  // namespace screenshots

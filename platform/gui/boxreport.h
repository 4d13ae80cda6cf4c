#pragma once
// What a message box shows of its text once it is up: the rectangle its
// text is drawn in against the room the text needs at that rectangle's
// width, the part of it in view, whether the rest scrolls into view, and
// whether the text's view, its scroll bar and the buttons lie inside the
// box and the box inside the screen. With QGUI_BOX_REPORT naming a file, each message
// box appends one line of JSON to that file when it first becomes active,
// so that a test that drives the program on a desktop can tell a box that
// cuts its text from one that shows all of it.
#include <QSize>
#include <QString>

class QMessageBox;

namespace gui {

struct ShownBox {
    QString title;
    QString text;   // the text as its widget shows it
    QSize shown;    // the part of the text's rectangle in view
    QSize whole;    // the rectangle the text is drawn in, all of it
    QSize needed;   // the room the text needs at that width
    // What is not in view scrolls into it: a scroll bar beside the text
    // moves over all of it.
    bool scrolls = false;
    bool inside = false;  // text's view, scroll bar and buttons inside the box, the box inside the screen
    QSize size;     // the box without the window manager's frame
};

ShownBox MeasureShownBox(const QMessageBox& box);
// Reports the box to the file QGUI_BOX_REPORT names, when it is set.
void ReportWhenUp(QMessageBox* box);

}  // namespace gui

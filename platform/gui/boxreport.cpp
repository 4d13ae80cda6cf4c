/*
 * Measures how much of a message box and its text can really be seen, and can write the result to
 * a file as one line of JSON per box. ReportWhenUp attaches an event filter to the box if an
 * environment variable names the file. The filter waits until the box is activated, since sizes
 * and positions are settled only once it is up, and then calls MeasureShownBox, which changes
 * nothing in the box.
 */
#include "gui/boxreport.h"

#include "gui/boxtext.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

namespace gui {
namespace {

const char* const kReportSetting = "QGUI_BOX_REPORT";

QJsonArray Pair(const QSize& s) { return QJsonArray{s.width(), s.height()}; }

// A child of the box it watches, so Qt deletes it with the box and box_ stays valid for its
// lifetime.
class Reporter : public QObject {
public:
    Reporter(QMessageBox* box, QString file) : QObject(box), box_(box), file_(std::move(file)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A box is activated again whenever the user returns to it; done_ limits the report to the
        // first time.
        if (watched == box_ && e->type() == QEvent::WindowActivate && !done_) {
            done_ = true;
            const ShownBox s = MeasureShownBox(*box_);
            const QJsonObject line{{"title", s.title},          {"text", s.text},
                                   {"shown", Pair(s.shown)},   {"whole", Pair(s.whole)},
                                   {"needed", Pair(s.needed)}, {"scrolls", s.scrolls},
                                   {"inside", s.inside},       {"size", Pair(s.size)}};
            QFile f(file_);
            // Appending keeps the lines of earlier boxes. If the file can't be opened, the line is
            // dropped and the box carries on.
            if (f.open(QIODevice::Append | QIODevice::Text))
                f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
        // Never consumes the event, so the box handles its activation as usual.
        return false;
    }

private:
    QMessageBox* box_;
    QString file_;
    bool done_ = false;
};

}  // namespace

ShownBox MeasureShownBox(const QMessageBox& box) {
    ShownBox s;
    s.title = box.windowTitle();
    s.size = box.size();
    const QRect inBox = box.rect();
    // Stays true only if every later check holds too; a box without a screen fails at once.
    bool inside = box.screen() && box.screen()->availableGeometry().contains(box.frameGeometry());
    for (QAbstractButton* b : box.buttons())
        inside = inside && b->isVisible() && inBox.contains(QRect(b->mapTo(&box, QPoint(0, 0)), b->size()));
    const BoxText* text = BoxText::Of(box);
    if (text && text->isVisible()) {
        const QRect r = text->contentsRect();
        s.text = text->Text();
        s.whole = r.size();
        s.needed = TextRoom(s.text, text->font(), r.width(), BoxText::kWrap);
        // All rectangles are mapped to the box's coordinates before they are intersected or
        // compared, as each widget counts from its own corner.
        QRect seen(text->mapTo(&box, r.topLeft()), r.size());
        if (const BoxTextArea* area = BoxTextArea::Of(box)) {
            const QWidget* port = area->viewport();
            // Cuts the text down to what the scroll area lets through: of a text 300 pixels high,
            // a viewport of 200 shows 200.
            seen &= QRect(port->mapTo(&box, QPoint(0, 0)), port->size());
            const QScrollBar* bar = area->verticalScrollBar();
            if (bar->isVisible()) {
                inside = inside && inBox.contains(QRect(bar->mapTo(&box, QPoint(0, 0)), bar->size()));
                const int hidden = text->height() - port->height();  // what is out of view at one time
                // The bar must reach the end of the text: with 300 pixels of text in a viewport of
                // 200, its maximum has to be at least 100.
                s.scrolls = bar->minimum() == 0 && bar->maximum() > 0 && bar->maximum() >= hidden;
            }
        }
        s.shown = seen.size();
        inside = inside && !seen.isEmpty() && inBox.contains(seen);
    }
    s.inside = inside;
    return s;
}

// Must be called before the box is shown, or its first activation is missed. With the variable
// unset or empty no filter is installed.
void ReportWhenUp(QMessageBox* box) {
    const QString file = qEnvironmentVariable(kReportSetting);
    if (!file.isEmpty()) box->installEventFilter(new Reporter(box, file));
}

}  // namespace gui

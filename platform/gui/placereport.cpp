/*
 * Appends one JSON line for a placed window to the file named in the environment, or does nothing
 * when no file is named.
 */
#include "gui/placereport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace gui {
namespace {
QJsonArray Rect(const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }
}  // namespace

void ReportPlace(const QString& kind, const QString& title, const QRect& placed, const QRect& area) {
    const QString file = qEnvironmentVariable("QGUI_PLACE_REPORT");
    if (file.isEmpty()) return;
    // The area's edges count as inside, so a rectangle that fills it exactly gives true.
    const QJsonObject line{{"kind", kind},          {"title", title},
                           {"rect", Rect(placed)},  {"area", Rect(area)},
                           {"inside", area.contains(placed)}};
    QFile f(file);
    // A file that cannot be opened is passed over silently.
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace gui

#pragma once
// The report runtime's pictures: the first page of a printed report (its
// PDF rendered with pdftoppm) and the preview window.
#include <QString>

namespace screenshots {

bool SaveReportPictures(const QString& folder);

}  // namespace screenshots

#pragma once

#include <QString>
#include <QStringList>

// Reads a written PDF with poppler's tools, as a person's viewer would see it. A tool that is
// missing or fails fails the calling test.
namespace Poppler {

int pageCount(const QString& pdfPath);
// The text of one page (1-based), or of all pages when page is 0, in reading layout.
QString text(const QString& pdfPath, int page = 0);
// pdffonts' table of the fonts in the file.
QString fonts(const QString& pdfPath);
// Renders one page (1-based) to <build>/test-artifacts/<name>.png, for a person to look at,
// and answers the PNG's path.
QString renderPage(const QString& pdfPath, int page, const QString& name);

}  // namespace Poppler

/*
 * Runs poppler's command-line tools as child processes and hands their standard output back as
 * text, so tests can read a written PDF the way a viewer shows it. Every public function goes
 * through run, which waits up to a minute. If the tool cannot start, crashes, times out or exits
 * non-zero, run records a non-fatal gtest failure and answers an empty string. Callers then get
 * empty text or -1 pages instead of stopping the test.
 */
#include "poppler.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // waitForFinished answers false both on timeout and when the program never started, so this
    // one check also covers a tool that is not installed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.errorString().toStdString()
                      << " " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

namespace Poppler {

int pageCount(const QString& pdfPath) {
    const QString info = run(QStringLiteral("pdfinfo"), {pdfPath});
    // MultilineOption lets ^ match at every line start of pdfinfo's report, not only at the first
    // line.
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    // -1 when pdfinfo failed (empty output) or printed no Pages line.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString text(const QString& pdfPath, int page) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"),
                          QStringLiteral("UTF-8")};
    // Page 0 or below leaves out -f/-l, so pdftotext reads every page.
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    // The trailing "-" sends the text to standard output, which run collects.
    arguments << pdfPath << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QString fonts(const QString& pdfPath) {
    return run(QStringLiteral("pdffonts"), {pdfPath});
}

QString renderPage(const QString& pdfPath, int page, const QString& name) {
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
    QDir().mkpath(folder);
    const QString stem = QDir(folder).absoluteFilePath(name);
    const QString pageText = QString::number(page);
    // -singlefile keeps pdftoppm from adding a page-number suffix, so the file lands at exactly
    // stem.png.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
         pageText, QStringLiteral("-l"), pageText, QStringLiteral("-singlefile"), pdfPath, stem});
    // The path is answered even when pdftoppm failed, so a caller that needs the image checks that
    // the file exists.
    return stem + QStringLiteral(".png");
}

}  // namespace Poppler

#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// Renders the top-left Size of a PDF's page (the first unless told) back into a grey image at Dpi
// dots per inch, without smoothing, so every printed dot is a whole pixel.
inline QImage Rendered(const QString& pdf, int dpi, QSize size, int page = 1)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftoppm is missing: run scripts/install-deps";
        return {};
    }
    const QString stem = pdf + QStringLiteral(".page");
    QProcess render;
    render.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                           QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                           QStringLiteral("no"), QStringLiteral("-W"), QString::number(size.width()),
                           QStringLiteral("-H"), QString::number(size.height()), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
                           stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << render.readAllStandardError().toStdString();
        return {};
    }
    return QImage(stem + QStringLiteral(".pgm"));
}

// How many pages a PDF has, by poppler's count; -1 when it cannot tell.
inline int PageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

#include "NamesFile.h"

#include "NamesTable.h"
#include "PatternFormats.h"
#include "Windows1252.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* KindOf(mode_t mode)
{
    return S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a named pipe (FIFO)" : S_ISCHR(mode) ? "a device"
        : S_ISBLK(mode)  ? "a block device"
        : S_ISSOCK(mode) ? "a socket"
                         : "no regular file";
}

// Opened without waiting: a pipe with no writer would hold the program for
// ever. Only a regular file is read, whole and at once.
int OpenRegularFile(const QString& fileName)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw ENamesFileError(QStringLiteral("cannot read the names file %1: %2")
                                  .arg(fileName, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const mode_t mode = opened.st_mode;
        ::close(descriptor);
        throw ENamesFileError(QStringLiteral("the names file %1 is not a regular file but %2")
                                  .arg(fileName, QString::fromLatin1(KindOf(mode)))
                                  .toStdString());
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

void CheckLength(const QString& name, int lineNumber, const QString& source)
{
    if (CharacterCount(name) > MaxNameLength)
        throw ENamesFileError(QStringLiteral("line %1 of %2 is longer than %3 characters")
                                  .arg(lineNumber).arg(source).arg(MaxNameLength).toStdString());
}

std::vector<QString> NonEmpty(std::vector<QString> names, const QString& source)
{
    if (names.empty())
        throw ENamesFileError(QStringLiteral("%1 holds no name").arg(source).toStdString());
    return names;
}

// Source names the text in messages: "the names file <name>".
std::vector<QString> NamesOf(const QString& text, const QString& source)
{
    std::vector<QString> names;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        if (lineNumber == 1 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        const QString name = line.trimmed().toString();
        CheckLength(name, lineNumber, source);
        if (!name.isEmpty())
            names.push_back(name);
    }
    return NonEmpty(std::move(names), source);
}

QStringView FirstLine(QStringView text)
{
    const qsizetype end = text.indexOf(u'\n');
    return end < 0 ? text : text.first(end);
}

// Whether text not named .csv is still a table: a header, split by
// commas or semicolons, with a column headed "name".
bool IsTableWithNameHeader(QStringView text)
{
    const QStringView first = FirstLine(text);
    const QChar delimiter = TableDelimiter(first);
    if (!first.contains(delimiter))
        return false;
    bool named = false;
    try {
        ReadTableRecords(first, delimiter, QString(), [&named](const TTableRecord& header) {
            named = named || NameColumn(header) >= 0;
        });
    } catch (const ENamesFileError&) {
        return false; // a quote left open on the first line: a list, not a table
    }
    return named;
}

// The names of a table's column headed "name", or of its first column.
std::vector<QString> TableNames(QStringView text, const QString& source, const TNoteListener& note)
{
    const QChar delimiter = TableDelimiter(FirstLine(text));
    std::vector<QString> names;
    int column = 0;
    bool header = true;
    ReadTableRecords(text, delimiter, source, [&](const TTableRecord& record) {
        if (header) {
            header = false;
            if (const int named = NameColumn(record); named >= 0) {
                column = named;
                if (note)
                    note(QStringLiteral("read the column \"%1\" of %2").arg(record.Fields[std::size_t(named)].trimmed(), source));
                return;
            }
            if (note)
                note(QStringLiteral("read the first column of %1, which has no column headed \"name\"").arg(source));
        }
        if (std::size_t(column) >= record.Fields.size())
            return;
        // A cell may hold a line break; a key chain's name is one line.
        const QString name = record.Fields[std::size_t(column)].simplified();
        CheckLength(name, record.Line, source);
        if (!name.isEmpty())
            names.push_back(name);
    });
    return NonEmpty(std::move(names), source);
}

// Half of a character outside the basic plane, which the decoder lets by.
bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// The file's text: UTF-8, UTF-16 with its byte-order mark, or else
// Windows-1252, as spreadsheets save text; Note is told of the last.
QString TextOf(const QByteArray& bytes, const QString& source, const TNoteListener& note)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Stateless);
        const QString text = utf16(bytes.mid(2));
        if (utf16.hasError() || bytes.size() % 2 != 0 || HasLoneSurrogate(text))
            throw ENamesFileError(QStringLiteral("%1 is not UTF-16 text, though it starts as such").arg(source).toStdString());
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const std::optional<QString> western = FromWindows1252(bytes);
    if (!western)
        throw ENamesFileError(QStringLiteral("%1 is neither UTF-8 nor Windows-1252 text").arg(source).toStdString());
    if (note)
        note(QStringLiteral("%1 is not UTF-8: read as Windows-1252, as a spreadsheet saves text").arg(source));
    return *western;
}

} // namespace

std::vector<QString> ReadNamesFile(const QString& fileName, const TNoteListener& note)
{
    QFile file;
    if (!file.open(OpenRegularFile(fileName), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw ENamesFileError(
            QStringLiteral("cannot read the names file %1: %2").arg(fileName, file.errorString()).toStdString());
    // Bounded, so that a file growing as it is read cannot eat memory.
    constexpr qint64 maxSize = 16 * 1024 * 1024;
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize)
        throw ENamesFileError(QStringLiteral("the names file %1 is larger than 16 MB").arg(fileName).toStdString());
    if (file.error() != QFileDevice::NoError)
        throw ENamesFileError(
            QStringLiteral("cannot read the names file %1: %2").arg(fileName, file.errorString()).toStdString());

    const QString source = QStringLiteral("the names file %1").arg(fileName);
    QString text = TextOf(bytes, source, note);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) || IsTableWithNameHeader(text))
        return TableNames(text, source, note);
    return NamesOf(text, source);
}

std::vector<QString> PastedNames(const QString& text)
{
    return NamesOf(text, QStringLiteral("the list of names"));
}

/*
 * Splits table text into records in one pass over its characters and hands each finished record to
 * a callback, so only the current one is held. The scan is either inside or outside a quoted
 * field, told apart by quoteOpenedOn, and two closures finish a field and a record. Separate
 * helpers pick a delimiter from a first line and find the name column in a record.
 */
#include "NamesTable.h"

#include "NamesFile.h"

void ReadTableRecords(QStringView text, QChar delimiter, const QString& source,
    const std::function<void(const TTableRecord&)>& told)
{
    TTableRecord record{1, {}};
    QString field;
    int line = 1;
    int quoteOpenedOn = 0; // the line of the open quote; 0 outside quotes
    bool fieldQuoted = false;
    bool fieldHasText = false; // not only blanks: a quote now is a letter
    const auto endField = [&] {
        // Fields past the limit are dropped but still scanned, so their quotes and line breaks
        // keep the line count right.
        if (record.Fields.size() < MaxTableColumns)
            record.Fields.push_back(field);
        field.clear();
        fieldQuoted = false;
        fieldHasText = false;
    };
    const auto endRecord = [&] {
        endField();
        told(record);
        // The loop advances line before it calls endRecord, so the next record gets the number of
        // the line it starts on.
        record = TTableRecord{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoteOpenedOn != 0) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one; skipping the second keeps it from
                // closing the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoteOpenedOn = 0;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == delimiter) {
            endField();
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c == u'\r') {
            // The CR of a CRLF; a lone one is a line break of old Macs.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            ++line;
            endRecord();
        } else if (c == u'"' && !fieldHasText && !fieldQuoted) {
            // Blanks before the opening quote are dropped. Once the field has been quoted, later
            // quotes are plain text: "a"b" gives ab".
            field.clear();
            fieldQuoted = true;
            quoteOpenedOn = line;
        } else {
            fieldHasText = fieldHasText || !c.isSpace();
            field += c;
        }
    }
    if (quoteOpenedOn != 0)
        throw ENamesFileError(QStringLiteral("line %1 of %2 opens a quoted field that is never closed")
                                  .arg(quoteOpenedOn)
                                  .arg(source)
                                  .toStdString());
    // A last line without a line break still makes a record, while text ending in one adds no
    // empty record. fieldQuoted catches a last field that is just a pair of quotes.
    if (!field.isEmpty() || fieldQuoted || !record.Fields.empty())
        endRecord();
}

QChar TableDelimiter(QStringView firstLine)
{
    return !firstLine.contains(u',') && firstLine.contains(u';') ? u';' : u',';
}

int NameColumn(const TTableRecord& header)
{
    for (std::size_t column = 0; column < header.Fields.size(); ++column)
        if (header.Fields[column].trimmed().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
            return int(column);
    return -1;
}

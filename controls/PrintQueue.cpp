/*
 * Asks CUPS about a queue before and after a job. CheckAcceptingJobs looks the queue up and reads
 * one of its options; CheckJobTaken reads the last status CUPS kept, so a CUPS call in between,
 * such as that lookup, would replace the answer.
 */
#include "PrintQueue.h"

#include "Object.h"

#include <QByteArray>

#include <string>
#include <string_view>

TCupsDest NamedCupsDest(const QString& printerName)
{
    const QByteArray name = printerName.toUtf8();
    // Splits at the first slash: "office/draft" gives queue "office" and instance "draft", while
    // "office" alone passes a null instance.
    const qsizetype slash = name.indexOf('/');
    const QByteArray queue = slash < 0 ? name : name.left(slash);
    const QByteArray instance = slash < 0 ? QByteArray() : name.mid(slash + 1);
    if (queue.isEmpty())
        return nullptr;
    return TCupsDest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()));
}

void CheckAcceptingJobs(const QString& printerName)
{
    // A queue the scheduler does not know is left to the print engine,
    // which refuses to begin on it.
    const TCupsDest dest = NamedCupsDest(printerName);
    if (!dest)
        return;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A missing option counts as accepting; only the literal "false" refuses.
    if (accepting && std::string_view(accepting) == "false")
        throw Exception("The printer " + printerName.toStdString() + " is not accepting jobs");
}

void CheckJobTaken(const QString& printerName)
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    throw Exception("The printer " + printerName.toStdString() + " did not take the job: " + cupsLastErrorString());
}

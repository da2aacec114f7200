#pragma once

#include <QString>

#include <memory>

#include <cups/cups.h>

struct TCupsDestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using TCupsDest = std::unique_ptr<cups_dest_t, TCupsDestFree>;

// The CUPS queue that a printer name chooses: "queue", or "queue/instance"
// as Qt and CUPS both write an instance. Null when the scheduler knows none.
TCupsDest NamedCupsDest(const QString& printerName);

// Raises "The printer <name> is not accepting jobs" when the queue has been
// told to refuse them: nothing is drawn for a job that would be dropped.
void CheckAcceptingJobs(const QString& printerName);

// Qt hands a finished document to CUPS and says nothing of what CUPS
// answered; CUPS keeps that answer for the calling thread until its next
// call. Right after the document ends, raises "The printer <name> did not
// take the job: why" when CUPS refused it.
void CheckJobTaken(const QString& printerName);

#pragma once

// The command-line program run as a person runs it, from the tests.
#include "FileContents.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct ProgramRun {
    int ExitCode = -1;
    QByteArray RawOutput;
    QString Output;
    QString Errors;
};

// The C locale, whose paper is A4, unless Changes say otherwise; a change
// to an empty value removes the variable.
inline ProgramRun RunProgram(const QStringList& arguments, const QString& folder,
    const QProcessEnvironment& changes = {})
{
    QProcess program;
    program.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (const QString& name : changes.keys()) {
        if (changes.value(name).isEmpty())
            environment.remove(name);
        else
            environment.insert(name, changes.value(name));
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PATTERN_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the program did not finish: " << program.errorString().toStdString();
        return run;
    }
    run.ExitCode = program.exitCode();
    run.RawOutput = program.readAllStandardOutput();
    run.Output = QString::fromUtf8(run.RawOutput);
    run.Errors = QString::fromUtf8(program.readAllStandardError());
    return run;
}



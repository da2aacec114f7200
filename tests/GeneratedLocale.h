#pragma once

// Locales built for the tests from the system's sources (package locales),
// so that no machine needs them generated beforehand. Each is built once
// into the tests' output folder and shared by every test process after.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The folder to give as LOCPATH, holding Name (such as "de_DE") in UTF-8 as
// "Name.UTF-8"; a failure, and an empty string, when it cannot be built.
inline QString GeneratedLocales(const QString& name)
{
    const QString folder = QStringLiteral(TEST_OUTPUT_DIR "/locales");
    const QString built = folder + u'/' + name + QStringLiteral(".UTF-8");
    if (QFile::exists(built + QStringLiteral("/LC_NUMERIC")))
        return folder;
    QDir().mkpath(folder);
    // Built aside and renamed into place, so that a process running beside
    // this one never reads half a locale.
    QTemporaryDir aside(folder + QStringLiteral("/building-XXXXXX"));
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
        {QStringLiteral("-i"), name, QStringLiteral("-f"), QStringLiteral("UTF-8"), aside.filePath(QStringLiteral("l"))});
    localedef.waitForFinished(60000);
    if (!QFile::exists(aside.filePath(QStringLiteral("l/LC_NUMERIC")))) {
        ADD_FAILURE() << "localedef (package locales) could not build " << name.toStdString() << ": "
                      << localedef.readAllStandardError().toStdString();
        return {};
    }
    QDir().rename(aside.filePath(QStringLiteral("l")), built);
    return QFile::exists(built + QStringLiteral("/LC_NUMERIC")) ? folder : QString();
}

// The environment of a program run in Name's locale: LC_ALL and LOCPATH.
inline QProcessEnvironment LocaleEnvironment(const QString& name)
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LOCPATH"), GeneratedLocales(name));
    environment.insert(QStringLiteral("LC_ALL"), name + QStringLiteral(".UTF-8"));
    return environment;
}

// A German desktop's numbers for this process, "82,55", until it ends.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(const QString& name)
        : FSaved(std::setlocale(LC_NUMERIC, nullptr))
    {
        const QString folder = GeneratedLocales(name);
        setenv("LOCPATH", folder.toLocal8Bit().constData(), 1);
        FSet = std::setlocale(LC_NUMERIC, (name + QStringLiteral(".UTF-8")).toLatin1().constData()) != nullptr;
        EXPECT_TRUE(FSet) << "cannot take the locale " << name.toStdString();
    }
    ~ScopedNumericLocale()
    {
        std::setlocale(LC_NUMERIC, FSaved.c_str());
        unsetenv("LOCPATH");
    }
    ScopedNumericLocale(const ScopedNumericLocale&) = delete;
    ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;
    bool IsSet() const { return FSet; }

private:
    std::string FSaved;
    bool FSet = false;
};

// Name's locale for whatever this process asks of the environment with
// setlocale(category, ""), such as how it measures, until it ends.
class ScopedLocaleEnvironment {
public:
    explicit ScopedLocaleEnvironment(const QString& name)
    {
        Save("LC_ALL");
        Save("LOCPATH");
        const QString folder = GeneratedLocales(name);
        FSet = !folder.isEmpty();
        setenv("LOCPATH", folder.toLocal8Bit().constData(), 1);
        setenv("LC_ALL", (name + QStringLiteral(".UTF-8")).toLatin1().constData(), 1);
    }
    ~ScopedLocaleEnvironment()
    {
        for (const auto& [variable, value] : FSaved)
            if (value)
                setenv(variable, value->c_str(), 1);
            else
                unsetenv(variable);
    }
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;
    bool IsSet() const { return FSet; }

private:
    void Save(const char* variable)
    {
        const char* value = std::getenv(variable);
        FSaved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
    bool FSet = false;
};

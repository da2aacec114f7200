#include "FontFamilies.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace {

struct InstalledFamilies {
    QStringList Families; // bare names, each once, in FamilyOrder
    // Bare names and the "Family [Foundry]" names QFontDatabase lists for a
    // family with several foundries, case-folded, to their spelling:
    // fontconfig itself matches families without regard to case.
    QHash<QString, QString> ByFoldedName;
};

bool FamilyOrder(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QString WithoutFoundry(const QString& listed)
{
    if (!listed.endsWith(u']'))
        return listed;
    const qsizetype bracket = listed.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 ? listed.left(bracket) : listed;
}

InstalledFamilies ReadInstalledFamilies()
{
    InstalledFamilies installed;
    const QStringList listed = QFontDatabase::families();
    for (const QString& name : listed)
        installed.Families.append(WithoutFoundry(name));
    std::sort(installed.Families.begin(), installed.Families.end(), FamilyOrder);
    installed.Families.erase(std::unique(installed.Families.begin(), installed.Families.end()),
        installed.Families.end());
    const auto remember = [&installed](const QStringList& names) {
        for (const QString& name : names) {
            const QString folded = name.toCaseFolded();
            if (!installed.ByFoldedName.contains(folded))
                installed.ByFoldedName.insert(folded, name);
        }
    };
    remember(installed.Families);
    remember(listed);
    return installed;
}

// Listing the families asks fontconfig about every face on the desktop,
// which costs more than drawing a whole pattern; the list only changes when
// the font database does.
const InstalledFamilies& Installed()
{
    static std::optional<InstalledFamilies> known;
    static QPointer<QGuiApplication> watched;
    if (qGuiApp && watched != qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { known.reset(); });
        watched = qGuiApp;
        known.reset();
    }
    if (!known)
        known = ReadInstalledFamilies();
    return *known;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Optimal string alignment: Levenshtein plus the swap of two neighbours,
// the commonest slip when typing a name.
int EditDistance(const QList<uint>& a, const QList<uint>& b)
{
    const qsizetype columns = b.size() + 1;
    std::vector<int> before(columns), previous(columns), current(columns);
    std::iota(previous.begin(), previous.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j < columns; ++j) {
            const int substitution = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[columns - 1];
}

struct Candidate {
    const QString* Family;
    bool Related;
    int Distance;
};

// Qt lists its generic "Serif", "Sans Serif" and "Monospace" among the
// families, but they only stand for another one; short as they are, they
// would be the first suggestion for any name that ends in them. Qt names a
// family of several foundries by the one it chose.
bool DrawsAsItself(const QString& family)
{
    return WithoutFoundry(QFontInfo(QFont(family)).family()).compare(family, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<std::string> InstalledFamily(std::string_view name)
{
    const QString wanted = FromUtf8(name).trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    const InstalledFamilies& installed = Installed();
    const auto found = installed.ByFoldedName.constFind(wanted.toCaseFolded());
    if (found == installed.ByFoldedName.constEnd())
        return std::nullopt;
    return found->toStdString();
}

std::vector<std::string> ClosestFamilies(std::string_view name, int count)
{
    const QString wanted = FromUtf8(name).trimmed().toCaseFolded();
    if (wanted.isEmpty() || count < 1)
        return {};
    const QList<uint> wantedCharacters = wanted.toUcs4();
    std::vector<Candidate> candidates;
    for (const QString& family : Installed().Families) {
        const QString folded = family.toCaseFolded();
        candidates.push_back({&family, folded.contains(wanted) || wanted.contains(folded),
            EditDistance(wantedCharacters, folded.toUcs4())});
    }
    const auto closer = [](const Candidate& a, const Candidate& b) {
        if (a.Related != b.Related)
            return a.Related;
        if (a.Distance != b.Distance)
            return a.Distance < b.Distance;
        return FamilyOrder(*a.Family, *b.Family);
    };
    std::sort(candidates.begin(), candidates.end(), closer);
    std::vector<std::string> closest;
    for (const Candidate& candidate : candidates) {
        if (std::ssize(closest) == count)
            break;
        if (DrawsAsItself(*candidate.Family))
            closest.push_back(candidate.Family->toStdString());
    }
    return closest;
}

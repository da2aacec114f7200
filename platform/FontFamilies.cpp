#include "FontFamilies.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QRawFont>
#include <QSet>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>
#include <tuple>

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
// the font database does. A batch's names are checked on a thread of their
// own while the window draws, so the list is shared, never changed in place.
std::shared_ptr<const InstalledFamilies> Installed()
{
    static std::mutex guard;
    static std::shared_ptr<const InstalledFamilies> known;
    static QPointer<QGuiApplication> watched;
    const std::lock_guard lock(guard);
    if (qGuiApp && watched != qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] {
            const std::lock_guard forget(guard);
            known.reset();
        });
        watched = qGuiApp;
        known.reset();
    }
    if (!known)
        known = std::make_shared<const InstalledFamilies>(ReadInstalledFamilies());
    return known;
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

// Listing them costs no font lookup, unlike asking what they draw as.
bool IsGenericFamily(const QString& family)
{
    return family == QLatin1String("Serif") || family == QLatin1String("Sans Serif")
        || family == QLatin1String("Monospace");
}

bool Invisible(char32_t character)
{
    return QChar::isSpace(character) || QChar::category(character) == QChar::Other_Format;
}

// The family whose glyphs draw the characters From..From+Length: empty when
// Qt found them in no face and draws the chosen face's missing-glyph box;
// none when it draws nothing for them at all (tabs, line breaks).
std::optional<QString> DrawingFamily(const QTextLayout& layout, qsizetype from, qsizetype length)
{
    bool drawn = false;
    for (const QGlyphRun& run : layout.glyphRuns(int(from), int(length))) {
        const QList<quint32> glyphs = run.glyphIndexes();
        drawn = drawn || !glyphs.isEmpty();
        // Glyph 0 is a face's missing-glyph box; Qt keeps it only when no
        // fallback has the character either.
        if (std::any_of(glyphs.begin(), glyphs.end(), [](quint32 glyph) { return glyph != 0; }))
            return WithoutFoundry(run.rawFont().familyName());
    }
    if (drawn)
        return QString();
    return std::nullopt;
}

void AppendEscaped(std::string& out, const QString& text, bool quoted)
{
    for (const char32_t character : text.toUcs4()) {
        if (quoted && (character == U'"' || character == U'\\')) {
            out += '\\';
            out += char(character);
        } else if (!QChar::isPrint(character)) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u{%04X}", unsigned(character));
            out += code;
        } else {
            out += QString::fromUcs4(&character, 1).toStdString();
        }
    }
}

std::string Printable(std::string_view text)
{
    std::string out;
    AppendEscaped(out, FromUtf8(text), false);
    return out;
}

} // namespace

std::optional<std::string> InstalledFamily(std::string_view name)
{
    const QString wanted = FromUtf8(name).trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    const std::shared_ptr<const InstalledFamilies> installed = Installed();
    const auto found = installed->ByFoldedName.constFind(wanted.toCaseFolded());
    if (found == installed->ByFoldedName.constEnd())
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
    const std::shared_ptr<const InstalledFamilies> installed = Installed();
    for (const QString& family : installed->Families) {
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

std::vector<std::string> InstalledFamilyNames()
{
    std::vector<std::string> names;
    const std::shared_ptr<const InstalledFamilies> installed = Installed();
    for (const QString& family : installed->Families)
        if (!IsGenericFamily(family))
            names.push_back(family.toStdString());
    return names;
}

std::string RegularStyle(std::string_view family)
{
    return QFontInfo(QFont(FromUtf8(family))).styleName().toStdString();
}

std::vector<std::string> FamilyStyles(std::string_view family)
{
    const std::optional<std::string> installed = InstalledFamily(family);
    if (!installed)
        return {};
    const QString name = QString::fromStdString(*installed);
    QStringList listed = QFontDatabase::styles(name);
    // As a type specimen orders them: upright before italic, light before bold.
    const auto key = [&name](const QString& style) {
        return std::tuple(QFontDatabase::italic(name, style), QFontDatabase::weight(name, style));
    };
    std::stable_sort(listed.begin(), listed.end(), [&key](const QString& a, const QString& b) { return key(a) < key(b); });
    std::vector<std::string> styles;
    for (const QString& style : listed)
        styles.push_back(style.toStdString());
    return styles;
}

std::optional<std::string> InstalledStyle(std::string_view family, std::string_view style)
{
    const std::optional<std::string> installed = InstalledFamily(family);
    if (!installed)
        return std::nullopt;
    const QString wanted = FromUtf8(style).trimmed();
    const QString regular = QString::fromStdString(RegularStyle(*installed));
    if (wanted.isEmpty() || wanted.compare(regular, Qt::CaseInsensitive) == 0
        || wanted.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0)
        return std::string();
    for (const std::string& listed : FamilyStyles(*installed))
        if (wanted.compare(QString::fromStdString(listed), Qt::CaseInsensitive) == 0)
            return listed;
    return std::nullopt;
}

std::string FaceName(std::string_view family, std::string_view style)
{
    std::string name(family);
    if (!style.empty())
        name.append(" ").append(style);
    return name;
}

QString MissingCharacters(const QFont& font, const QString& text)
{
    const QRawFont face = QRawFont::fromFont(font);
    QString missing;
    QSet<char32_t> seen;
    for (const char32_t character : text.toUcs4()) {
        if (Invisible(character) || seen.contains(character))
            continue;
        seen.insert(character);
        if (!face.supportsCharacter(character))
            missing += QString::fromUcs4(&character, 1);
    }
    return missing;
}

std::vector<TFallbackFace> FallbackFaces(const QFont& font, const QString& text)
{
    std::vector<TFallbackFace> faces;
    if (text.isEmpty())
        return faces;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(1e6);
    layout.endLayout();

    // Named the way the glyph runs name their faces.
    const QString ownFamily = WithoutFoundry(QRawFont::fromFont(font).familyName());
    QSet<char32_t> seen;
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character =
            pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : char32_t(text.at(at).unicode());
        if (!Invisible(character) && !seen.contains(character)) {
            seen.insert(character);
            const std::optional<QString> family = DrawingFamily(layout, at, length);
            if (family && *family != ownFamily) {
                const std::string familyName = family->toStdString();
                auto face = std::find_if(faces.begin(), faces.end(),
                    [&](const TFallbackFace& f) { return f.Family == familyName; });
                if (face == faces.end())
                    face = faces.insert(faces.end(), TFallbackFace{{}, familyName});
                face->Characters += text.mid(at, length).toStdString();
            }
        }
        at += length;
    }
    return faces;
}

std::string FallbackReport(const std::vector<TFallbackFace>& faces, std::string_view chosenFace)
{
    std::string report;
    for (const TFallbackFace& face : faces) {
        const QString characters = QString::fromUtf8(face.Characters);
        const bool several = characters.toUcs4().size() > 1;
        if (!report.empty())
            report += '\n';
        report += several ? "characters \"" : "character \"";
        AppendEscaped(report, characters, true);
        report += '"';
        if (face.Family.empty())
            report += several ? " are in no installed font" : " is in no installed font";
        else
            report += std::string(several ? " are" : " is") + " not in " + Printable(chosenFace) + ": drawn in "
                + Printable(face.Family);
    }
    return report;
}

/*
 * Asks for a file name to save under, through Qt's file dialog or a runner set in its place. The
 * filter text is split into two lists that run in step, Qt's name filters and their extensions, so
 * that an index into one serves the other. Only a confirmed choice is written back; after a cancel
 * FileName is as it was.
 */
#include "SaveDialog.h"

#include "FileDialogRun.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// One for the whole program: setting it changes every TSaveDialog until it is set back.
TSaveDialog::TRunner runner;

// "svg" from "*.svg"; empty for "*" or "*.*".
QString ExtensionOf(const QString& patterns)
{
    // Only the first pattern counts: "*.jpg;*.jpeg" gives "jpg".
    const QString first = patterns.section(u';', 0, 0).trimmed();
    return first.startsWith(QStringLiteral("*.")) && first.size() > 2 && first != QStringLiteral("*.*") ? first.mid(2)
                                                                                                       : QString();
}

// The filter's extensions, one a name filter, in the dialog's order.
QStringList FilterExtensions(const QString& filter)
{
    QStringList extensions;
    const QStringList parts = filter.split(u'|');
    // A filter without an extension still adds an empty entry, which keeps the places in step with
    // NameFilters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        extensions << ExtensionOf(parts[i + 1]);
    return extensions;
}

// Shows the filter that FileName's extension names, and from then on gives
// the typed name the extension of whichever filter is chosen, so that the
// name and the format it is written in never disagree.
void FollowFilters(QFileDialog& box, const TSaveDialog& dialog)
{
    const QStringList filters = dialog.NameFilters();
    const QStringList extensions = FilterExtensions(dialog.Filter());
    // Only the name's suffix is lowered, so a filter's extension is found when it is written in
    // lower case.
    const qsizetype shown = extensions.indexOf(QFileInfo(dialog.FileName()).suffix().toLower());
    if (shown >= 0 && shown < filters.size()) {
        box.selectNameFilter(filters[shown]);
        box.setDefaultSuffix(extensions[shown]);
    }
    // The lists are copied because this function has returned by the time the signal comes. The
    // box can be held by reference, as the connection ends with it.
    QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box, filters, extensions](const QString& filter) {
        const qsizetype chosen = filters.indexOf(filter);
        if (chosen < 0 || chosen >= extensions.size() || extensions[chosen].isEmpty())
            return;
        box.setDefaultSuffix(extensions[chosen]);
        const QStringList typed = box.selectedFiles();
        if (typed.isEmpty() || QFileInfo(typed.front()).fileName().isEmpty())
            return;
        const QFileInfo name(typed.front());
        // Only a suffix that some filter names is replaced. With svg and png filters, choosing png
        // turns "a.b.svg" into "a.b.png", but "plan.v2" into "plan.v2.png".
        const QString base = extensions.contains(name.suffix().toLower()) ? name.completeBaseName() : name.fileName();
        box.selectFile(base + u'.' + extensions[chosen]);
    });
}

bool RunFileDialog(TSaveDialog& dialog, QStringList& history)
{
    QFileDialog box(QApplication::activeWindow());
    UseOwnFileDialog(box);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.ConfirmOverwrite());
    box.setNameFilters(dialog.NameFilters());
    box.setDefaultSuffix(dialog.DefaultExt());
    StartAtFile(box, dialog.FileName());
    // Comes after the name filters and default suffix are set, since it selects among the former
    // and may replace the latter.
    if (dialog.NameFilters().size() > 1)
        FollowFilters(box, dialog);
    const std::optional<QString> chosen = ChosenFile(box, history);
    if (!chosen)
        return false;
    dialog.SetFileName(*chosen);
    return true;
}
} // namespace

bool TSaveDialog::Execute()
{
    return runner ? runner(*this) : RunFileDialog(*this, FHistory);
}

TSaveDialog::TRunner TSaveDialog::SetRunner(TRunner replacement)
{
    // Hands back the runner that was in place, so the caller can restore it.
    return std::exchange(runner, std::move(replacement));
}

QStringList TSaveDialog::NameFilters() const
{
    QStringList filters;
    const QStringList parts = FFilter.split(u'|');
    // "Pictures|*.png;*.jpg" becomes "Pictures (*.png *.jpg)"; a description that already has a
    // parenthesis is kept as it stands.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // Qt reads the patterns from the parentheses of the description.
        filters << (parts[i].contains(u'(') ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

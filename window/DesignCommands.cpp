// TForm1's design files: the window's settings saved for another day and
// opened again, from the pattern menu, the command line or a drop.
#include "MainWindow.h"

#include "BatchDialog.h"
#include "DesignFile.h"
#include "KcShapeControl.h"
#include "OutputNames.h"
#include "PatternMenu.h"
#include "ScrollBar.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace {

const QString DesignFilter = QStringLiteral("Tansywick designs (*.tansywick)");

// The one local file a drop carries, if it carries one.
std::optional<QString> DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
        return std::nullopt;
    return data->urls().front().toLocalFile();
}

bool IsNamesFileName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("txt") || suffix == QLatin1String("csv");
}

// Holds the pattern's cut while a design moves every control, and cuts
// once when it is done.
class TRecutHold {
public:
    explicit TRecutHold(bool& held)
        : FHeld(held)
        , FWas(std::exchange(held, true))
    {
    }
    ~TRecutHold() { FHeld = FWas; }
    TRecutHold(const TRecutHold&) = delete;
    TRecutHold& operator=(const TRecutHold&) = delete;

private:
    bool& FHeld;
    bool FWas;
};

} // namespace

void TForm1::OpenDesign()
{
    FDesignOpenDialog.SetNameFilters({DesignFilter});
    if (FDesignOpenDialog.Execute())
        OpenDesignFile(FDesignOpenDialog.FileName());
}

void TForm1::SaveDesign()
{
    const QString text = QString::fromStdString(shape1->Caption().Caption());
    const QString offered = (text.isEmpty() ? QStringLiteral("pattern") : SafeFileNamePart(text))
        + QStringLiteral(".") + QString::fromLatin1(DesignFileExtension);
    const QString last = FDesignSaveDialog.FileName();
    FDesignSaveDialog.SetFileName(last.isEmpty() ? offered : QFileInfo(last).dir().filePath(offered));
    FDesignSaveDialog.SetFilter(DesignFilter + QStringLiteral("|*.tansywick"));
    FDesignSaveDialog.SetDefaultExt(QString::fromLatin1(DesignFileExtension));
    FDesignSaveDialog.SetConfirmOverwrite(true);
    if (!FDesignSaveDialog.Execute())
        return;
    WriteDesignFile(FDesignSaveDialog.FileName(), CurrentPatternSettings(), FLengthUnit);
    FDesignOpenDialog.SetFileName(FDesignSaveDialog.FileName());
}

void TForm1::OpenDesignFile(const QString& fileName)
{
    // Read and checked whole before anything moves: a design refused
    // leaves the pattern as it was.
    const TDesign design = ReadDesignFile(fileName);
    const TPatternSettings& settings = design.Settings;
    {
        const TRecutHold hold(FHoldRecut);
        FLengthUnit = design.Units;
        FFontFamily = settings.FontFamily;
        FFontStyle = settings.FontStyle;
        FCuttingSettings = settings.Cutting;
        {
            const QSignalBlocker bridging(FPatternMenu->BridgeAction);
            FPatternMenu->BridgeAction->setChecked(settings.Cutting.BridgeIslands);
        }
        SetPatternFont(*shape1, FFontFamily, FFontStyle);
        // Through the name box and the sliders, so that their handlers and
        // everything after them follow, as Fit Text to Oval does.
        Edit1->setText(QString::fromStdString(settings.Text));
        // The stored name shows while the box is empty.
        SetPatternText(*shape1, settings.Text);
        SetPatternLineBreak(*shape1, settings.LineBreak);
        ScrollBar2->SetPosition(settings.OvalLength);
        ScrollBar4->SetPosition(settings.LetterSpacing);
        ScrollBar3->SetPosition(settings.TextPosition);
        ScrollBar1->SetPosition(settings.TextSize);
    }
    RecutPattern();
    FDesignOpenDialog.SetFileName(fileName);
    FDesignSaveDialog.SetFileName(fileName);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (file && (IsDesignFileName(*file) || IsNamesFileName(*file)))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::optional<QString> file = DroppedFile(event->mimeData());
    if (!file)
        return;
    event->acceptProposedAction();
    if (IsDesignFileName(*file)) {
        OpenDesignFile(*file);
    } else if (IsNamesFileName(*file)) {
        TBatchDialog dialog(CurrentPatternSettings(), this);
        if (dialog.LoadNamesFile(*file))
            dialog.exec();
    }
}

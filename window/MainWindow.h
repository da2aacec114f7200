#pragma once

#include "KcAboutDlg.h"
#include "KcStarter.h"
#include "OpenDialog.h"
#include "PatternCutting.h"
#include "PatternFormats.h"
#include "PatternSettings.h"
#include "PrintDialog.h"
#include "SaveDialog.h"

#include <QByteArray>
#include <QChar>
#include <QWidget>

#include <QPoint>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TImage;
class TKcShapeControl;
class TLabel;
class TPatternMenu;
class TProblemMarks;
class TDrillMarksView;
class TScrollBar;
class TUxHyperLink;
class TUxScrollText;
enum class PatternSlider;

// The program's one window: the pattern view with its ruler and key-ring
// hole marker, the settings panel, the command buttons and the photograph,
// built from the stored layout. Every user action is one of the handlers
// below; each writes one property and none paints.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Photograph: the JPEG the layout shows; a damaged one is reported and
    // the window opens without it.
    explicit TForm1(const QByteArray& photograph = StoredPhotograph(), QWidget* parent = nullptr);
    ~TForm1() override;

    static QByteArray StoredPhotograph();

    // The screen's logical pixels per inch, taken when the window loaded.
    int PixelsPerInch() const { return FPixelsPerInch; }

    // The pattern and its surroundings.
    TKcShapeControl* shape1 = nullptr;
    TKcShapeControl* KcShapeControl1 = nullptr;
    TKcShapeControl* shape2 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* textlinks = nullptr;
    QGroupBox* Controls = nullptr;
    QGroupBox* GroupBox1 = nullptr;

    // The settings panel.
    QLineEdit* Edit1 = nullptr;
    TScrollBar* ScrollBar1 = nullptr;
    TScrollBar* ScrollBar2 = nullptr;
    TScrollBar* ScrollBar3 = nullptr;
    TScrollBar* ScrollBar4 = nullptr;
    TLabel* Label12 = nullptr;
    // The slider that sets Role.
    TScrollBar* Slider(PatternSlider role) const;

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

    // Links and the marquee along the bottom.
    TUxHyperLink* UxHyperLink1 = nullptr;
    TUxHyperLink* UxHyperLink2 = nullptr;
    TUxHyperLink* UxHyperLink3 = nullptr;
    TUxHyperLink* UxHyperLink4 = nullptr;
    TUxHyperLink* UxHyperLink5 = nullptr;
    TUxScrollText* UxScrollText1 = nullptr;

    // Components without a place on the window.
    TSaveDialog SaveDialog1;
    TPrintDialog PrintDialog1;
    TKcStarter KcStarter1;
    TKcStarter KcStarter2;
    TKcStarter KcStarter3;
    TKcStarter KcStarter4;
    TKcStarter KcStarter5;
    TKcAboutDlg about1;

    // Handlers, bound once the layout has loaded.
    virtual void Edit1Change(QObject* sender);
    virtual void ScrollBar1Change(QObject* sender);
    virtual void ScrollBar2Change(QObject* sender);
    virtual void ScrollBar3Change(QObject* sender);
    virtual void ScrollBar4Change(QObject* sender);
    virtual void Button1Click(QObject* sender);
    virtual void Button2Click(QObject* sender);
    virtual void Button3Click(QObject* sender);
    virtual void Button4Click(QObject* sender);
    virtual void Button5Click(QObject* sender);
    virtual void UxHyperLink1Click(QObject* sender);
    virtual void UxHyperLink2Click(QObject* sender);
    virtual void UxHyperLink3Click(QObject* sender);
    virtual void UxHyperLink4Click(QObject* sender);
    virtual void UxHyperLink5Click(QObject* sender);

    // Beyond the classic window: the context menu on the pattern and what
    // its entries do.
    TPatternMenu* PatternMenu() const { return FPatternMenu.get(); }
    TProblemMarks* ProblemMarks() const { return FProblemMarks; }
    TDrillMarksView* DrillMarks() const { return FDrillMarks; }
    // The pattern as the window's controls and choices describe it, the
    // same settings the command line takes.
    TPatternSettings CurrentPatternSettings() const;
    const TPatternCut& PatternCut() const { return FPatternCut; }
    void ChooseFont();
    void SetBridging(bool on);
    void SetShowProblems(bool on);
    void SetShowDrillMarks(bool on);
    void FitTextToOval();
    void EditCuttingSettings();
    void ResetCuttingChoices();
    void ExportAtTrueSize();
    void PrintAtTrueSize();
    // A batch of key chains, a name each, in a dialog of its own.
    void BatchOfNames();
    // Opens the context menu at Global, or under the pattern's middle.
    void ShowPatternMenu(std::optional<QPoint> global = std::nullopt);
    // The name box's own text menu at Global, with the pattern's inside it.
    void ShowNameBoxMenu(QPoint global);
    // Design files: the settings saved for another day, and opened again
    // through the controls' handlers. A design that cannot be used throws,
    // and nothing of the pattern or its settings changes.
    void OpenDesign();
    void SaveDesign();
    void OpenDesignFile(const QString& fileName);
    // What lengths are told in: the locale's, or an opened design's.
    TLengthUnit LengthUnit() const { return FLengthUnit; }

    // Finds a child of the stored layout by name; throws when there is none.
    template <class T>
    T* Component(std::string_view name) const
    {
        auto* found = dynamic_cast<T*>(FindComponent(name));
        if (!found)
            ThrowStoredComponentNotFound(name);
        return found;
    }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A design dropped on the window opens; a names file opens the batch.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QObject* FindComponent(std::string_view name) const;
    [[noreturn]] static void ThrowStoredComponentNotFound(std::string_view name);
    void LoadNonVisualComponents();
    void BindComponents();
    void LoadPictures(const QByteArray& photograph);
    void BindHandlers();
    void PlaceOnDesktop();
    void ReadDecimalSeparator();
    // Bridges the pattern's islands again after any change, so the view
    // and everything printed or exported show the letters as they are cut.
    void RecutPattern();
    void MarkProblems();
    void BuildPatternMenu();

    std::string FFontFamily; // empty: the stencil face
    std::string FFontStyle;  // empty: the family's regular face
    TCuttingSettings FCuttingSettings;
    bool FShowProblems = true;
    // A popup of its own: not among the layout's children.
    std::unique_ptr<TPatternMenu> FPatternMenu;
    TProblemMarks* FProblemMarks = nullptr;
    TDrillMarksView* FDrillMarks = nullptr;
    TPatternCut FPatternCut;
    // Apart from SaveDialog1, so each export offers its own last file.
    TSaveDialog FTrueSizeDialog;
    QString FBatchNames; // the Batch of Names list, kept while the program runs
    int FPixelsPerInch;
    QChar FDecimalSeparator = u'.';
    bool FPlaced = false;
    TOpenDialog FDesignOpenDialog;
    TSaveDialog FDesignSaveDialog;
    TLengthUnit FLengthUnit = LocaleLengthUnit();
    bool FHoldRecut = false; // while a design moves every control
};

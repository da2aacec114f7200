#pragma once

#include "FaceChoice.h"

#include <QDialog>

#include <optional>
#include <vector>

class QDialogButtonBox;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class TFaceListModel;

// Chooses the pattern's face by eye: every face a row with the pattern's
// name drawn in it, the stencil face first, faces that lack letters of the
// name marked with those letters; a search box narrows the rows to the
// families whose names contain what is typed.
class TFaceChooser : public QDialog {
    Q_OBJECT

public:
    TFaceChooser(std::vector<TFaceChoice> faces, const QString& name, const TFaceChoice& current,
        QWidget* parent = nullptr);

    // The face of the selected row as the pattern stores it; none when no
    // row is selected.
    std::optional<TFaceChoice> Chosen() const;

    QLineEdit* SearchBox() const { return FSearch; }
    QListView* List() const { return FList; }

    // The installed faces offered to a person, or the answer a test set
    // with SetFaceChoiceRunner; none when cancelled.
    static std::optional<TFaceChoice> Choose(const TFaceChoice& current, const QString& name, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search(const QString& text);
    void Select(int sourceRow);
    void EnableOk();

    TFaceListModel* FModel;
    QSortFilterProxyModel* FFilter;
    QLineEdit* FSearch;
    QListView* FList;
    QDialogButtonBox* FButtons;
};

/*
 * Lets the user pick a face from a list narrowed by a search box. Typing runs Search, which sets
 * the filter and then moves the current row through Select; EnableOk keeps the OK button in step.
 * The list's current index is the only record of the choice, and Chosen reads it back. Rows are
 * numbered in two ways, in FModel and in the filtered FFilter, and must be mapped whenever they
 * pass from one to the other.
 */
#include "FaceChooser.h"

#include "FaceList.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

TFaceChooser::TFaceChooser(std::vector<TFaceChoice> faces, const QString& name, const TFaceChoice& current,
    QWidget* parent)
    : QDialog(parent)
    , FModel(new TFaceListModel(std::move(faces), name, this))
    , FFilter(new QSortFilterProxyModel(this))
    , FSearch(new QLineEdit(this))
    , FList(new QListView(this))
    , FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("Font"));
    FFilter->setSourceModel(FModel);
    FFilter->setFilterRole(TFaceListModel::FamilyRole);
    FFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);

    FSearch->setPlaceholderText(QStringLiteral("Search font families"));
    FSearch->setClearButtonEnabled(true);
    // Up and Down move through the rows while the search keeps the focus.
    FSearch->installEventFilter(this);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(FSearch);

    FList->setModel(FFilter);
    FList->setItemDelegate(new TFaceDelegate(FList));
    // Rows alike in height: the view lays out the list without asking each
    // row, and draws only those it shows.
    FList->setUniformItemSizes(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(FSearch);
    layout->addLayout(searchRow);
    layout->addWidget(FList, 1);
    layout->addWidget(FButtons);
    resize(560, 520);

    connect(FSearch, &QLineEdit::textChanged, this, &TFaceChooser::Search);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QListView::activated, this, [this] {
        if (Chosen())
            accept();
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one.
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFaceChooser::EnableOk);

    // A face that is not in the list falls back to row 0.
    Select(FModel->Row(current).value_or(0));
    FSearch->setFocus();
}

std::optional<TFaceChoice> TFaceChooser::Chosen() const
{
    const QModelIndex index = FList->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return AsStored(FModel->Face(FFilter->mapToSource(index).row()));
}

// Takes a row of FModel, not of the filtered list. A row the filter hides maps to an invalid
// index, which leaves nothing to scroll to.
void TFaceChooser::Select(int sourceRow)
{
    const QModelIndex index = FFilter->mapFromSource(FModel->index(sourceRow));
    FList->setCurrentIndex(index);
    if (index.isValid())
        FList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // Called directly too, since currentChanged is not emitted when the current row stays the
    // same.
    EnableOk();
}

void TFaceChooser::Search(const QString& text)
{
    // Read before the filter changes, because filtering can remove the current row and move the
    // list to another.
    const std::optional<TFaceChoice> before = Chosen();
    FFilter->setFilterFixedString(text.trimmed());
    // The row chosen stays chosen while it is shown; otherwise the first shown.
    const std::optional<int> row = before ? FModel->Row(*before) : std::nullopt;
    // When no row passes the filter, neither branch selects anything and EnableOk turns OK off.
    if (row && FFilter->mapFromSource(FModel->index(*row)).isValid())
        Select(*row);
    else if (FFilter->rowCount() > 0)
        Select(FFilter->mapToSource(FFilter->index(0, 0)).row());
    else
        EnableOk();
}

void TFaceChooser::EnableOk() { FButtons->button(QDialogButtonBox::Ok)->setEnabled(Chosen().has_value()); }

bool TFaceChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The list gets a copy of the key, and returning true keeps the line edit from
            // handling it as well. Home, End and the letters still go to the search text.
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
            QCoreApplication::sendEvent(FList, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<TFaceChoice> TFaceChooser::Choose(const TFaceChoice& current, const QString& name, QWidget* parent)
{
    // A runner that is set answers here, before the installed faces are listed or a window is
    // built.
    if (const TFaceChoiceRunner& runner = FaceChoiceRunner())
        return runner(current, name);
    TFaceChooser chooser(InstalledFaces(), name, current, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.Chosen();
}

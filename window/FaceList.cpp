/*
 * Lists the faces a pattern can use and draws each as a row with the pattern's name in it.
 * InstalledFaces supplies the rows, TFaceListModel answers for them by role, and TFaceDelegate
 * paints what the model answers. An empty family stands for the stencil face throughout, and an
 * empty style for a family's regular one; AsStored and Row convert between that stored form and
 * the listed style names. Fonts and missing letters are worked out on first request and kept in
 * FResolved.
 */
#include "FaceList.h"

#include "FontFamilies.h"
#include "FontMapping.h"
#include "GraphicsObjects.h"
#include "PatternSettings.h"

#include <QApplication>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace {

// Large enough to tell faces apart, small enough for ten rows on a screen.
constexpr int previewPixels = 30;
constexpr int rowMargin = 4;

QString Label(const TFaceChoice& face)
{
    if (face.Family.isEmpty())
        return QStringLiteral("Stencil (the pattern's own face)");
    return QString::fromStdString(FaceName(face.Family.toStdString(), face.Style.toStdString()));
}

} // namespace

std::vector<TFaceChoice> InstalledFaces()
{
    // Every style by its own name: which is the regular one is asked only
    // of the face chosen, since asking loads a face's file.
    std::vector<TFaceChoice> faces{TFaceChoice{}};
    for (const std::string& family : InstalledFamilyNames()) {
        const QString name = QString::fromStdString(family);
        for (const std::string& style : FamilyStyles(family))
            faces.push_back({name, QString::fromStdString(style)});
    }
    return faces;
}

// If RegularStyle gives "Book" for a family, its Book face is stored with an empty style while its
// Bold keeps its name. A face with no family loses its style as well.
TFaceChoice AsStored(const TFaceChoice& face)
{
    if (face.Family.isEmpty())
        return {};
    if (face.Style.isEmpty() || RegularStyle(face.Family.toStdString()) == face.Style.toStdString())
        return {face.Family, {}};
    return face;
}

// FResolved is sized from FFaces, not from the parameter already moved from, which relies on
// FFaces being declared first. It holds one empty slot for each row.
TFaceListModel::TFaceListModel(std::vector<TFaceChoice> faces, QString name, QObject* parent)
    : QAbstractListModel(parent)
    , FFaces(std::move(faces))
    , FName(std::move(name))
    , FResolved(FFaces.size())
{
}

int TFaceListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(FFaces.size());
}

int TFaceListModel::ResolvedRows() const
{
    return int(std::count_if(FResolved.begin(), FResolved.end(), [](const auto& row) { return row.has_value(); }));
}

std::optional<int> TFaceListModel::Row(const TFaceChoice& face) const
{
    // Undoes AsStored: an empty style becomes the regular style's name, as InstalledFaces lists
    // it. If that is not found, the face is looked up as given, for a list that holds it with an
    // empty style.
    const TFaceChoice listed = face.Family.isEmpty() || !face.Style.isEmpty()
        ? face
        : TFaceChoice{face.Family, QString::fromStdString(RegularStyle(face.Family.toStdString()))};
    auto found = std::find(FFaces.begin(), FFaces.end(), listed);
    if (found == FFaces.end())
        found = std::find(FFaces.begin(), FFaces.end(), face);
    if (found == FFaces.end())
        return std::nullopt;
    return int(found - FFaces.begin());
}

const TFaceListModel::Resolved& TFaceListModel::ResolvedRow(int row) const
{
    // Fills the row's slot on the first call and reuses it afterwards; FResolved is mutable so
    // that data() can do this while const. The row is not checked here, so callers must pass one
    // within the list.
    std::optional<Resolved>& resolved = FResolved[std::size_t(row)];
    if (!resolved) {
        const TFaceChoice& face = Face(row);
        TFont font;
        SetPatternFace(font, face.Family.toStdString(), face.Style.toStdString());
        font.SetHeight(-previewPixels);
        // The glyphs the pattern would cut, drawn as the desktop draws text.
        resolved = Resolved{ToWidgetFont(font), MissingCharacters(ToQFont(font), FName)};
    }
    return *resolved;
}

QVariant TFaceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TFaceChoice& face = Face(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Label(face);
    // The search filter reads this role for the rows, so it must stay cheap: it answers from the
    // strings alone and resolves no face.
    case FamilyRole:
        // The stencil face has no family name to match, so it gets one here; otherwise typing
        // "sten" would hide it.
        return face.Family.isEmpty() ? QStringLiteral("Stencil Allerta") : face.Family;
    case PreviewFontRole:
        return ResolvedRow(index.row()).Preview;
    case MissingRole:
        return ResolvedRow(index.row()).Missing;
    case NameRole:
        return FName;
    case Qt::ToolTipRole: {
        const QString lacks = LacksText(ResolvedRow(index.row()).Missing);
        return lacks.isEmpty() ? QVariant() : QVariant(Label(face) + QStringLiteral(" ") + lacks
                + QStringLiteral(": another face would draw them"));
    }
    default:
        return {};
    }
}

QString LacksText(const QString& missing)
{
    if (missing.isEmpty())
        return {};
    QStringList letters;
    // Goes by whole code points, so that a character stored as a surrogate pair is not split in
    // two.
    for (const char32_t character : missing.toUcs4())
        letters.append(QString::fromUcs4(&character, 1));
    return QStringLiteral("lacks ") + letters.join(QStringLiteral(", "));
}

QSize TFaceDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int label = option.fontMetrics.height();
    // With a label 16 pixels high this gives 4 + 16 + 45 + 4 = 69. It must not depend on the row,
    // since TFaceChooser tells its view that all rows are the same size.
    return {200, rowMargin + label + previewPixels * 3 / 2 + rowMargin};
}

void TFaceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With the text cleared, the style draws only the row's background and selection; the texts
    // are painted by hand below.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    // The view uses one painter for many rows, so the font and pen set here are put back at the
    // end.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorRole text = selected ? QPalette::HighlightedText : QPalette::Text;
    const QRect area = option.rect.adjusted(rowMargin * 2, rowMargin, -rowMargin * 2, -rowMargin);
    const int labelHeight = option.fontMetrics.height();
    const QRect labelRect(area.left(), area.top(), area.width(), labelHeight);

    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Active, text));
    const QString label = index.data(Qt::DisplayRole).toString();
    painter->drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, label);
    const QString lacks = LacksText(index.data(TFaceListModel::MissingRole).toString());
    if (!lacks.isEmpty()) {
        // Marked where the eye reads the face's name, in a colour that warns.
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        // On a selected row the highlight's own text colour is kept for legibility, and bold alone
        // marks the letters.
        painter->setPen(selected ? option.palette.color(QPalette::Active, text) : QColor(0xB0, 0x20, 0x20));
        painter->drawText(labelRect, Qt::AlignRight | Qt::AlignVCenter, lacks);
    }

    const QString name = index.data(TFaceListModel::NameRole).toString();
    painter->setFont(index.data(TFaceListModel::PreviewFontRole).value<QFont>());
    painter->setPen(option.palette.color(QPalette::Active, text));
    // Takes what the label leaves: in a row 69 high starting at 0 with a 16-pixel label, the label
    // ends at 19 and the preview runs from 20 to 64, the 45 pixels sizeHint allowed.
    const QRect previewRect(area.left(), labelRect.bottom() + 1, area.width(), area.bottom() - labelRect.bottom());
    painter->drawText(previewRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter->restore();
}

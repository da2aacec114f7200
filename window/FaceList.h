#pragma once

#include "FaceChoice.h"

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>

#include <optional>
#include <vector>

// Every face the pattern can be drawn in: the stencil face first, then
// each installed family's styles by name, upright before italic and light
// before bold, families alphabetically.
std::vector<TFaceChoice> InstalledFaces();

// A face as the pattern stores it: its family's regular face under no style.
TFaceChoice AsStored(const TFaceChoice& face);

// The faces as rows, each knowing how to draw the pattern's name. What
// costs (resolving a face, looking up its glyphs) is done for a row only
// when a view asks for it, so a long list opens as fast as a short one.
class TFaceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        FamilyRole = Qt::UserRole, // what the search matches: the family's name
        PreviewFontRole,           // the face the row draws the name in
        MissingRole,               // the name's letters the face lacks
        NameRole,                  // the pattern's name, which every row draws
    };

    TFaceListModel(std::vector<TFaceChoice> faces, QString name, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QString& Name() const { return FName; }
    const TFaceChoice& Face(int row) const { return FFaces[std::size_t(row)]; }
    // How many rows have had their face resolved so far.
    int ResolvedRows() const;
    // The row of Face, a regular face found by its style's name too; none
    // when the list does not have it.
    std::optional<int> Row(const TFaceChoice& face) const;

private:
    struct Resolved {
        QFont Preview;
        QString Missing;
    };
    const Resolved& ResolvedRow(int row) const;

    std::vector<TFaceChoice> FFaces;
    QString FName;
    mutable std::vector<std::optional<Resolved>> FResolved;
};

// Draws a row: the face's name above, the pattern's name in the face
// below, and the letters the face lacks, marked. Every row is as tall as
// the next, so a view lays out thousands without asking each.
class TFaceDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// How a row says what its face lacks: "lacks ß, ø"; empty when nothing.
QString LacksText(const QString& missing);

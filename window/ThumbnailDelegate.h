#pragma once

#include <QStyledItemDelegate>

// A list cell with its name's picture on the left, asked for only when the
// cell is painted, so that rows out of sight cost nothing; an empty frame
// while the picture is drawn, nothing where the model has none to give.
class TThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Role: where the model keeps the picture, a QImage.
    explicit TThumbnailDelegate(int role, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture's box, beside the text.
    static QSize Box();

private:
    int FRole;
};

/*
 * Paints a list cell as a picture box on the left with the usual item text beside it. The picture
 * is requested from the model under FRole during paint, and the answer selects between nothing, an
 * empty frame and the image. Both paint and sizeHint rely on Box and Margin, so their widths have
 * to change together.
 */
#include "ThumbnailDelegate.h"

#include "NameThumbnails.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int Margin = 2;

} // namespace

TThumbnailDelegate::TThumbnailDelegate(int role, QObject* parent)
    : QStyledItemDelegate(parent)
    , FRole(role)
{
}

QSize TThumbnailDelegate::Box()
{
    // The oval is about 2.2 times as long as it is high.
    return {TNameThumbnails::Width, TNameThumbnails::Width * 5 / 11};
}

void TThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The box shrinks to the cell's size when the cell is smaller than the picture's full box.
    const QRect box(option.rect.topLeft() + QPoint(Margin, Margin), Box().boundedTo(option.rect.size()));
    // An invalid answer means no picture will come; a valid one holding a null image means it is
    // still awaited.
    const QVariant asked = index.data(FRole);
    const QImage picture = asked.value<QImage>();
    if (!asked.isValid()) {
        // A name that cannot be drawn has no picture to wait for.
    } else if (picture.isNull()) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so both are
        // reduced by one to stay inside the box.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->restore();
    } else {
        const QSize shown = picture.size().scaled(box.size(), Qt::KeepAspectRatio);
        painter->drawImage(QRect(box.topLeft() + QPoint(0, (box.height() - shown.height()) / 2), shown), picture);
    }
    QStyleOptionViewItem text = option;
    // For a full-width box the text starts 2 + 4 = 6 pixels beyond the box's width from the cell's
    // left, the same 3 * Margin that sizeHint adds.
    text.rect.setLeft(box.right() + 1 + 2 * Margin);
    QStyledItemDelegate::paint(painter, text, index);
}

QSize TThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize text = QStyledItemDelegate::sizeHint(option, index);
    return {text.width() + Box().width() + 3 * Margin, std::max(text.height(), Box().height() + 2 * Margin)};
}

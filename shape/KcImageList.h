#pragma once

#include <QImage>
#include <QObject>
#include <vector>

// Lists of images picked by (list, index): where the sfBitmapList fill
// takes its picture from. Destroying it tells linked controls through
// QObject::destroyed.
class TKcCustomImageList : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void SetList(int list, std::vector<QImage> images)
    {
        if (list < 0)
            return;
        if (size_t(list) >= FLists.size())
            FLists.resize(size_t(list) + 1);
        FLists[size_t(list)] = std::move(images);
        emit Changed();
    }

    // A null image when there is no such image.
    QImage Image(int list, int index) const
    {
        if (list < 0 || index < 0 || size_t(list) >= FLists.size() || size_t(index) >= FLists[size_t(list)].size())
            return {};
        return FLists[size_t(list)][size_t(index)];
    }

signals:
    void Changed();

private:
    std::vector<std::vector<QImage>> FLists;
};

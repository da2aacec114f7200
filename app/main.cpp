#include "PatternLayout.h"

#include "Application.h"
#include "Color.h"
#include "KcShapeControl.h"

#include <QWidget>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tansywick"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Brackenfold Tansywick"));
    window.setProperty("TColor", clBtnFace);
    window.setFixedSize(1016, 552);

    auto* pattern = new TKcShapeControl(&window);
    LoadPatternView(*pattern);
    auto* hole = new TKcShapeControl(&window);
    LoadHoleMarker(*hole);

    window.show();
    return app.exec();
}

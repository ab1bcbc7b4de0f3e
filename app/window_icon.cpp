#include "app/window_icon.hpp"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace keilfeld {

QIcon ProgramIcon()
{
    // Drawn here rather than through Qt's SVG icon plugin, which a system need not have.
    QSvgRenderer drawing(QStringLiteral(":/icons/" KEILFELD_APP_ID ".svg"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace keilfeld

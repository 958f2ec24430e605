/*
 * Sets the application's widget style to Fusion when that style exists, then makes a bold 13-pixel
 * font from the first installed family of the list the application default.
 */
#include "ui/AppLook.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

namespace AppLook {

void apply()
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPixelSize(13);
    font.setBold(true);
    QApplication::setFont(font);
}

} // namespace AppLook

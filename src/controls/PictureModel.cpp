/*
 * Stores the encoded image bytes through assign; the view decodes them.
 */
#include "controls/PictureModel.h"

void PictureModel::setImageData(const QByteArray& data)
{
    assign(m_data, data);
}

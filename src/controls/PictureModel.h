#pragma once

#include "controls/ControlModel.h"

#include <QByteArray>

// A picture: the encoded image file (JPEG, PNG) as loaded; the view decodes it.
// Empty data shows nothing. UI thread only.
class PictureModel : public ControlModel {
    Q_OBJECT
public:
    using ControlModel::ControlModel;

    const QByteArray& imageData() const { return m_data; }
    void setImageData(const QByteArray& data);

private:
    QByteArray m_data;
};

#pragma once

#include <QImage>
#include <QWidget>

class PictureModel;

// The model's picture, decoded once per change, centred and scaled proportionally to fit.
// An empty or undecodable picture shows nothing. UI thread only.
class PictureView : public QWidget {
    Q_OBJECT
public:
    PictureView(PictureModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void decode();

    PictureModel* m_model;
    QByteArray m_decoded;
    QImage m_image;
};

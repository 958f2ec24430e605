#pragma once

#include <QImage>
#include <QWidget>

class PictureModel;

// The model's picture, decoded once per change, centred and scaled proportionally to fit.
// An empty or undecodable picture shows nothing. A picture whose pixels would take more
// than about 20 times its file's size (and more than a window's worth, MinPixelBytes) is
// not decoded: a short note in its place says so. UI thread only.
class PictureView : public QWidget {
    Q_OBJECT
public:
    PictureView(PictureModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    static constexpr qint64 PixelBytesPerFileByte = 20;
    static constexpr qint64 MinPixelBytes = qint64(16) << 20;

    // The note shown in place of a picture too large to decode; empty when it is shown.
    const QString& refusal() const { return m_refusal; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void decode();

    PictureModel* m_model;
    QByteArray m_decoded;
    QImage m_image;
    QString m_refusal;
};

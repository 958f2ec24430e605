#pragma once

#include <QWidget>

class SwitchModel;

// A lever switch: a slot with the lever at the model's position, the caption above it
// unless the caption is shown elsewhere. A click or the space key moves it to the next
// position (round to the first), the Left and Right keys one position. UI thread only.
class SwitchView : public QWidget {
    Q_OBJECT
public:
    SwitchView(SwitchModel* model, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setCaptionShown(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int captionHeight() const;

    SwitchModel* m_model;
    bool m_captionShown = true;
};

#pragma once

#include <QLabel>

// One line of text at the right of the page tabs that answers the user's last action
// ("Saved mysel.txt."). It adds to the message boxes, never replaces one. Where the line
// is too short the middle of the text gives way to "…"; the tooltip holds all of it.
// UI thread only.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    // Shows text in place of the last answer (also to assistive technology).
    void report(const QString& text);
    const QString& fullText() const { return m_text; }
    // The width the line may take (what the page tabs leave); its size hint.
    void setRoom(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString m_text;
    int m_room = 0;
};

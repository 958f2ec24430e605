#pragma once

#include <QObject>
#include <QPointer>

class ErrorNotices;
class QMessageBox;
class QWidget;

// Shows the program's error notices: one error box at a time, modal over the main window
// but without a nested event loop, so the sound and the ticks go on while it is open. A
// notice that names another subject while shown updates the open box; OK dismisses the
// notice and the next one, if any, opens. UI thread only.
class ErrorNoticeView : public QObject {
    Q_OBJECT
public:
    explicit ErrorNoticeView(ErrorNotices& notices, QObject* parent = nullptr);
    ~ErrorNoticeView() override;

    void setParentWindow(QWidget* window) { m_parent = window; }

private:
    void follow();

    ErrorNotices& m_notices;
    QPointer<QWidget> m_parent;
    QPointer<QMessageBox> m_box;
};

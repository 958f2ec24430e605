/*
 * Builds the main window from the form: a window holding a page control over nine page widgets,
 * each bound to one of the form's models. Every WindowActivate event runs the form's FormActivate
 * through its dispatcher, and the first show posts one more activation. The form's closeRequested
 * signal closes the window on a queued connection.
 */
#include "ui/MainWindow.h"

#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "ui/Bindings.h"
#include "ui/ControlPage.h"
#include "ui/FrequenciesPage.h"
#include "ui/ImprintingPage.h"
#include "ui/PageControlView.h"
#include "ui/PictureView.h"
#include "ui/ProgramsPage.h"
#include "ui/SelfCheckPage.h"
#include "ui/WelcomePicture.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* boundLabel(LabelModel& model, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(parent);
    label->setAlignment(align);
    Bindings::label(label, &model);
    return label;
}

QPushButton* boundButton(ButtonModel& model, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // A minimum width keeps the answer buttons the same size whatever their text.
    button->setMinimumWidth(130);
    Bindings::button(button, &model);
    return button;
}

} // namespace

MainWindow::MainWindow(TForm2& form, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_form(form)
{
    setWindowTitle(QStringLiteral("Zelvora 5 \u2013 Two-Channel Audio Frequency Generator"));
    // Fixed to 1008 by 556.
    setFixedSize(ClientWidth, ClientHeight);
    // The built-in welcome picture is used only when the form has no image of its own.
    if (form.Image3.imageData().isEmpty())
        form.Image3.setImageData(WelcomePicture::png());

    // The last page is an empty widget standing for the Quit tab.
    const QList<QWidget*> pages = {
        welcomePage(),
        new SelfCheckPage(form.Questionnaire),
        new ProgramsPage(form.programs()),
        new ControlPage(form.channelControls(1), form.channelControls(2)), // Control
        new FrequenciesPage(form.Reference),
        new ImprintingPage(form.imprinting()),
        richTextPage(form.JvRichEdit2),
        richTextPage(form.JvRichEdit3),
        new QWidget}; // Quit
    auto* tabs = new PageControlView(&form.NxPageControl1, pages, this);
    tabs->setObjectName(QStringLiteral("NxPageControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);

    // Queued so the window closes after the form's signal handler has returned, not inside it.
    connect(&form, &TForm2::closeRequested, this, &QWidget::close, Qt::QueuedConnection);

    // Centred on the screen's available area; with no screen the window is not moved.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
}

QWidget* MainWindow::welcomePage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 10, 12, 10);
    QLabel* status = boundLabel(m_form.Label1, page, Qt::AlignCenter);
    status->setWordWrap(true);
    status->setMinimumHeight(40);
    v->addWidget(status);

    auto* answers = new QGridLayout;
    answers->setColumnStretch(0, 1);
    // The stretching outer columns keep the labels and buttons centred.
    answers->setColumnStretch(3, 1);
    answers->setHorizontalSpacing(10);
    int row = 0;
    // Row 0 pairs Label2 with Button2, row 1 pairs Label3 with Button1.
    for (auto [label, button] :
         {std::pair{&m_form.Label2, &m_form.Button2}, std::pair{&m_form.Label3, &m_form.Button1}}) {
        answers->addWidget(boundLabel(*label, page, Qt::AlignRight | Qt::AlignVCenter), row, 1);
        answers->addWidget(boundButton(*button, page), row, 2);
        ++row;
    }
    v->addLayout(answers);
    v->addWidget(boundLabel(m_form.ContactLine, page, Qt::AlignCenter));

    // The picture and the conditions text share the remaining height equally.
    v->addWidget(new PictureView(&m_form.Image3, page), 1);
    auto* conditions = new QTextEdit(page);
    Bindings::richText(conditions, &m_form.JvRichEdit1);
    v->addWidget(conditions, 1);
    return page;
}

QWidget* MainWindow::richTextPage(RichTextModel& box)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* text = new QTextEdit(page);
    Bindings::richText(text, &box);
    v->addWidget(text);
    return page;
}

void MainWindow::activate()
{
    // FormActivate runs through the dispatcher instead of being called directly.
    m_form.dispatcher().run([this] { m_form.FormActivate(); });
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        activate();
    return QWidget::event(e);
}

void MainWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    // The zero-delay timer runs the activation after the show event has finished.
    m_shown = true;
    // Without a window manager no activation may come; the first show counts as one.
    QTimer::singleShot(0, this, &MainWindow::activate);
}

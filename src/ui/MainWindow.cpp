#include "ui/MainWindow.h"

#include "app/TForm2.h"
#include "controls/Dispatcher.h"
#include "ui/ActionReports.h"
#include "ui/Bindings.h"
#include "ui/ColourTabBar.h"
#include "ui/ControlPage.h"
#include "ui/FrequenciesPage.h"
#include "ui/ImprintingPage.h"
#include "ui/PageControlView.h"
#include "ui/PictureView.h"
#include "ui/ProgramsPage.h"
#include "ui/SelfCheckPage.h"
#include "ui/StatusLine.h"
#include "ui/ToolTips.h"
#include "ui/WelcomePicture.h"
#include "ui/WindowShortcuts.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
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
    button->setMinimumWidth(130);
    Bindings::button(button, &model);
    return button;
}

} // namespace

MainWindow::MainWindow(TForm2& form, QWidget* parent) : QWidget(parent, Qt::Window), m_form(form)
{
    setWindowTitle(QStringLiteral("Zelvora 5 \u2013 Two-Channel Audio Frequency Generator"));
    setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight);
    if (form.Image3.imageData().isEmpty())
        form.Image3.setImageData(WelcomePicture::png());

    auto* control = new ControlPage(form.channelControls(1), form.channelControls(2));
    control->addExport(form.files(), form.dispatcher().presenter());
    const QList<QWidget*> pages = {welcomePage(),
                                   new SelfCheckPage(form.Questionnaire),
                                   new ProgramsPage(form.programs()),
                                   control,
                                   new FrequenciesPage(form.Reference),
                                   new ImprintingPage(form.imprinting()),
                                   richTextPage(form.JvRichEdit2),
                                   richTextPage(form.JvRichEdit3),
                                   new QWidget}; // Quit
    m_pages = new PageControlView(&form.NxPageControl1, pages, this);
    m_pages->setObjectName(QStringLiteral("NxPageControl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    connect(&form.NxPageControl1, &ControlModel::changed, this, [this] {
        showRememberedPage();
        fitStatusLine();
    });
    const int quitPage = form.NxPageControl1.indexOf(&form.NxTabSheet4);
    m_pages->setGuard([this, quitPage](int index) { return index != quitPage || mayQuit(); });

    m_status = new StatusLine(m_pages);
    m_pages->setCornerWidget(m_status, Qt::TopRightCorner);
    new ActionReports(form, *m_status, this);
    new WindowShortcuts(*this, form);
    ToolTips::install(form, this);
    m_askQuit = [this] { return askQuit(); };

    connect(&form, &TForm2::closeRequested, this, &QWidget::close, Qt::QueuedConnection);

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
    answers->setColumnStretch(3, 1);
    answers->setHorizontalSpacing(10);
    int row = 0;
    for (auto [label, button] :
         {std::pair{&m_form.Label2, &m_form.Button2}, std::pair{&m_form.Label3, &m_form.Button1}}) {
        answers->addWidget(boundLabel(*label, page, Qt::AlignRight | Qt::AlignVCenter), row, 1);
        answers->addWidget(boundButton(*button, page), row, 2);
        ++row;
    }
    v->addLayout(answers);
    v->addWidget(boundLabel(m_form.ContactLine, page, Qt::AlignCenter));

    v->addWidget(new PictureView(&m_form.Image3, page), 1);
    auto* conditions = new QTextEdit(page);
    conditions->setTabChangesFocus(true);
    Bindings::richText(conditions, &m_form.JvRichEdit1);
    v->addWidget(conditions, 1);
    return page;
}

QWidget* MainWindow::richTextPage(RichTextModel& box)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* text = new QTextEdit(page);
    text->setTabChangesFocus(true);
    Bindings::richText(text, &box);
    v->addWidget(text);
    return page;
}

namespace {
const QString GeometryKey = QStringLiteral("window/geometry");
const QString PageKey = QStringLiteral("window/page");
} // namespace

void MainWindow::useSettings(QSettings* settings)
{
    m_settings = settings;
    if (!settings)
        return;
    restoreGeometry(settings->value(GeometryKey).toByteArray());
    bool ok = false;
    const int page = settings->value(PageKey).toInt(&ok);
    const int quit = m_form.NxPageControl1.indexOf(&m_form.NxTabSheet4);
    m_rememberedPage = ok && page > 0 && page < m_form.NxPageControl1.count() && page != quit ? page : -1;
}

void MainWindow::saveSettings()
{
    if (!m_settings)
        return;
    m_settings->setValue(GeometryKey, saveGeometry());
    m_settings->setValue(PageKey, m_lastPage);
    m_settings->sync();
}

void MainWindow::showRememberedPage()
{
    PageControlModel& pages = m_form.NxPageControl1;
    if (pages.activePage() != &m_form.NxTabSheet4) // Quit is never the page to come back to
        m_lastPage = pages.activeIndex();
    // Before the first show the form has not yet closed the gate.
    if (!m_shown || m_rememberedPage < 0 || !pages.page(m_rememberedPage)->visible())
        return;
    const int page = m_rememberedPage;
    m_rememberedPage = -1;
    pages.activate(page);
}

bool MainWindow::somethingPlays() const
{
    for (const int ch : {1, 2})
        if (m_form.Channels.channel(ch).outputStarted() || m_form.imprinting().half(ch).running())
            return true;
    return false;
}

// Asks at most once; a "Quit" holds for the rest of the way out.
bool MainWindow::mayQuit()
{
    if (!m_quitAgreed && somethingPlays())
        m_quitAgreed = m_askQuit();
    else
        m_quitAgreed = true;
    return m_quitAgreed;
}

bool MainWindow::askQuit()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Zelvora 5"),
                    tr("A channel is playing. Stop the sound and quit?"), QMessageBox::NoButton, this);
    QPushButton* quit = box.addButton(tr("Quit"), QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(QMessageBox::Cancel));
    box.exec();
    return box.clickedButton() == quit;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const bool playing = somethingPlays();
    if (!mayQuit()) {
        event->ignore();
        return;
    }
    if (playing && m_form.NxPageControl1.activePage() != &m_form.NxTabSheet4) // stopped as by the Quit page
        m_form.dispatcher().run([this] { m_form.NxTabSheet4Show(); });
    saveSettings();
    QWidget::closeEvent(event);
}

void MainWindow::report(const QString& text)
{
    m_status->report(text);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitStatusLine();
}

// The status line takes the room the shown tabs leave.
void MainWindow::fitStatusLine()
{
    m_status->setRoom(std::max(0, width() - m_pages->tabBar()->sizeHint().width() - 8));
}

void MainWindow::activate()
{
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
    m_shown = true;
    // Without a window manager no activation may come; the first show counts as one.
    QTimer::singleShot(0, this, &MainWindow::activate);
}

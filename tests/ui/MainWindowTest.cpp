/*
 * Checks the main window against its form: its size limits, title and tab visibility through
 * loading, AGREE and Quit; closing when a startup file is missing; size and page kept in a
 * settings file from one window to the next; the quit question while a channel plays; and a
 * tooltip on every control. Each test builds a FormFixture and wraps its form in a MainWindow. It
 * then starts the form with fx.created() and a fire of timer3, or with openAgreed, before acting
 * on the window.
 */
#include "AgreedWindow.h"
#include "WidgetApp.h"

#include "app/FormFixture.h"
#include "ui/MainWindow.h"
#include "ui/PageControlView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// count() includes hidden tabs, so the visible ones are counted one by one.
int visibleTabCount(const PageControlView& tabs)
{
    int n = 0;
    for (int i = 0; i < tabs.count(); ++i)
        n += tabs.isTabVisible(i) ? 1 : 0;
    return n;
}

} // namespace

TEST(MainWindow, FollowsTheFormThroughLoadingAgreementAndQuit)
{
    widgetApp();
    FormFixture fx;
    TForm2& form = fx.form();
    MainWindow window(form);
    fx.created();
    auto* tabs = window.findChild<PageControlView*>();
    ASSERT_NE(tabs, nullptr);
    // The window opens at its minimum, 1008 by 556, and has no maximum.
    EXPECT_EQ(window.size(), QSize(1008, 556));
    EXPECT_EQ(window.minimumSize(), QSize(1008, 556));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(window.windowTitle().startsWith(u"Zelvora 5"_qs));
    EXPECT_EQ(tabs->count(), 9);
    // Tabs shown go from 1 before loading, to 3 once timer3 has fired, to all 9 after AGREE.
    EXPECT_EQ(visibleTabCount(*tabs), 1);

    auto* status = window.findChild<QLabel*>(u"Label1"_qs);
    ASSERT_NE(status, nullptr);
    // The status label is red while loading and loses that colour once the load has run.
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    auto* agree = window.findChild<QPushButton*>(u"Button2"_qs);
    ASSERT_NE(agree, nullptr);
    EXPECT_TRUE(agree->isHidden());

    window.show();
    fx.timer3().fire();
    EXPECT_EQ(status->text(), form.Label1.caption());
    EXPECT_NE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(agree->isVisible());
    EXPECT_EQ(visibleTabCount(*tabs), 3);
    const auto* conditions = window.findChild<QTextEdit*>(u"JvRichEdit1"_qs);
    ASSERT_NE(conditions, nullptr);
    EXPECT_TRUE(conditions->isReadOnly());
    EXPECT_TRUE(conditions->toPlainText().contains(u"Conditions"_qs));

    agree->click();
    EXPECT_EQ(visibleTabCount(*tabs), 9);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Showing the Quit tab (index 8) closes the window; fx.closes counts that way out once.
    tabs->setCurrentIndex(8); // the Quit tab
    QCoreApplication::processEvents();
    EXPECT_EQ(fx.closes, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(MainWindow, ClosesOnActivationWhenAStartupFileIsMissing)
{
    widgetApp();
    FormFixture fx;
    // With AAZV5i.zvd gone the form reports Error 1024 at creation; the window then closes within
    // a few rounds of events after it is shown.
    fx.remove(u"ZVdat/AAZV5i.zvd"_qs);
    MainWindow window(fx.form());
    fx.created();
    EXPECT_EQ(fx.messages.messages, QStringList{u"Your program is not functional : Error 1024"_qs});
    window.show();
    for (int i = 0; i < 5 && window.isVisible(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

// Size and page come back on the next start, the page once AGREE lets it; Quit is never kept.
TEST(MainWindow, RemembersItsSizeAndPageInItsSettings)
{
    widgetApp();
    QTemporaryDir dir;
    // An INI file in a temporary folder keeps the user's own settings out of the test.
    QSettings settings(dir.filePath(u"zelvora.conf"_qs), QSettings::IniFormat);
    const auto start = [&settings](FormFixture& fx, MainWindow& window) {
        // The settings are given before the start so the stored size is applied when the window
        // first shows.
        window.useSettings(&settings);
        fx.created();
        window.show();
        fx.timer3().fire();
    };
    {
        FormFixture fx;
        TForm2& form = fx.form();
        MainWindow window(form);
        start(fx, window);
        form.Button2.click();
        window.resize(1300, 700);
        form.NxPageControl1.activate(form.NxPageControl1.indexOf(&form.NxTabSheet3)); // Programs
        // Programs is made current before Quit so that it is the page kept; Quit closes the
        // window, and the scope's end destroys it.
        form.NxPageControl1.activate(form.NxPageControl1.indexOf(&form.NxTabSheet4)); // Quit
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.isVisible());
    }
    FormFixture fx;
    TForm2& form = fx.form();
    MainWindow window(form);
    start(fx, window);
    EXPECT_EQ(window.size(), QSize(1300, 700));
    // Until AGREE the stored page is held back and Welcome shows; AGREE then goes to the stored
    // Programs page.
    EXPECT_EQ(form.NxPageControl1.activePage(), &form.NxTabSheet1); // before AGREE: Welcome
    form.Button2.click();
    EXPECT_EQ(form.NxPageControl1.activePage(), &form.NxTabSheet3);
}

// Quitting asks only while a channel plays, and only once on the way out.
TEST(MainWindow, AsksBeforeQuittingOnlyWhileAChannelPlays)
{
    widgetApp();
    int asked = 0;
    bool answer = false;
    // Counts each time the window asks; answer false stands for Cancel.
    const auto question = [&asked, &answer] {
        ++asked;
        return answer;
    };
    {
        FormFixture fx;
        MainWindow window(fx.form());
        window.setQuitQuestion(question);
        openAgreed(fx, window);
        // With nothing playing, close succeeds without asking.
        EXPECT_TRUE(window.close());
        EXPECT_EQ(asked, 0);
    }
    FormFixture fx;
    TForm2& form = fx.form();
    MainWindow window(form);
    window.setQuitQuestion(question);
    openAgreed(fx, window);
    for (int i = 0; i < 30 && !form.Channels.channel(1).outputStarted(); ++i) {
        // Start only wakes on a tick, so clicks and ticks alternate, at most 30 times, until
        // channel 1's output starts.
        form.channelControls(1).start.click(); // the default list, once the tick has woken Start
        form.Channels.Timer1Timer();
    }
    ASSERT_TRUE(window.somethingPlays());

    EXPECT_FALSE(window.close()); // Cancel
    EXPECT_EQ(asked, 1);
    const int quit = form.NxPageControl1.indexOf(&form.NxTabSheet4);
    // Cancel on the Quit tab puts back the page that was current, on both the form and the view.
    window.pages()->setCurrentIndex(quit); // Cancel: the page stays
    EXPECT_EQ(asked, 2);
    EXPECT_NE(form.NxPageControl1.activeIndex(), quit);
    EXPECT_NE(window.pages()->currentIndex(), quit);
    EXPECT_TRUE(window.somethingPlays());

    answer = true;
    // With answer true, this is the third and last ask: the window closes without asking again on
    // its way out.
    window.pages()->setCurrentIndex(quit); // Quit: the sound stops, the window closes unasked
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(fx.closes, 1); // the Quit page's way out, which closes the outputs
}

// Every control a user can reach or read on a page says in words what it is.
TEST(MainWindow, EveryControlHasATooltip)
{
    widgetApp();
    FormFixture fx;
    TForm2& form = fx.form();
    MainWindow window(form);
    openAgreed(fx, window);
    QStringList silent;
    for (int i = 0; i < window.pages()->count(); ++i) {
        EXPECT_FALSE(window.pages()->tabToolTip(i).isEmpty()) << i;
        QWidget* page = window.pages()->widget(i);
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // A control is anything that takes focus or carries paintedAccessibleRole; unnamed
            // widgets and Qt's own qt_ children are left out.
            const bool control =
                w->focusPolicy() != Qt::NoFocus || w->property("paintedAccessibleRole").isValid();
            const QString name = w->objectName();
            if (control && !name.isEmpty() && !name.startsWith(u"qt_"_qs) && w->isVisibleTo(page) &&
                w->toolTip().isEmpty())
                silent << name;
        }
    }
    EXPECT_TRUE(silent.isEmpty()) << silent.join(u", "_qs).toStdString();
}

// The window driven by the keyboard alone, on the sample data of the build's runtime
// folder: every step of a session is reached with key events.
#include "WidgetApp.h"

#include "app/CodecLibraryLoader.h"
#include "app/FormFixture.h"
#include "ui/MainWindow.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The form on a copy of the runtime folder, with the real library load, in its window.
struct SampleWindow {
    SampleWindow()
    {
        const QDir runtime(QStringLiteral(ZELVORA_RUNTIME));
        for (QDirIterator it(runtime.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString from = it.next();
            const QString to = fx.dir.filePath(runtime.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            QFile::remove(to);
            QFile::copy(from, to);
        }
        FormServices s = fx.services();
        form = std::make_unique<TForm2>(FormServices{s.paths, s.dispatcher, s.timers, s.messages, loader,
                                                     s.screenSaver, s.passphrase, s.waveOut, s.ticks, s.clock,
                                                     s.files});
        window = std::make_unique<MainWindow>(*form);
        fx.dispatcher.run([this] { form->FormCreate(); });
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
        fx.timer3().fire(); // the library load
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus() ? focus() : window.get(), static_cast<Qt::Key>(key), modifiers);
    }
    // Tabs on until the control named name has the focus; false when a round never reaches it.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 200; ++i) {
            if (focus() && focus()->objectName() == name)
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
    // Tabs to the button and presses it with the space bar.
    void press(const QString& name)
    {
        ASSERT_TRUE(tabTo(name)) << name.toStdString();
        key(Qt::Key_Space);
    }

    FormFixture fx;
    CodecLibraryLoader loader{DataPaths(fx.dir.path()), fx.services().passphrase};
    std::unique_ptr<TForm2> form;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST(Keyboard, SearchAddSaveImportLoadAndStartWithoutAMouse)
{
    widgetApp();
    if (!QFile::exists(QStringLiteral(ZELVORA_RUNTIME "/ZVdat/AAZV5q.zvp")))
        GTEST_SKIP() << "the runtime folder is not built";
    SampleWindow w;
    TForm2& form = *w.form;
    ASSERT_GT(form.programs().NGrid1.rowCount(), 0) << w.fx.errors.errors.join(u'\n').toStdString();
    w.press(u"Button2"_qs); // AGREE
    ASSERT_TRUE(form.NxTabSheet3.visible());

    w.key(Qt::Key_F, Qt::ControlModifier); // the search box of the Programs page
    ASSERT_EQ(w.focus()->objectName(), u"SearchText"_qs);
    EXPECT_EQ(form.NxPageControl1.activePage(), &form.NxTabSheet3);
    QTest::keyClicks(w.focus(), u"calm"_qs);
    w.press(u"Button15"_qs); // search by name
    const int found = form.programs().NGrid1.selectedRow();
    ASSERT_GE(found, 0);
    EXPECT_EQ(form.programs().NGrid1.cell(2, found), u"Evening Calm"_qs);
    w.press(u"Button25"_qs); // Add Program
    ASSERT_EQ(form.programs().selection().entries().size(), 1u);

    const QString file = w.fx.dir.filePath(u"User/calm.txt"_qs);
    w.fx.files.answers << file;
    w.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(w.window->statusLine()->fullText(), u"Saved calm.txt."_qs);
    w.fx.files.answers << file;
    w.key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w.window->statusLine()->fullText(), u"Imported calm.txt: 1 entry."_qs);

    // Channel 1 holds its default list: "Clear / Stop", and once its tick has emptied the
    // queue, "Load Selected".
    ChannelControls& one = form.channelControls(1);
    w.press(u"Button21"_qs);
    form.Channels.Timer1Timer();
    w.press(u"Button19"_qs);
    EXPECT_EQ(one.status.caption(), u"Loaded"_qs);
    EXPECT_EQ(w.window->statusLine()->fullText(), u"Channel 1: 4 frequencies loaded."_qs);
    form.Channels.Timer1Timer(); // the idle tick wakes Start
    w.press(u"Button30"_qs);     // Goto Control
    EXPECT_EQ(form.NxPageControl1.activePage(), &form.NxTabSheet2);
    w.press(one.start.name());
    // The next tick greys Start out: the focus stays with channel 1 (not on Apo-Set) and
    // goes to the first transport button that wakes up.
    form.Channels.Timer1Timer();
    EXPECT_FALSE(one.start.enabled());
    ASSERT_NE(w.focus(), nullptr);
    EXPECT_NE(w.focus()->objectName(), one.apoSet.name());
    for (int i = 0; i < 30 && !form.Channels.channel(1).outputStarted(); ++i)
        form.Channels.Timer1Timer();
    EXPECT_TRUE(form.Channels.channel(1).outputStarted());
    ASSERT_NE(w.focus(), nullptr);
    EXPECT_TRUE(w.focus()->objectName() == one.pause.name() || w.focus()->objectName() == one.stop.name())
        << w.focus()->objectName().toStdString();
    EXPECT_TRUE(w.fx.errors.errors.isEmpty()) << w.fx.errors.errors.join(u'\n').toStdString();
}

TEST(Keyboard, SearchThatFindsNothingSaysSo)
{
    widgetApp();
    if (!QFile::exists(QStringLiteral(ZELVORA_RUNTIME "/ZVdat/AAZV5q.zvp")))
        GTEST_SKIP() << "the runtime folder is not built";
    SampleWindow w;
    w.form->Button2.click();
    w.key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(w.focus(), u"sleep"_qs);
    w.press(u"Button16"_qs); // search the descriptions
    EXPECT_EQ(w.window->statusLine()->fullText(), u"No program matches \"sleep\"."_qs);
}

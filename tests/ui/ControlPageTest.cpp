/*
 * Widget tests for the Control page, which shows the controls of two paired channels. PageRig
 * builds a nine-tab page control with the Control page at index 3, fixes it at 1008 × 556, shows
 * it and processes events, so every test starts from a laid-out, visible page. The tests look
 * widgets up by object name and check which ones exist and are visible, that everything fits, and
 * that monitor frames host their displays and grow with the window. They also check that views
 * follow model changes, read back through PaintedAccessible values and counts of nearby pixel
 * colours, and that mouse and key input reaches the models. Finally they check the accessibility
 * tree and that an oscilloscope model's Seen flag follows whether its view can be seen.
 */
#include "WidgetApp.h"

#include "channel/ChannelRig.h"
#include "controls/PageControlModel.h"
#include "signal/TMMOscope.h"
#include "ui/ControlPage.h"
#include "ui/ControlPagePanel.h"
#include "ui/LedSpinView.h"
#include "ui/LedView.h"
#include "ui/MonitorFrame.h"
#include "ui/OscopeView.h"
#include "ui/PageControlView.h"
#include "ui/PaintedAccessible.h"
#include "ui/SpectrumView.h"
#include "ui/SwitchView.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <memory>

namespace {

// The Control page as the program shows it: the program's font, on the Control tab of a
// page control in the 1008 x 556 client area, with two paired channels behind it.
struct PageRig {
    PageRig()
    {
        // Called before any widget or font is created.
        widgetApp();
        QFont font;
        // Qt tries the families in order, so DejaVu Sans is used only where Tahoma is missing.
        font.setFamilies({u"Tahoma"_qs, u"DejaVu Sans"_qs});
        font.setPixelSize(13);
        font.setBold(true);
        const char* captions[] = {"Welcome",    "Self-Check", "Programs", "Control", "Frequencies",
                                  "Imprinting", "Training",   "About",    "Quit"};
        QList<QWidget*> pages;
        // Each of the 9 captions gets a sheet. Only index 3 gets the real ControlPage, which is
        // stored in page inside the expression; the other tabs get empty placeholder widgets.
        for (int i = 0; i < 9; ++i) {
            sheets[i].setCaption(QString::fromLatin1(captions[i]));
            tabs.addPage(&sheets[i]);
            pages.append(i == 3 ? page = new ControlPage(channels.one.controls, channels.two.controls)
                                : new QWidget);
        }
        sheets[3].setColour(Colour::rgb(111, 255, 111));
        window = std::make_unique<PageControlView>(&tabs, pages);
        window->setFont(font);
        window->setFixedSize(1008, 556);
        // The Control tab is activated before show, and events are processed afterwards, so its
        // geometry is final before any test measures it.
        tabs.activate(3);
        window->show();
        QCoreApplication::processEvents();
    }

    // The search covers only the Control page's children, so widgets on other tabs never match.
    template <typename W> W* find(const QString& name) const { return page->findChild<W*>(name); }

    ChannelPair channels;
    TabSheetModel sheets[9];
    PageControlModel tabs{u"NxPageControl1"_qs};
    ControlPage* page = nullptr;
    std::unique_ptr<PageControlView> window;
};

// How many pixels of the widget, as drawn now, are close to colour.
int pixelsNear(QWidget* widget, const QColor& colour)
{
    // Renders the widget as it looks now. Then it counts pixels whose summed RGB difference from
    // colour is below 24. For example, (240, 5, 3) against (255, 0, 0) differs by 15 + 5 + 3 = 23
    // and counts, while (230, 0, 0) differs by 25 and does not.
    const QImage image = widget->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                             std::abs(c.blue() - colour.blue()) <
                         24
                     ? 1
                     : 0;
        }
    return n;
}

} // namespace

TEST(ControlPage, ShowsEachVisibleControlOfBothChannelsAndNoHiddenOne)
{
    PageRig rig;
    for (const int ch : {1, 2}) {
        const QString n = QString::number(ch);
        const QStringList shown = {ch == 1 ? u"MMLED3"_qs : u"MMLED4"_qs,
                                   "SwLed" + n,
                                   ch == 1 ? u"MMSwitch1"_qs : u"MMSwitch2"_qs,
                                   ch == 1 ? u"MMLED5"_qs : u"MMLED6"_qs,
                                   "Freqd" + n,
                                   "FreqTime" + n,
                                   "TimeLeft" + n,
                                   "NoFreq" + n,
                                   "FreqNo" + n,
                                   "Swing" + n,
                                   "Rate" + n,
                                   "Burst" + n,
                                   "Beat" + n,
                                   "Radio" + n,
                                   "Bsw" + n,
                                   "Brate" + n,
                                   "Bbrst" + n,
                                   "Bbeat" + n,
                                   "Brad" + n,
                                   "Bwav" + n,
                                   "Zsw" + n,
                                   "Zrate" + n,
                                   "Zbrst" + n,
                                   "Zbeat" + n,
                                   "Zrad" + n,
                                   ch == 1 ? u"Button3"_qs : u"Button4"_qs,
                                   ch == 1 ? u"Button5"_qs : u"Button6"_qs,
                                   ch == 1 ? u"Button8"_qs : u"Button9"_qs,
                                   ch == 1 ? u"Button10"_qs : u"Button11"_qs,
                                   ch == 1 ? u"Default1"_qs : u"Button24"_qs,
                                   ch == 1 ? u"Edit5a"_qs : u"Edit5b"_qs,
                                   "MMOscope" + n,
                                   "MMSpectrum" + n};
        // Visible controls are looked up inside their own channel's panel, so a control placed in
        // the other panel fails.
        const ControlPagePanel* panel = rig.page->panel(ch);
        for (const QString& name : shown) {
            const auto* w = panel->findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name.toStdString();
            EXPECT_TRUE(w->isVisible()) << name.toStdString();
        }
        const QStringList hidden = {"Grid" + n,
                                    "FreqSlide" + n,
                                    "VolSlide" + n,
                                    ch == 1 ? u"MMSwitch3"_qs : u"MMSwitch4"_qs,
                                    ch == 1 ? u"MMLED1"_qs : u"MMLED2"_qs,
                                    ch == 1 ? u"Button12"_qs : u"Button23"_qs,
                                    ch == 1 ? u"MMLED3a"_qs : u"MMLED4a"_qs};
        // Hidden names are searched across the whole page and must not exist at all; being present
        // but hidden also fails.
        for (const QString& name : hidden)
            EXPECT_EQ(rig.page->findChild<QWidget*>(name), nullptr) << name.toStdString();
    }
    EXPECT_EQ(rig.find<QPushButton>(u"Button3"_qs)->text(), u"Start"_qs);
    EXPECT_EQ(rig.find<QPushButton>(u"Default1"_qs)->text(), u"Apo-Set"_qs);
    EXPECT_EQ(rig.find<QPushButton>(u"Zbeat2"_qs)->text(), u"Zero"_qs);

    // Channel 1 on the left in red, channel 2 on the right in blue.
    ControlPagePanel* one = rig.page->panel(1);
    ControlPagePanel* two = rig.page->panel(2);
    EXPECT_LT(one->geometry().right(), two->geometry().left());
    // Channel 1's border has hue 0 and channel 2's is within 20 of 220. Each panel must have more
    // border-coloured pixels than its height, which is at least one side of the border.
    EXPECT_EQ(one->borderColour().hue(), 0);
    EXPECT_NEAR(two->borderColour().hue(), 220, 20);
    EXPECT_GT(pixelsNear(one, one->borderColour()), one->height());
    EXPECT_GT(pixelsNear(two, two->borderColour()), two->height());

    const QString notes = rig.page->notes()->toPlainText();
    EXPECT_TRUE(rig.page->notes()->isReadOnly());
    EXPECT_TRUE(notes.contains(
        u"2: Do not run other software while the generator is running - An interruption to the "
        "generator function may interrupt the signal output."_qs));
    EXPECT_TRUE(
        notes.contains(u"4: Relax your grip on the electrodes each time frequency changes - Until the new "
                       "frequency is settled."_qs));
}

TEST(ControlPage, FitsTheControlTabWithNothingCutOff)
{
    PageRig rig;
    const QRect area = rig.page->rect();
    ASSERT_LE(area.width(), 1008);
    ASSERT_LE(area.height(), 556);
    for (QWidget* w : rig.page->findChildren<QWidget*>()) {
        // Skips hidden widgets and the internal children of the notes box, such as its viewport.
        if (!w->isVisible() || w->parentWidget() == rig.page->notes())
            continue;
        const QRect at(w->mapTo(rig.page, QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(at)) << w->objectName().toStdString() << " at " << at.x() << "," << at.y();
        if (const auto* b =
                qobject_cast<QPushButton*>(w)) { // narrower than the style's least, room for the text
            // Buttons are not checked against minimumSizeHint. Instead their width must be the
            // text's advance plus 12 pixels.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 12)
                << b->objectName().toStdString();
            continue;
        }
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        if (const auto* label = qobject_cast<QLabel*>(w)) { // legends show their whole text
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    // A scroll range of 0 in both directions means nothing in the notes overflows.
    EXPECT_EQ(rig.page->notes()->verticalScrollBar()->maximum(), 0); // every note shows at once
    EXPECT_EQ(rig.page->notes()->horizontalScrollBar()->maximum(), 0);
}

TEST(ControlPage, MonitorScreensTakeTheDisplaysOfTheirChannel)
{
    PageRig rig;
    for (const int ch : {1, 2})
        for (MonitorFrame* screen : {rig.page->oscilloscope(ch), rig.page->spectrum(ch)}) {
            // The extra 4 pixels leave a 2-pixel margin on each side, which matches the display
            // geometry checked below.
            EXPECT_GE(screen->width(), ControlPagePanel::MonitorScreen.width() + 4);
            EXPECT_GE(screen->height(), ControlPagePanel::MonitorScreen.height() + 4);
            EXPECT_TRUE(rig.page->panel(ch)->isAncestorOf(screen));
        }
    EXPECT_EQ(rig.page->oscilloscope(2)->objectName(), u"MMOscope2"_qs);
    EXPECT_TRUE(qobject_cast<OscopeView*>(rig.page->oscilloscope(1)->display()));
    EXPECT_TRUE(qobject_cast<SpectrumView*>(rig.page->spectrum(2)->display()));

    MonitorFrame* screen = rig.page->spectrum(1);
    // QPointer turns null when the widget is deleted, which shows whether setDisplay disposed of
    // it.
    QPointer<QWidget> first = new QWidget;
    screen->setDisplay(first);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->geometry(), screen->rect().adjusted(2, 2, -2, -2));

    // A larger window: the screens take the room, the readouts keep their size.
    const QSize before = screen->size();
    auto* frequency = rig.page->findChild<QWidget*>(u"Freqd1"_qs);
    ASSERT_NE(frequency, nullptr);
    const QSize readout = frequency->size();
    // Growing the window to 1920 × 1000 more than doubles both sides of the monitor screens, while
    // the frequency readout keeps its size.
    rig.window->setFixedSize(1920, 1000);
    QCoreApplication::processEvents();
    EXPECT_GT(screen->width(), before.width() * 2);
    EXPECT_GT(screen->height(), before.height() * 2);
    EXPECT_EQ(frequency->size(), readout);
    auto* second = new QWidget;
    screen->setDisplay(second);
    // Replacing the display deleted the first one.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(screen->display(), second);
}

TEST(ControlPage, FollowsItsModels)
{
    PageRig rig;
    ChannelControls& c = rig.channels.one.controls;

    auto* status = rig.find<LedView>(u"MMLED3"_qs);
    // The status LED takes both its text and its colour from the channel's status. The colour is
    // checked by counting more than 100 nearby pixels.
    c.showStatus(ChannelStatus::Beat);
    EXPECT_EQ(PaintedAccessible::value(status), u"Beat"_qs);
    EXPECT_GT(pixelsNear(status, QColor(254, 152, 254)), 100);
    c.showStatus(ChannelStatus::Run);
    EXPECT_EQ(PaintedAccessible::value(status), u"RUN"_qs);
    EXPECT_GT(pixelsNear(status, QColor(159, 255, 159)), 100);
    // After the change to Run, no pixels of the Beat colour remain.
    EXPECT_EQ(pixelsNear(status, QColor(254, 152, 254)), 0);
    // Channel 2's LED keeps its own value and is not touched by channel 1's status.
    EXPECT_EQ(PaintedAccessible::value(rig.find<LedView>(u"MMLED4"_qs)),
              u"Loaded"_qs); // the other channel's own

    auto* start = rig.find<QPushButton>(u"Button3"_qs);
    // The start button's enabled state mirrors the model's.
    EXPECT_FALSE(start->isEnabled());
    c.start.setEnabled(true);
    EXPECT_TRUE(start->isEnabled());

    c.beat.spin.setValue(7);
    EXPECT_EQ(PaintedAccessible::value(rig.find<LedSpinView>(u"Beat1"_qs)), u"7"_qs);
    c.frequency.setCaption(u"528.00"_qs);
    EXPECT_EQ(PaintedAccessible::value(rig.find<QWidget>(u"Freqd1"_qs)), u"528.00 Hz"_qs);
    c.estimatedEnd.setText(u"25/12/2024 ,03:45 PM"_qs);
    EXPECT_EQ(rig.find<QLineEdit>(u"Edit5a"_qs)->text(), u"25/12/2024 ,03:45 PM"_qs);
    c.burst.set.setColour(ChannelColours::setNonZero);
    EXPECT_EQ(rig.find<QPushButton>(u"Bbrst1"_qs)->palette().color(QPalette::Button), QColor(0, 255, 0));
    // Only the burst set button was recoloured; the radio set button still shows red.
    EXPECT_EQ(rig.find<QPushButton>(u"Brad1"_qs)->palette().color(QPalette::Button), QColor(255, 0, 0));

    // The Wave LED follows the switch through the channel's own change handler.
    auto* waveLed = rig.find<LedView>(u"MMLED5"_qs);
    EXPECT_EQ(PaintedAccessible::value(waveLed), u"Sine"_qs);
    // Moving the switch goes through the channel's change handler, which updates both the LED and
    // the generator's waveform.
    c.waveSwitch.setPosition(1);
    EXPECT_EQ(PaintedAccessible::value(waveLed), u"SQ"_qs);
    EXPECT_GT(pixelsNear(waveLed, QColor(255, 111, 111)), 50);
    EXPECT_EQ(rig.channels.one.generator.wave, Waveform::Square);
}

TEST(ControlPage, HandsTheUsersActionsToTheModels)
{
    PageRig rig;
    ChannelControls& c = rig.channels.two.controls;

    auto* start = rig.find<QPushButton>(u"Button4"_qs);
    QSignalSpy starts(&c.start, &ButtonModel::clicked);
    // While the model is disabled, the click emits nothing, so the spy counts only the click after
    // enabling.
    QTest::mouseClick(start, Qt::LeftButton); // disabled: nothing
    c.start.setEnabled(true);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(starts.count(), 1);
    for (ButtonModel* model : {&c.stop, &c.pause, &c.skip})
        model->setEnabled(true);
    // Each button is found by its model's name, which ties every view's object name to its model.
    for (ButtonModel* model :
         {&c.stop, &c.pause, &c.skip, &c.apoSet, &c.swing.set, &c.radio.zero, &c.waveSet}) {
        QSignalSpy clicks(model, &ButtonModel::clicked);
        QTest::mouseClick(rig.find<QPushButton>(model->name()), Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 1) << model->name().toStdString();
    }

    // The arrows step by one within the range; the digits are the model's digit click.
    auto* swing = rig.find<LedSpinView>(u"Swing2"_qs);
    // The up and down arrows sit 4 pixels in from the right edge, near the top and the bottom.
    const QPoint up(swing->width() - 4, 4);
    const QPoint down(swing->width() - 4, swing->height() - 4);
    // Down at 0 stays at 0 and up at 99 stays at 99, which shows the range is 0 to 99.
    QTest::mouseClick(swing, Qt::LeftButton, {}, down);
    EXPECT_EQ(c.swing.spin.value(), 0);
    QTest::mouseClick(swing, Qt::LeftButton, {}, up);
    EXPECT_EQ(c.swing.spin.value(), 1);
    c.swing.spin.setValue(99);
    QTest::mouseClick(swing, Qt::LeftButton, {}, up);
    EXPECT_EQ(c.swing.spin.value(), 99);
    QTest::mouseClick(swing, Qt::LeftButton, {}, down);
    EXPECT_EQ(c.swing.spin.value(), 98);
    QSignalSpy digits(&c.swing.spin, &SpinEditModel::digitsClicked);
    // A click on the digits at the left emits digitsClicked and does not change the value.
    QTest::mouseClick(swing, Qt::LeftButton, {}, QPoint(6, swing->height() / 2));
    EXPECT_EQ(digits.count(), 1);
    // From 98, two Up keys give 99, not 100, because the keyboard obeys the same upper limit.
    QTest::keyClick(swing, Qt::Key_Up); // and from the keyboard
    QTest::keyClick(swing, Qt::Key_Up);
    EXPECT_EQ(c.swing.spin.value(), 99);
    QTest::keyClick(swing, Qt::Key_Down);
    EXPECT_EQ(c.swing.spin.value(), 98);

    auto* wave = rig.find<SwitchView>(u"MMSwitch2"_qs);
    // A click moves the switch to position 1, and channel 2's wave LED follows it.
    QTest::mouseClick(wave, Qt::LeftButton);
    EXPECT_EQ(c.waveSwitch.position(), 1);
    EXPECT_EQ(PaintedAccessible::value(rig.find<LedView>(u"MMLED6"_qs)), u"SQ"_qs);
    // Left moves the switch back to 0, and Space toggles it again to 1.
    QTest::keyClick(wave, Qt::Key_Left);
    EXPECT_EQ(c.waveSwitch.position(), 0);
    QTest::keyClick(wave, Qt::Key_Space);
    EXPECT_EQ(c.waveSwitch.position(), 1);
}

// Both channels playing: channel 1 runs 528 Hz with a beat of 7 Hz, so channel 2 plays as
// its beat partner. With ZELVORA_SCREENSHOTS set to a folder, the page is saved there.
TEST(ControlPage, ShowsTwoPlayingChannels)
{
    PageRig rig;
    ChannelRig& one = rig.channels.one;
    // The queue holds four rows. The first row's eighth field, 7, is the beat this test is built
    // around.
    one.setQueue({{u"528"_qs, u"18"_qs, {}, {}, {}, {}, {}, u"7"_qs},
                  {u"639"_qs, u"12"_qs},
                  {u"741"_qs, u"12"_qs},
                  {u"852"_qs, u"12"_qs}});
    one.controls.swing.set.setColour(ChannelColours::setZero);
    one.controls.showStatus(ChannelStatus::Loaded);
    // The channels run once before the start click and once for a longer stretch after it.
    rig.channels.run(200);
    one.channel.StartClick();
    rig.channels.run(45'000);
    EXPECT_EQ(one.status(), u"RUN"_qs);
    EXPECT_EQ(rig.channels.two.status(), u"Beat"_qs);
    EXPECT_EQ(PaintedAccessible::value(rig.find<LedView>(u"MMLED3"_qs)), u"RUN"_qs);
    EXPECT_EQ(PaintedAccessible::value(rig.find<QWidget>(u"Freqd1"_qs)), u"528.00 Hz"_qs);
    // Channel 2 runs as the beat partner, at 528 + 7 = 535 Hz.
    EXPECT_EQ(PaintedAccessible::value(rig.find<QWidget>(u"Freqd2"_qs)), u"535.00 Hz"_qs);

    const QPixmap shot = rig.page->grab();
    ASSERT_FALSE(shot.isNull());
    // The page is saved only when the variable names a folder; with it unset, the grab is only
    // checked as not null.
    const QString folder = qEnvironmentVariable("ZELVORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(u"control-page.png"_qs)));
    }
}

// Lime pixels of a rendered widget.
static int limePixels(QWidget* w)
{
    // Counts only pixels that are exactly lime, with no tolerance.
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(0, 255, 0);
    return n;
}

TEST(ControlPage, MonitorViewsDrawTheirModelsAndNothingWhenBlank)
{
    PageRig rig;
    ChannelControls& c = rig.channels.one.controls;
    QWidget* scope = rig.page->oscilloscope(1)->display();
    QWidget* spectrum = rig.page->spectrum(1)->display();
    // Blank models draw no lime at all.
    EXPECT_EQ(limePixels(scope), 0);
    EXPECT_EQ(limePixels(spectrum), 0);

    std::vector<uint8_t> wave(2048);
    // 2048 8-bit samples centred on 128 with a swing of 100. For example, i = 0 gives 128, and i =
    // 16 gives sin(1.6) ≈ 0.9996, so 228.
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = static_cast<uint8_t>(128 + std::lround(100 * std::sin(static_cast<double>(i) / 10)));
    c.oscope.RefreshPCMData(wave.data());
    c.spectrum.RefreshPCMData(wave.data());
    // More than 224 lime pixels are expected in each view.
    EXPECT_GT(limePixels(scope), 224);    // a line across the screen
    EXPECT_GT(limePixels(spectrum), 224); // at least the floor in every column

    // ResetData blanks both models, so both views go back to drawing no lime.
    c.oscope.ResetData();
    c.spectrum.ResetData();
    EXPECT_EQ(limePixels(scope), 0);
    EXPECT_EQ(limePixels(spectrum), 0);
}

// A screen reader walking the page's accessibility tree finds the painted status and
// readouts with their names and values.
TEST(ControlPage, AccessibilityTreeHoldsStatusAndFrequencyWithTheirValues)
{
    PageRig rig;
    ChannelControls& c = rig.channels.one.controls;
    c.showStatus(ChannelStatus::Run);
    c.frequency.setCaption(u"396.00"_qs);
    c.rate.spin.setValue(250);

    QStringList spoken;
    // A recursive walk collects "name: value" for every node that has both texts. Nodes missing
    // either text are skipped, but their children are still visited.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node)
            return;
        const QString name = node->text(QAccessible::Name);
        const QString value = node->text(QAccessible::Value);
        if (!name.isEmpty() && !value.isEmpty())
            spoken << name + u": "_qs + value;
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(rig.page));
    // Rate ms: 250 comes from the rate spin set above, and the channel 2 and wave form entries
    // keep their default values.
    for (const char* wanted : {"Channel 1 status: RUN", "Frequency: 396.00 Hz", "Channel 2 status: Loaded",
                               "Rate ms: 250", "Wave form: Sine"})
        EXPECT_TRUE(spoken.contains(QString::fromLatin1(wanted))) << wanted << "\n"
                                                                  << spoken.join(u'\n').toStdString();
}

TEST(ControlPage, AMonitorDisplayIsSeenOnlyWhileItsViewCanBe)
{
    widgetApp();
    QWidget window;
    auto* page = new QWidget(&window);
    TMMOscope model;
    auto* view = new OscopeView(&model, page);
    // Seen follows visibility: it is false before the window is first shown, while the parent page
    // is hidden and while the window is minimized.
    EXPECT_FALSE(model.Seen()); // not shown yet
    window.show();
    EXPECT_TRUE(model.Seen());
    page->hide(); // another page shown
    EXPECT_FALSE(model.Seen());
    page->show();
    EXPECT_TRUE(model.Seen());
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(model.Seen());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(model.Seen());
    // The view is deleted here, before model. model was declared after window, so it is destroyed
    // first, and the view must not outlive it.
    delete view;
}

/*
 * Checks that each view follows its control model and hands the user's input back to it. Every
 * test builds a model, binds it to a widget or wraps it in a view, changes the model and reads the
 * widget, then drives the widget with clicks, keys or wheel events and reads the model or spies on
 * its signals. Each test that makes widgets calls widgetApp() first; the monitor-scale test uses
 * only static functions of MonitorAxes.
 */
#include "WidgetApp.h"

#include "controls/ButtonModel.h"
#include "controls/GridModel.h"
#include "controls/LedLabelModel.h"
#include "controls/LedModel.h"
#include "controls/LedSpinModel.h"
#include "controls/PageControlModel.h"
#include "controls/RichTextModel.h"
#include "controls/SwitchModel.h"
#include "ui/Bindings.h"
#include "ui/ColourTabBar.h"
#include "ui/GridView.h"
#include "ui/LedLabelView.h"
#include "ui/LedSpinView.h"
#include "ui/LedView.h"
#include "ui/MonitorAxes.h"
#include "ui/PageControlView.h"
#include "ui/SwitchView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

TEST(Views, ButtonFollowsItsModelAndClicksIt)
{
    widgetApp();
    QWidget page;
    ButtonModel model(u"Bsw1"_qs);
    model.setCaption(u"Set"_qs);
    auto* view = new QPushButton(&page);
    // The binding copies caption, colour (into the palette's Button role), enabled and visible
    // from the model and passes clicks back, so each model change below must show on the widget at
    // once.
    Bindings::button(view, &model);
    EXPECT_EQ(view->text(), u"Set"_qs);

    model.setColour(Colour::rgb(0, 255, 0));
    EXPECT_EQ(view->palette().color(QPalette::Button), QColor(0, 255, 0));
    model.setEnabled(false);
    EXPECT_FALSE(view->isEnabled());
    model.setVisible(false);
    EXPECT_TRUE(view->isHidden());
    model.setVisible(true);
    EXPECT_FALSE(view->isHidden());

    QSignalSpy clicks(&model, &ButtonModel::clicked);
    view->click(); // disabled: no click reaches the model
    model.setEnabled(true);
    view->click();
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Views, PageControlShowsOnlyVisiblePagesAndForwardsTabPicks)
{
    widgetApp();
    TabSheetModel a(u"A"_qs), b(u"B"_qs), c(u"C"_qs);
    a.setCaption(u"Welcome"_qs);
    b.setCaption(u"Programs"_qs);
    b.setColour(Colour::rgb(73, 204, 248));
    c.setCaption(u"Quit"_qs);
    PageControlModel model(u"NxPageControl1"_qs);
    for (TabSheetModel* p : {&a, &b, &c})
        model.addPage(p);
    c.setVisible(false);
    // Page c is hidden before the view exists, so the view must take each page's visibility when
    // it is built as well as from later changes; the three widgets are the contents of pages a, b
    // and c in that order.
    PageControlView view(&model, {new QWidget, new QWidget, new QWidget});

    EXPECT_EQ(view.tabText(1), u"Programs"_qs);
    EXPECT_EQ(view.colourTabBar()->tabColour(1), QColor(73, 204, 248));
    // Page a was given no colour, so its tab reports an invalid QColor rather than some default.
    EXPECT_FALSE(view.colourTabBar()->tabColour(0).isValid());
    EXPECT_TRUE(view.isTabVisible(1));
    EXPECT_FALSE(view.isTabVisible(2));

    b.setCaption(u"Programme"_qs);
    EXPECT_EQ(view.tabText(1), u"Programme"_qs);
    c.setVisible(true);
    EXPECT_TRUE(view.isTabVisible(2));

    QSignalSpy shown(&model, &PageControlModel::pageShown);
    view.setCurrentIndex(2); // as a tab click does
    EXPECT_EQ(model.activeIndex(), 2);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 2);

    model.activate(0);
    EXPECT_EQ(view.currentIndex(), 0);
    // Hiding a page other than the current one leaves the current index where it was.
    b.setVisible(false);
    EXPECT_FALSE(view.isTabVisible(1));
    EXPECT_EQ(view.currentIndex(), 0);
}

TEST(Views, GridHidesColumnsAndRowsAndShowsCellsAndColours)
{
    widgetApp();
    // Four columns: the row number, text, a text column created hidden by its false flag, and an
    // uncaptioned check box; the row-number column counts from 1, so grid row 1 shows "2", and the
    // check-box cell's "True" reads as Qt::Checked.
    GridModel grid(u"NextGrid3"_qs, {{u"#"_qs, ColumnKind::RowNumber},
                                     {u"Question:"_qs, ColumnKind::Text},
                                     {u"Hidden"_qs, ColumnKind::Text, false},
                                     {{}, ColumnKind::CheckBox}});
    grid.addRow({{}, u"First"_qs, u"x"_qs, u"True"_qs});
    grid.addRow({{}, u"Second"_qs, u"y"_qs, u"False"_qs});
    GridView view(&grid);
    QAbstractItemModel* m = view.model();

    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"Question:"_qs);
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), u"2"_qs);
    EXPECT_EQ(m->data(m->index(0, 3), Qt::CheckStateRole).toInt(), Qt::Checked);

    grid.setRowVisible(0, false); // only the rows shown are rows of the view
    EXPECT_EQ(m->rowCount(), 1);
    // With grid row 0 hidden, grid row 1 is view row 0: the cell set at (1, 1) is read at index
    // (0, 1), the vertical header still gives the grid's number 2, and a click on view row 0
    // selects grid row 1.
    grid.setCell(1, 1, u"Changed"_qs);
    grid.setCellColour(1, 1, Colour::rgb(113, 255, 113));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), u"Changed"_qs);
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(113, 255, 113));
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toInt(), 2);
    Q_EMIT view.clicked(m->index(0, 1));
    EXPECT_EQ(grid.selectedRow(), 1);
    QSignalSpy headers(&grid, &GridModel::headerClicked);
    Q_EMIT view.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(headers.count(), 1);

    // After endUpdate the view holds just the reloaded row, which gives only two of the four
    // values.
    grid.beginUpdate();
    grid.clearRows();
    grid.addRow({{}, u"Reloaded"_qs});
    grid.endUpdate();
    EXPECT_EQ(m->rowCount(), 1);

    QSignalSpy clicks(&grid, &GridModel::clicked);
    // A click on the check-box column reports that column, 3, through clicked and selects the row
    // under it, now grid row 0.
    Q_EMIT view.clicked(m->index(0, 3));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 3);
    EXPECT_EQ(grid.selectedRow(), 0);
}

TEST(Views, RichTextKeepsScreenEditsUntilItsModelChanges)
{
    widgetApp();
    QWidget page;
    RichTextModel model(u"JvRichEdit2"_qs);
    // The second argument of setDocument decides how the source is shown: true renders it as rich
    // text, so only "Training" appears; false shows the markup literally, as checked below.
    model.setDocument(u"<p><b>Training</b></p>"_qs, true);
    auto* view = new QTextEdit(&page);
    Bindings::richText(view, &model);
    EXPECT_EQ(view->toPlainText(), u"Training"_qs);
    EXPECT_FALSE(view->isReadOnly());

    view->setPlainText(u"edited on screen"_qs);
    // Changing another property of the model must not reload the document over what was typed on
    // screen.
    model.setCaption(u"unrelated change"_qs);
    EXPECT_EQ(view->toPlainText(), u"edited on screen"_qs);
    EXPECT_EQ(model.source(), u"<p><b>Training</b></p>"_qs); // never written back

    model.setReadOnly(true);
    EXPECT_TRUE(view->isReadOnly());
    model.setDocument(u"<b>not html</b>"_qs, false);
    EXPECT_EQ(view->toPlainText(), u"<b>not html</b>"_qs);
}

TEST(Views, PaintedControlsHandTheUsersClicksToTheirModels)
{
    widgetApp();
    LedSpinModel spin(u"Swing1"_qs, 0, 99);
    spin.setValue(95);
    // The view shows two digits; a click near the right edge hits the up arrow at the top and the
    // down arrow at the bottom, one step each, and a click over the digits emits digitsClicked
    // without changing the value.
    LedSpinView spinView(&spin, 2);
    spinView.resize(spinView.sizeHint());
    QSignalSpy digits(&spin, &SpinEditModel::digitsClicked);
    QTest::mouseClick(&spinView, Qt::LeftButton, {}, QPoint(spinView.width() - 4, 3));
    EXPECT_EQ(spin.value(), 96);
    QTest::mouseClick(&spinView, Qt::LeftButton, {}, QPoint(spinView.width() - 4, spinView.height() - 3));
    EXPECT_EQ(spin.value(), 95);
    QTest::mouseClick(&spinView, Qt::LeftButton, {}, QPoint(8, spinView.height() / 2));
    EXPECT_EQ(digits.count(), 1);

    SwitchModel wave(u"MMSwitch1"_qs, 2);
    SwitchView waveView(&wave);
    waveView.resize(waveView.sizeHint());
    // Each click moves the two-position switch on, and from position 1 it wraps back to 0.
    QTest::mouseClick(&waveView, Qt::LeftButton);
    EXPECT_EQ(wave.position(), 1);
    QTest::mouseClick(&waveView, Qt::LeftButton);
    EXPECT_EQ(wave.position(), 0);

    // The displays draw whatever text they are given.
    LedLabelModel time(u"FreqTime1"_qs, 8);
    time.setCaption(u"00:18:00"_qs);
    LedLabelView timeView(&time);
    timeView.resize(timeView.sizeHint());
    EXPECT_FALSE(timeView.grab().isNull());
    LedModel status(u"MMLED3"_qs);
    status.setCaption(u"Loaded"_qs);
    LedView statusView(&status);
    statusView.resize(statusView.sizeHint());
    EXPECT_FALSE(statusView.grab().isNull());
}

// Typed digits, the wheel, PageUp and a held arrow reach the value through the model's
// setValue: clamped to the range, each change told once to the handlers.
TEST(Views, LedSpinTakesTypedWheelAndRepeatedValuesThroughTheModelsClamp)
{
    widgetApp();
    LedSpinModel rate(u"Rate1"_qs, 0, 500);
    QList<int> told;
    QObject::connect(&rate, &SpinEditModel::valueChanged, [&told](int v) { told << v; });
    LedSpinView view(&rate, 3);
    view.resize(view.sizeHint());

    struct Typed {
        const char* keys;
        int key; // Enter or Escape
        int value;
    };
    // Each case types digits, then ends them with Return, Enter or Escape: "99999" is clamped to
    // 500, and Escape drops "12" and leaves 500, so no change is told for it; the typed buffer
    // keeps at most the last nine characters, hence right(9).
    for (const Typed& t : {Typed{"250", Qt::Key_Return, 250}, Typed{"99999", Qt::Key_Enter, 500},
                           Typed{"12", Qt::Key_Escape, 500}, Typed{"0", Qt::Key_Return, 0}}) {
        QTest::keyClicks(&view, QString::fromLatin1(t.keys));
        EXPECT_EQ(view.typed(), QString::fromLatin1(t.keys).right(9));
        QTest::keyClick(&view, static_cast<Qt::Key>(t.key));
        EXPECT_EQ(rate.value(), t.value) << t.keys;
        EXPECT_TRUE(view.typed().isEmpty());
    }
    EXPECT_EQ(told, (QList<int>{250, 500, 0}));

    const auto wheel = [&view](int degrees8) {
        QWheelEvent e(QPointF(5, 5), view.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, degrees8), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &e);
    };
    // The wheel counts 120 units per step: 360 gives three steps from 0, two half notches of 60
    // add up to one step, and -1200 asks for ten steps down from 4, clamped to 0; PageUp then adds
    // 10.
    wheel(3 * 120);
    EXPECT_EQ(rate.value(), 3);
    wheel(60); // half a notch: nothing yet
    EXPECT_EQ(rate.value(), 3);
    wheel(60);
    EXPECT_EQ(rate.value(), 4);
    wheel(-10 * 120);
    EXPECT_EQ(rate.value(), 0); // clamped at the bottom
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(rate.value(), 10);

    // The up arrow held: one step on the press, then the repeats, which grow.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(view.width() - 4, 3));
    EXPECT_EQ(rate.value(), 11);
    // After the press gives 11, nine repeats step by 1 to 20 and the tenth steps by 50, a tenth of
    // the 0 to 500 range.
    for (int i = 0; i < 9; ++i)
        view.repeatStep();
    EXPECT_EQ(rate.value(), 20);
    view.repeatStep();
    EXPECT_EQ(rate.value(), 70); // a tenth of the range
    for (int i = 0; i < 20; ++i)
        view.repeatStep();
    EXPECT_EQ(rate.value(), 500); // clamped at the top
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(view.width() - 4, 3));
    view.repeatStep(); // released: nothing repeats
    EXPECT_EQ(rate.value(), 500);
    EXPECT_EQ(told.back(), 500);
    EXPECT_EQ(std::count(told.begin(), told.end(), 500), 2); // typed once, held once: no repeat told twice
}

// The scales of the monitor displays: spans in words, frequency labels 1, 2 or 5 x 10^n
// kHz apart and at least 36 pixels.
TEST(Views, MonitorScalesNameTheirSpansAndSpaceTheirTicks)
{
    // The time span is the sample count over the rate in milliseconds, here to three significant
    // figures: 224 / 88200 s is 2.5397 ms, shown as 2.54 ms; the level span runs from the top down
    // by the range, so -6 and 50 give -6 to -56 dB.
    EXPECT_EQ(MonitorAxes::timeSpan(224.0 / 88200), u"2.54 ms"_qs);
    EXPECT_EQ(MonitorAxes::timeSpan(2048.0 / 88200), u"23.2 ms"_qs);
    EXPECT_EQ(MonitorAxes::levelSpan(-6, 50), u"-6 to -56 dB"_qs);
    EXPECT_EQ(MonitorAxes::levelSpan(0, 100), u"0 to -100 dB"_qs);
    struct Case {
        double topHz, width, step;
    };
    // Each step is the smallest 1, 2 or 5 x 10^n Hz whose labels land at least 36 pixels apart:
    // 44100 Hz on 224 pixels puts 5000 Hz at 25.4 pixels, too close, so 10000 at 50.8; on 900
    // pixels 2000 Hz gives 40.8 pixels but 1000 only 20.4.
    for (const Case c : {Case{44100, 224, 10000}, Case{44100, 900, 2000}, Case{44100, 1800, 1000},
                         Case{22050, 224, 5000}, Case{500, 224, 100}})
        EXPECT_EQ(MonitorAxes::frequencyStep(c.topHz, c.width), c.step) << c.topHz << " Hz on " << c.width;
}

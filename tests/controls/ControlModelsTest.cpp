/*
 * Tests the control models that stand in for widgets. The tests check that setters emit changed or
 * a value signal only when the value really changes, and that buttons emit clicked only while
 * enabled. They also check that ranges clamp, that grids ignore out-of-range access, that pages
 * activate only when visible, and that gridRowOrder orders rows by number or by text.
 */
#include "controls/ButtonModel.h"
#include "controls/ComboBoxModel.h"
#include "controls/GridModel.h"
#include "controls/GridRowOrder.h"
#include "controls/PageControlModel.h"
#include "controls/SliderModel.h"
#include "controls/SpinEditModel.h"
#include "controls/SwitchModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ControlModels, ChangeIsNotifiedOnlyOnARealChange)
{
    ButtonModel b(u"Button3"_qs);
    QSignalSpy spy(&b, &ControlModel::changed);
    b.setCaption(u"Start"_qs);
    b.setCaption(u"Start"_qs);
    b.setEnabled(false);
    b.setEnabled(false);
    // Only the first caption change and the first disable count; setting the same value again
    // emits nothing.
    EXPECT_EQ(spy.count(), 2);

    QSignalSpy clicks(&b, &ButtonModel::clicked);
    b.click();
    // The button was disabled above, so this click is swallowed.
    EXPECT_EQ(clicks.count(), 0);
    b.setEnabled(true);
    b.click();
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ControlModels, RangesClamp)
{
    SpinEditModel spin(u"Swing1"_qs, 0, 99);
    QSignalSpy spy(&spin, &SpinEditModel::valueChanged);
    spin.setValue(150);
    EXPECT_EQ(spin.value(), 99);
    spin.setValue(120);
    // 120 clamps to the 99 already held, so only the first set emits.
    EXPECT_EQ(spy.count(), 1);
    spin.setValue(-5);
    EXPECT_EQ(spin.value(), 0);

    SliderModel reg(u"FreqSlide1"_qs, 1, 2200000);
    QSignalSpy regSpy(&reg, &SliderModel::positionChanged);
    reg.setPosition(0);
    EXPECT_EQ(reg.position(), 1);
    EXPECT_EQ(regSpy.count(), 0); // clamps to the value it already has
    reg.setPosition(3000000);
    EXPECT_EQ(reg.position(), 2200000);

    SwitchModel sw(u"MMSwitch1"_qs, 2);
    sw.setPosition(5);
    // A switch of 2 positions accepts 0 and 1, so 5 clamps to 1.
    EXPECT_EQ(sw.position(), 1);

    ComboBoxModel combo(u"NxComboBox1"_qs);
    combo.setItems({u"Male"_qs, u"Female"_qs});
    combo.setIndex(1);
    EXPECT_EQ(combo.text(), u"Female"_qs);
    combo.setIndex(7);
    EXPECT_EQ(combo.index(), -1);
}

TEST(ControlModels, GridOutOfRangeReadsEmptyAndIgnoresWrites)
{
    GridModel g(u"Grid1"_qs, {{u"Frequency"_qs}, {u"Sine"_qs, ColumnKind::CheckBox}});
    g.addRow();
    // Cells are read as column then row; a new row's checkbox column reads "False".
    EXPECT_EQ(g.cell(1, 0), u"False"_qs);
    g.setCell(5, 0, u"x"_qs);
    g.setCell(0, 9, u"x"_qs);
    EXPECT_EQ(g.cell(5, 0), QString());
    EXPECT_EQ(g.cell(0, 9), QString());
    g.setChecked(1, 0, true);
    EXPECT_TRUE(g.checked(1, 0));
    g.deleteRow(3);
    EXPECT_EQ(g.rowCount(), 1);

    QSignalSpy reset(&g, &GridModel::reset);
    QSignalSpy rows(&g, &GridModel::rowsChanged);
    g.beginUpdate();
    g.addRow();
    g.addRow();
    g.endUpdate();
    // Changes made between beginUpdate and endUpdate are announced as one reset, not as row
    // changes.
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(reset.count(), 1);
}

TEST(ControlModels, PageControlShowsOnlyVisiblePages)
{
    PageControlModel pages(u"NxPageControl1"_qs);
    TabSheetModel a(u"a"_qs), b(u"b"_qs);
    pages.addPage(&a);
    pages.addPage(&b);
    b.setVisible(false);
    QSignalSpy shown(&pages, &PageControlModel::pageShown);
    // Activating a hidden page leaves the active index at 0 and emits nothing.
    pages.activate(1);
    EXPECT_EQ(pages.activeIndex(), 0);
    b.setVisible(true);
    pages.activate(1);
    EXPECT_EQ(pages.activeIndex(), 1);
    ASSERT_EQ(shown.count(), 1);
}

// A column of numbers sorts by value, a text that is no number last either way round;
// as texts the same cells sort letter by letter.
TEST(GridRowOrder, NumbersByValueAndTextsByLetters)
{
    GridModel g(u"NGrid1"_qs, {{u"Time"_qs}});
    for (const char* cell : {"10", "9", "", "2.5", "x", " 100 "})
        g.addRow({QString::fromLatin1(cell)});
    const auto sorted = [&g](bool descending, bool numbers) {
        QStringList cells;
        for (const int r : gridRowOrder(g, 0, descending, numbers))
            cells << g.cell(0, r);
        return cells;
    };
    // " 100 " counts as a number despite its spaces. The empty cell and "x" sort last in both
    // directions, while as plain text the empty cell comes first.
    EXPECT_EQ(sorted(false, true), (QStringList{u"2.5"_qs, u"9"_qs, u"10"_qs, u" 100 "_qs, u""_qs, u"x"_qs}));
    EXPECT_EQ(sorted(true, true), (QStringList{u" 100 "_qs, u"10"_qs, u"9"_qs, u"2.5"_qs, u""_qs, u"x"_qs}));
    EXPECT_EQ(sorted(false, false),
              (QStringList{u""_qs, u" 100 "_qs, u"10"_qs, u"2.5"_qs, u"9"_qs, u"x"_qs}));
}

#include "WidgetApp.h"

#include "app/FormFixture.h"
#include "ui/GridView.h"
#include "ui/ListPreviewDialog.h"
#include "ui/ProgramsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton* buttonNamed(QWidget& page, const char* name)
{
    return page.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Every visible control of the page has its widget, follows its model and hands the user's
// actions to it.
TEST(ProgramsPageView, FollowsTheFormAndPassesTheUsersActions)
{
    widgetApp();
    FormFixture fx;
    TForm2& form = fx.created();
    ProgramsPage page(form.programs());
    page.resize(1008, 530);

    for (const char* name :
         {"Button15", "Button16", "Button17", "Button18", "Button25", "Button42", "Button26", "Button27",
          "Button28", "Button29", "Button19", "Button20", "Button21", "Button22", "Button30", "Button31"})
        EXPECT_NE(buttonNamed(page, name), nullptr) << name;
    for (const char* name : {"Sorted1", "Sorted2", "Duplicates1", "Duplicates2"})
        EXPECT_TRUE(page.findChild<QCheckBox*>(QString::fromLatin1(name))->isChecked()) << name;
    EXPECT_EQ(page.findChild<QComboBox*>(u"ComboBox3"_qs)->count(), 60);
    EXPECT_EQ(page.findChild<QDoubleSpinBox*>(u"NxSpinEdit4"_qs)->text(), u"1000.00"_qs);
    EXPECT_EQ(page.findChild<QDoubleSpinBox*>(u"NxSpinEdit5"_qs)->text(), u"3"_qs);

    // Add Frequency from the button: the list shows the entry, Save and Delete All wake up.
    EXPECT_FALSE(buttonNamed(page, "Button29")->isEnabled());
    buttonNamed(page, "Button42")->click();
    EXPECT_EQ(page.selection()->model()->rowCount(), 1);
    EXPECT_EQ(page.selection()->model()->index(0, 1).data().toString(), u"Custom Frequency"_qs);
    EXPECT_TRUE(buttonNamed(page, "Button29")->isEnabled());

    // A typed filter reaches the browser; a header click reaches the grid.
    page.findChild<QLineEdit*>(u"edtFilter"_qs)->textEdited(u"zzz"_qs);
    EXPECT_EQ(form.programs().edtFilter.text(), u"zzz"_qs);
    EXPECT_EQ(page.library()->model()->rowCount(), 0);
    QSignalSpy headers(&form.programs().NGrid1, &GridModel::headerClicked);
    Q_EMIT page.library()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(headers.count(), 1);
    EXPECT_TRUE(page.library()->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(page.library()->horizontalHeader()->sortIndicatorSection(), 2);
    EXPECT_EQ(page.library()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
}

// Import List… of a list written in any editor: the preview shows what it understood and
// what it refused; OK adds the values as Add Frequency would, and the selection saves and
// imports back equal. Ctrl+V opens the same preview.
TEST(ProgramsPageView, ImportListPreviewsAndAddsTheAcceptedValues)
{
    widgetApp();
    FormFixture fx;
    TForm2& form = fx.created();
    ProgramsPageModel& programs = form.programs();
    ProgramsPage page(programs);
    EXPECT_EQ(buttonNamed(page, "ImportList")->text(), u"Import List\u2026"_qs);
    EXPECT_EQ(page.findChild<QComboBox*>(u"WaveForm"_qs)->currentText(), u"Square"_qs);

    fx.write(u"list.txt"_qs, QStringLiteral("728\n880 2\n95.5 hz 90 sec\nforty\n1000=60s\n").toUtf8());
    fx.files.answers = {fx.dir.filePath(u"list.txt"_qs)};
    int values = -1, refused = -1;
    QString reason;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ListPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        values = dialog->values()->model()->rowCount();
        refused = dialog->refused()->model()->rowCount();
        reason = dialog->refused()->model()->index(0, 2).data().toString();
        EXPECT_TRUE(dialog->squareButton()->isChecked());
        dialog->okButton()->click();
    });
    buttonNamed(page, "ImportList")->click();
    EXPECT_EQ(values, 4);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(reason, u"\"forty\" is not a number"_qs);
    const auto entries = [&] {
        QStringList out;
        for (const SelectionEntry& e : programs.selection().entries())
            out.append(e.name + u' ' + e.time + u' ' + e.freq);
        return out;
    };
    const QStringList added{u"Custom Frequency 3 728.00"_qs, u"Custom Frequency 2 880.00"_qs,
                            u"Custom Frequency 2 95.50"_qs, u"Custom Frequency 1 1000.00"_qs};
    EXPECT_EQ(entries(), added);
    EXPECT_EQ(programs.NGrid2.cell(0, 0), u"1000.00"_qs); // the step buffer, as Add Frequency leaves it

    fx.files.answers = {fx.dir.filePath(u"sel.txt"_qs)};
    buttonNamed(page, "Button29")->click();
    buttonNamed(page, "Button27")->click();
    fx.files.answers = {fx.dir.filePath(u"sel.txt"_qs)};
    buttonNamed(page, "Button28")->click();
    EXPECT_EQ(entries(), added);

    // Paste on the selection list: Cancel adds nothing.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ListPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->values()->model()->rowCount() == 3;
        dialog->reject();
    });
    QGuiApplication::clipboard()->setText(u"440, 880, 1000"_qs);
    page.pasteList();
    EXPECT_TRUE(shown);
    EXPECT_EQ(entries(), added);
    EXPECT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
}

#include "WidgetApp.h"

#include "app/FormFixture.h"
#include "ui/GridView.h"
#include "ui/ProgramsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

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
    EXPECT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
}

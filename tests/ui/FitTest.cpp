// Run once per screen scale (QT_SCALE_FACTOR 1, 1.5 and 2, set by CTest): at the window's
// smallest size no caption is wider than the widget that shows it.
#include "AgreedWindow.h"
#include "WidgetApp.h"

#include "app/FormFixture.h"
#include "ui/AppLook.h"
#include "ui/MainWindow.h"
#include "ui/PageControlView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The captions of one page that do not fit, one line each.
QStringList cutTexts(QWidget& page)
{
    QStringList cut;
    // Each entry gives the object name, the quoted caption, the pixels it needs and the pixels it
    // has; a tie counts as fitting, so need 80 against room 80 is not reported.
    const auto note = [&cut](const QWidget* w, const QString& text, int need, int room) {
        if (need > room)
            cut << u"%1 \"%2\": %3 > %4"_qs.arg(w->objectName(), text).arg(need).arg(room);
    };
    for (QLabel* label : page.findChildren<QLabel*>()) {
        // Rich text is skipped because plain font metrics would measure its markup as if it were
        // shown characters.
        if (!label->isVisibleTo(&page) || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QRect room = label->contentsRect();
        // A wrapped label cannot overflow sideways, so its check is vertical: the height the text
        // takes at the contents width against the height it has. Otherwise each line of a
        // multi-line caption is measured alone against the width.
        if (label->wordWrap())
            note(label, label->text(), label->heightForWidth(room.width()), room.height());
        else
            for (const QString& line : label->text().split(u'\n'))
                note(label, line, label->fontMetrics().horizontalAdvance(line), room.width());
    }
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&page) || button->text().isEmpty())
            continue;
        if (qobject_cast<QPushButton*>(button)) { // the text within the style's margins
            const QStyle* style = button->style();
            // One button margin and one frame width are counted on each side; with a margin of 6
            // and a frame of 2 the text needs 16 px more than its advance.
            const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                                     style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
            note(button, button->text(), button->fontMetrics().horizontalAdvance(button->text()) + margins,
                 button->width());
        } else { // a box: its size hint holds the indicator and the text
            note(button, button->text(), button->sizeHint().width(), button->width());
        }
    }
    for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
        // Only read-only edits with text are checked, since their text is fixed; it must fit the
        // contents width less 4 px.
        if (edit->isVisibleTo(&page) && edit->isReadOnly() && !edit->text().isEmpty())
            note(edit, edit->text(), edit->fontMetrics().horizontalAdvance(edit->text()),
                 edit->contentsRect().width() - 4);
    }
    for (QTableView* grid : page.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&page))
            continue;
        QHeaderView* header = grid->horizontalHeader();
        // Each visible column's caption, with the header margin on both sides, must fit its
        // section's current size; hidden sections are skipped.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
            note(grid, text, header->fontMetrics().horizontalAdvance(text) + 2 * margin,
                 header->sectionSize(c));
        }
    }
    return cut;
}

} // namespace

TEST(WindowFit, NoCaptionIsCutAtTheSmallestSize)
{
    widgetApp();
    AppLook::apply();
    FormFixture fx;
    TForm2& form = fx.form();
    MainWindow window(form);
    openAgreed(fx, window);
    form.programs().addFrequency(1234.56, 6000);
    // The window is held at its minimum, and that minimum must equal the client size, so every
    // page is checked at the smallest size the user can reach.
    window.resize(window.minimumSize());
    EXPECT_EQ(window.minimumSize(), QSize(MainWindow::ClientWidth, MainWindow::ClientHeight));

    PageControlView* pages = window.pages();
    // Activating the Quit tab closes the window, so that page is never shown here.
    const int quit = form.NxPageControl1.indexOf(&form.NxTabSheet4);
    for (int i = 0; i < pages->count(); ++i) {
        if (i == quit)
            continue;
        pages->setCurrentIndex(i);
        // Lets the newly current page lay out at its real size before any width is read.
        QCoreApplication::processEvents();
        QWidget* page = pages->widget(i);
        const QStringList cut = cutTexts(*page);
        EXPECT_TRUE(cut.isEmpty()) << pages->tabText(i).toStdString() << ":\n"
                                   << cut.join(u'\n').toStdString();
        // When FIT_DUMP names a folder, each checked page is saved there as its index followed by
        // .png.
        const QByteArray dump = qgetenv("FIT_DUMP");
        if (!dump.isEmpty())
            page->grab().save(QString::fromLocal8Bit(dump) + u"/%1.png"_qs.arg(i));
    }
}

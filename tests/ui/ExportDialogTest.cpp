// Export… of the Programs page driven through its dialogs, with the file dialog's service
// replaced; the file read back with libsndfile.
#include "WidgetApp.h"
#include "app/FormFixture.h"
#include "engine/WavAnalysis.h"
#include "ui/ControlPage.h"
#include "ui/ExportRunner.h"
#include "ui/ProgramsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ExportFromPrograms : public ::testing::Test {
protected:
    ExportFromPrograms() : form((widgetApp(), fx.created())), page(form.programs()) {}

    // Export… pressed, the file chosen with Browse… (answer), the channels and the
    // manifest box set, then Export.
    void exportThroughTheDialog(const QString& answer, int channelsIndex, bool manifest)
    {
        page.findChild<QPushButton*>(u"exportSelection"_qs)->click();
        ExportDialog* dialog = page.exporter()->dialog();
        ASSERT_NE(dialog, nullptr);
        fx.files.answers << answer;
        dialog->findChild<QPushButton*>(u"exportBrowse"_qs)->click();
        dialog->findChild<QComboBox*>(u"exportChannels"_qs)->setCurrentIndex(channelsIndex);
        dialog->findChild<QCheckBox*>(u"exportManifest"_qs)->setChecked(manifest);
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_TRUE(ok->isEnabled()) << dialog->findChild<QLabel*>(u"exportProblem"_qs)->text().toStdString();
        ok->click();
    }

    // Until the export has ended and its end is shown.
    void finish()
    {
        page.exporter()->job().wait();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList filesInFolder() const
    {
        return QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    FormFixture fx;
    TForm2& form;
    ProgramsPage page;
    QTemporaryDir out;
};

} // namespace

// The selection as channel 1 plays it after Load Selected, sorted: 728 Hz, then 1000 Hz,
// each step at its frequency for its time, a labelled cue where each begins, the manifest
// beside the file.
TEST_F(ExportFromPrograms, WritesTheSelectionAsChannelOneWouldPlayIt)
{
    form.programs().addFrequency(1000, 1);
    form.programs().addFrequency(728, 1);
    exportThroughTheDialog(out.filePath(u"selection"_qs), 0, true); // Browse… adds ".wav"
    finish();
    ASSERT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
    EXPECT_EQ(page.exporter()->progress(), nullptr); // closed
    EXPECT_EQ(filesInFolder(), (QStringList{u"selection.csv"_qs, u"selection.wav"_qs}));

    const QString wav = out.filePath(u"selection.wav"_qs);
    const StereoTrack t = readWav(wav);
    ASSERT_EQ(t.rate, 88200);
    EXPECT_EQ(firstSound(t.right), t.right.size()); // channel 2 silent
    const std::vector<Mark> marks = readMarks(wav, t.rate);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].label, "Ch1 step 1: 728.00 Hz, 1 min");
    EXPECT_EQ(marks[1].label, "Ch1 step 2: 1000.00 Hz, 1 min");
    const std::vector<double> crossings = risingCrossings(t.left, t.rate);
    // A custom frequency plays a square wave, whose crossings fall on the sample grid:
    // blocks of a thousand periods keep that jitter below the tolerance.
    const Hold low = findHold(crossings, 728.0, 0.01, 1000), high = findHold(crossings, 1000.0, 0.01, 1000);
    EXPECT_NEAR(low.frequency, 728.0, 0.01);
    EXPECT_NEAR(high.frequency, 1000.0, 0.01);
    // Each step holds its minute (and the part of a second its ramp ends in) after its cue.
    for (const auto& [hold, mark] : {std::pair{low, marks[0]}, std::pair{high, marks[1]}}) {
        EXPECT_GT(hold.seconds(), 58.5);
        EXPECT_LT(hold.seconds(), 61.5);
        EXPECT_GT(hold.start, t.time(size_t(mark.frame)));
    }
    EXPECT_LT(low.end, t.time(size_t(marks[1].frame)));
}

// Cancel half-way through a long export: the progress dialog closes, nothing is written,
// no temporary is left, no error is shown.
TEST_F(ExportFromPrograms, CancelHalfWayLeavesNothing)
{
    form.programs().addFrequency(1000, 150);
    exportThroughTheDialog(out.filePath(u"long.flac"_qs), 2, true);
    QProgressDialog* progress = page.exporter()->progress();
    ASSERT_NE(progress, nullptr);
    QSignalSpy moved(&page.exporter()->job(), &BackgroundExport::progressed);
    ASSERT_TRUE(moved.wait(30000)); // at least 1 % made
    progress->findChild<QPushButton*>()->click();
    finish();
    EXPECT_TRUE(fx.errors.errors.isEmpty()) << fx.errors.errors.join(u'\n').toStdString();
    EXPECT_EQ(filesInFolder(), QStringList{});
}

// An empty selection, or a folder given as the file: a message naming the file and the
// reason, nothing written, and the page exports again afterwards.
TEST_F(ExportFromPrograms, EmptySelectionOrAFolderAsTheFileIsRefusedByName)
{
    exportThroughTheDialog(out.filePath(u"empty.wav"_qs), 2, false);
    finish();
    ASSERT_EQ(fx.errors.errors.size(), 1);
    EXPECT_TRUE(
        fx.errors.errors[0].startsWith(u"Cannot export "_qs + out.filePath(u"empty.wav"_qs) + u": "_qs))
        << fx.errors.errors[0].toStdString();

    form.programs().addFrequency(1000, 1);
    const QString folder = out.filePath(u"folder.wav"_qs);
    ASSERT_TRUE(QDir().mkdir(folder));
    exportThroughTheDialog(folder, 0, false);
    finish();
    ASSERT_EQ(fx.errors.errors.size(), 2);
    EXPECT_EQ(fx.errors.errors[1], u"Cannot write "_qs + folder + u": it is a folder"_qs);
    EXPECT_EQ(filesInFolder(), QStringList{});
}

// The Control page exports each channel's queue as it stands; both channels need both
// queues, and an empty one is named.
TEST(ExportFromControl, WritesAQueueAsItStandsAndNamesAnEmptyOne)
{
    widgetApp();
    FormFixture fx;
    TForm2& form = fx.created();
    ControlPage page(form.channelControls(1), form.channelControls(2));
    page.addExport(fx.files, fx.errors);
    form.channelControls(1).queue.clearRows(); // the start filled in the default queues
    form.channelControls(2).queue.clearRows();
    form.channelControls(2).queue.addRow({u"500"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs,
                                          u"0"_qs, u"0"_qs, u"False"_qs, u"True"_qs});
    QTemporaryDir out;
    const auto exportTo = [&](const QString& path, int channelsIndex) {
        page.findChild<QPushButton*>(u"exportQueues"_qs)->click();
        ExportDialog* dialog = page.exporter()->dialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(u"exportFile"_qs)->setText(path);
        dialog->findChild<QComboBox*>(u"exportChannels"_qs)->setCurrentIndex(channelsIndex);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        page.exporter()->job().wait();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    exportTo(out.filePath(u"both.wav"_qs), 2);
    ASSERT_EQ(fx.errors.errors.size(), 1);
    EXPECT_EQ(fx.errors.errors[0],
              u"Cannot export "_qs + out.filePath(u"both.wav"_qs) + u": channel 1's queue is empty"_qs);

    exportTo(out.filePath(u"two.wav"_qs), 1);
    EXPECT_EQ(fx.errors.errors.size(), 1) << fx.errors.errors.join(u'\n').toStdString();
    const StereoTrack t = readWav(out.filePath(u"two.wav"_qs));
    EXPECT_EQ(firstSound(t.left), t.left.size());
    EXPECT_NEAR(findHold(risingCrossings(t.right, t.rate), 500.0, 0.01, 25).frequency, 500.0, 0.01);
    EXPECT_EQ(form.channelControls(2).queue.rowCount(), 1); // the queue stays as it stood
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"two.wav"_qs});
}

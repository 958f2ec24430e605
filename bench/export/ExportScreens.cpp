// The pictures of Export… for the README: the Export dialog filled in, and the progress
// dialog of a running export, each grabbed into DIR as export-dialog.png and
// export-progress.png. Run on a screen (an X server such as Xvfb):
//   export_screens DIR
#include "channel/DefaultQueue.h"
#include "channel/FrequencyStep.h"
#include "controls/ErrorPresenter.h"
#include "controls/FileDialogs.h"
#include "controls/GridModel.h"
#include "export/ExportQueues.h"
#include "ui/ExportDialog.h"
#include "ui/ExportRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_screens DIR\n");
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    GridModel queue(u"steps"_qs, FrequencyStep::listColumns());
    DefaultQueue::fill(queue);
    const QList<QStringList> rows = ExportQueues::rows(queue);
    const ExportSource source{u"the selection"_qs, [&rows](int) { return rows + rows + rows + rows; },
                              [](int) { return u"the selection"_qs; }};
    QTemporaryDir dir;
    ScriptedFileDialogs files;
    RecordingErrorPresenter errors;
    QWidget window;
    window.resize(900, 600);
    window.show();
    ExportRunner runner(files, errors, &window);
    runner.exportFrom(source);
    ExportDialog* dialog = runner.dialog();
    dialog->findChild<QLineEdit*>(u"exportFile"_qs)->setText(dir.filePath(u"sleep-programs.flac"_qs));
    dialog->findChild<QComboBox*>(u"exportFormat"_qs)->setCurrentIndex(2); // FLAC
    dialog->findChild<QCheckBox*>(u"exportManifest"_qs)->setChecked(true);
    dialog->adjustSize();
    QCoreApplication::processEvents();
    dialog->grab().save(out + u"/export-dialog.png"_qs);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // The progress dialog a little way in.
    QEventLoop loop;
    QObject::connect(&runner.job(), &BackgroundExport::progressed, &loop, [&](int percent) {
        if (percent >= 20)
            loop.quit();
    });
    loop.exec();
    QCoreApplication::processEvents();
    runner.progress()->grab().save(out + u"/export-progress.png"_qs);
    runner.job().cancel();
    runner.job().wait();
    return 0;
}

/*
 * Builds the export dialog with fields for the file path, format, quality, sample rate and
 * channels, plus a manifest option, and reports the selections through choice(). formatChanged
 * refills the rates, enables quality only for lossy formats, and rewrites the note and the file
 * suffix. update checks the current choice with ExportFormats::problem and enables Export only
 * when nothing is wrong. browse picks a file through FileDialogs and may switch the format to
 * match it. Changes of file, format, rate and quality all end in update.
 */
#include "ui/ExportDialog.h"

#include "controls/FileDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace {

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString rateText(int rate)
{
    // English digit grouping gives, for example, 44100 as "44,100 Hz" whatever the system locale.
    return QLocale(QLocale::English).toString(rate) + u" Hz"_qs;
}

} // namespace

ExportDialog::ExportDialog(const QString& what, FileDialogs& files, QWidget* parent)
    : QDialog(parent), m_files(files), m_file(named(new QLineEdit(this), "exportFile")),
      m_browse(named(new QPushButton(u"Browse…"_qs, this), "exportBrowse")),
      m_format(named(new QComboBox(this), "exportFormat")),
      m_quality(named(new QSpinBox(this), "exportQuality")), m_rate(named(new QComboBox(this), "exportRate")),
      m_channels(named(new QComboBox(this), "exportChannels")),
      m_manifest(
          named(new QCheckBox(u"Also write a list of the steps beside it (CSV)"_qs, this), "exportManifest")),
      m_note(named(new QLabel(this), "exportNote")), m_problem(named(new QLabel(this), "exportProblem"))
{
    setWindowTitle(u"Export "_qs + what);
    // Each format's item carries its ExportFormat as int data, which choice() and findData read
    // back.
    for (const ExportFormat f : ExportFormats::all)
        m_format->addItem(ExportFormats::title(f), static_cast<int>(f));
    m_quality->setRange(0, 10);
    m_quality->setValue(ExportSettings::defaultQuality);
    m_quality->setToolTip(u"0: the smallest file, 10: the best sound"_qs);
    m_channels->addItem(u"Channel 1"_qs, 1);
    m_channels->addItem(u"Channel 2"_qs, 2);
    m_channels->addItem(u"Both channels (stereo: channel 1 left, channel 2 right)"_qs, 3);
    // Index 2 is Both channels; the data 1, 2 and 3 go into ExportChoice::channels unchanged.
    m_channels->setCurrentIndex(2);
    m_note->setWordWrap(true);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(u"color: #b00000"_qs);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    auto* form = new QFormLayout;
    form->addRow(u"File:"_qs, fileRow);
    form->addRow(u"Format:"_qs, m_format);
    form->addRow(u"Quality:"_qs, m_quality);
    form->addRow(u"Sample rate:"_qs, m_rate);
    form->addRow(u"Channels:"_qs, m_channels);
    form->addRow(QString(), m_manifest);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setText(u"Export"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_note);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    connect(m_rate, &QComboBox::currentIndexChanged, this, &ExportDialog::update);
    connect(m_quality, &QSpinBox::valueChanged, this, &ExportDialog::update);
    connect(m_file, &QLineEdit::textChanged, this, &ExportDialog::update);
    // This fills the rate list and the note for the first format and runs the first check; until
    // then the rate box is empty.
    formatChanged();
}

ExportChoice ExportDialog::choice() const
{
    ExportChoice c;
    // Surrounding spaces are dropped, so a path of blanks counts as empty.
    c.path = m_file->text().trimmed();
    c.settings.format = static_cast<ExportFormat>(m_format->currentData().toInt());
    c.settings.rate = m_rate->currentData().toInt();
    c.settings.quality = m_quality->value();
    c.channels = m_channels->currentData().toInt();
    c.manifest = m_manifest->isChecked();
    return c;
}

void ExportDialog::formatChanged()
{
    const auto format = static_cast<ExportFormat>(m_format->currentData().toInt());
    // This is the rate chosen before, or 0 when the list was empty, as on the first call.
    const int before = m_rate->currentData().toInt();
    {
        // Signals are blocked while the list is emptied and refilled, so update does not run on a
        // half-built list; it runs once at the end.
        const QSignalBlocker quiet(m_rate);
        m_rate->clear();
        for (const int rate : ExportFormats::rates(format))
            m_rate->addItem(rateText(rate), rate);
        const int keep = m_rate->findData(before);
        // The previous rate is kept if the new format offers it; otherwise the format's default is
        // chosen. For example, with 48000 chosen and a new format that lists 48000, that rate
        // stays.
        m_rate->setCurrentIndex(keep >= 0 ? keep : m_rate->findData(ExportFormats::defaultRate(format)));
    }
    m_quality->setEnabled(ExportFormats::lossy(format));
    m_note->setText(ExportFormats::lossy(format)
                        ? ExportFormats::title(format) +
                              u" is a lossy format: it does not keep the tone exact (its shape and level "
                              "change a little), and the file holds no marks of the steps."_qs
                        : ExportFormats::title(format) +
                              u" keeps the tone exact and marks where each step begins."_qs);
    // A name with another format's suffix follows the format.
    const QFileInfo file(m_file->text().trimmed());
    const QString suffix = file.suffix().toLower();
    // A name ending in a different format's suffix gets the current format's suffix instead. A
    // name with no suffix or an unknown one is left as typed.
    for (const ExportFormat f : ExportFormats::all)
        if (!file.fileName().isEmpty() && suffix == ExportFormats::suffix(f) && f != format)
            m_file->setText(file.path() + u'/' + file.completeBaseName() + u'.' +
                            ExportFormats::suffix(format));
    update();
}

void ExportDialog::update()
{
    const ExportChoice c = choice();
    QString why;
    // An empty path disables Export, but by the visibility rule below it shows no red text.
    if (c.path.isEmpty())
        why = u"Choose the file to write."_qs;
    else if (const QString p = ExportFormats::problem(c.settings, c.path); !p.isEmpty())
        why = u"Cannot write "_qs + QDir::toNativeSeparators(c.path) + u": "_qs + p + u'.';
    m_problem->setText(why);
    m_problem->setVisible(!why.isEmpty() && !c.path.isEmpty());
    m_ok->setEnabled(why.isEmpty());
}

void ExportDialog::browse()
{
    const ExportChoice c = choice();
    const QString suffix = ExportFormats::suffix(c.settings.format);
    // The file dialog opens in the folder of the current path, or in the home folder when no path
    // is typed.
    const QString folder = c.path.isEmpty() ? QDir::homePath() : QFileInfo(c.path).absolutePath();
    QString path = m_files.saveFile(
        u"Export"_qs, folder, ExportFormats::title(c.settings.format) + u" files (*."_qs + suffix + u')');
    if (path.isEmpty())
        return;
    const QString chosen = QFileInfo(path).suffix().toLower();
    // A name without a suffix gets the current format's suffix.
    if (chosen.isEmpty())
        path += u'.' + suffix;
    m_file->setText(path);
    // A name chosen with another format's suffix chooses that format.
    for (const ExportFormat f : ExportFormats::all) {
        // same stops a .wav name from switching Wav16 to Wav24, and the current format itself
        // never counts as a switch.
        const bool same = f == c.settings.format || (chosen == u"wav" && f == ExportFormat::Wav24 &&
                                                     c.settings.format == ExportFormat::Wav16);
        if (chosen == ExportFormats::suffix(f) && ExportFormats::suffix(c.settings.format) != chosen &&
            !same) {
            // Setting the format fires currentIndexChanged, so formatChanged refreshes the rates
            // and the note. The path already ends in the new suffix, so it is not rewritten.
            m_format->setCurrentIndex(m_format->findData(static_cast<int>(f)));
            break;
        }
    }
}

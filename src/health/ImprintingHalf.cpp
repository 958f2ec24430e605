/*
 * Drives one channel's imprinting run from a one-second timer. ImprintClick borrows the channel
 * and sets the shared counter to 1. Each StepTimer tick raises the counter and acts at set values,
 * and the run ends through finish once the counter reaches FinishStep. The counter is the only run
 * state: running() means counter != 0, and finish sets it back to 0. finish runs each cleanup step
 * through attempt, so one failing device does not skip the rest, and it returns the first error to
 * its caller.
 */
#include "health/ImprintingHalf.h"

#include "channel/Channel.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "platform/Numbers.h"

namespace {

const QString IdlePicture = u"ZVPh\\imp3.jpg"_qs;
const QString SwingPicture = u"ZVPh\\imp2.jpg"_qs;
const QString DiskPicture = u"ZVPh\\imp1.jpg"_qs;

// The counter starts at 1 and the first tick makes it 2, so value n is second n - 1. After Cancel,
// the value 30 becomes 31 on the next tick, which also ends the run.
constexpr int FinishStep = 30; // the counter value of second 29, and after Cancel

// Runs f and keeps its error, if it is the first one.
template <typename F> void attempt(std::exception_ptr& first, F f) noexcept
{
    try {
        f();
    } catch (...) {
        // Later errors are dropped, so the caller raises only the first one.
        if (!first)
            first = std::current_exception();
    }
}

} // namespace

// Control names follow the channel: channel 1 gets Edit5, Button46 and Memo3. m_sort starts with
// column 0 counted as sorted ascending.
ImprintingHalf::ImprintingHalf(int channel, const ImprintingControls& controls, Channel& owner,
                               const ImprintingDevices& devices, DataPaths paths, QObject* parent)
    : QObject(parent), frequencyEdit(QStringLiteral("Edit%1").arg(channel + 4)),
      cancel(QStringLiteral("Button%1").arg(channel + 45)),
      messages(QStringLiteral("Memo%1").arg(channel + 2)), title(QStringLiteral("Channel %1:").arg(channel)),
      m_channel(channel), m_controls(controls), m_owner(owner), m_devices(devices), m_paths(std::move(paths)),
      m_sort(controls.conditions, 0)
{
    title.setCaption(QStringLiteral("Channel %1:").arg(channel));
    frequencyEdit.setText(u"1000"_qs);
    m_controls.imprint.setCaption(u"Imprint"_qs);
    m_controls.imprint.setEnabled(true);
    cancel.setCaption(u"Cancel"_qs);
    cancel.setEnabled(false);
    messages.setReadOnly(true);
    m_controls.stepTimer.setInterval(1000);
    m_controls.stepTimer.setEnabled(false);
    // Anything that enables Imprint during a run is undone at once by keepImprintOff.
    connect(&m_controls.imprint, &ControlModel::changed, this, &ImprintingHalf::keepImprintOff);
}

void ImprintingHalf::keepImprintOff()
{
    if (running() && m_controls.imprint.enabled())
        m_controls.imprint.setEnabled(false);
}

void ImprintingHalf::ConditionClick(int, int row)
{
    if (row >= 0 && row < m_controls.conditions.rowCount())
        frequencyEdit.setText(m_controls.conditions.cell(1, row));
}

void ImprintingHalf::ConditionHeaderClick(int col)
{
    m_sort.headerClick(col);
}

int ImprintingHalf::checkedFrequency(const QString& text)
{
    const std::optional<int> hz = Numbers::toInt(text);
    // Non-integers, 0 and anything above 22000 are refused; "22000" passes.
    if (!hz || *hz < 1 || *hz > ClearingFrequency)
        throw EConvertError(
            QStringLiteral("The frequency \"%1\" cannot be imprinted: enter a whole number of Hz "
                           "from 1 to 22000.")
                .arg(text)
                .toStdString());
    return *hz;
}

void ImprintingHalf::ImprintClick()
{
    if (running())
        return;
    const int hz = checkedFrequency(frequencyEdit.text());
    // The frequency is checked before the channel is borrowed, so a bad entry leaves the channel
    // untouched.
    if (!m_owner.canLend())
        throw EConvertError(
            QStringLiteral("Channel %1 is in use: stop it on the Control page and wait for STOP "
                           "before imprinting.")
                .arg(m_channel)
                .toStdString());
    m_frequency = hz;
    // An output that fails later in the run (its device gone) ends the run; the error is
    // shown by the output.
    m_owner.lend([this] {
        if (running())
            finish(true);
    });
    // Setting the counter is what makes running() true; the first tick comes a second later.
    m_controls.counter = 1;
    m_controls.imprint.setEnabled(false);
    cancel.setEnabled(true);
    m_controls.start.setEnabled(false);
    m_controls.stepTimer.setEnabled(true);
    messages.setText(QString());
}

void ImprintingHalf::show(const QString& text)
{
    messages.setText(text);
}

// A missing picture is no error: the previous one stays.
void ImprintingHalf::showPicture(const QString& path)
{
    if (m_paths.exists(path))
        m_controls.picture.setImageData(FileBytes::read(m_paths.resolve(path), FileBytes::Picture));
}

void ImprintingHalf::sound(double hz)
{
    m_devices.generator.setFrequency(hz);
    m_devices.monitorGenerator.setFrequency(hz);
}

void ImprintingHalf::StepTimer()
{
    // This covers a tick after the run has ended, including after a finish whose first step threw
    // before stopping the timer; it only stops the timer.
    if (!running()) {
        m_controls.stepTimer.setEnabled(false);
        return;
    }
    const int n = ++m_controls.counter;
    try {
        switch (n) {
        case 2:
            show(QStringLiteral("Channel %1 Imprinting Process STARTED").arg(m_channel));
            break;
        case 4:
            showPicture(SwingPicture);
            show(u"Swing the bottle clock-wise"_qs);
            break;
        case 9:
            showPicture(DiskPicture);
            show(u"Place the bottle on Imprinter Disk"_qs);
            break;
        case 12:
            show(u"Clearing Memory"_qs);
            // The frequency and amplitude are set before the streams start, so both begin at 22000
            // Hz and amplitude 16000.
            sound(ClearingFrequency);
            for (ChannelGenerator* g : {&m_devices.generator, &m_devices.monitorGenerator}) {
                g->setWaveForm(Waveform::Sine);
                g->setAmplitude(Amplitude);
            }
            m_devices.output.start();
            m_devices.monitor.start();
            break;
        case 18:
            show(u"Imprinting"_qs);
            sound(m_frequency);
            break;
        default:
            break;
        }
    } catch (...) {
        // The original error is raised, and any error from the cleanup itself is dropped.
        if (running())
            finish(true);
        throw;
    }
    if (n >= FinishStep) {
        if (std::exception_ptr error = finish(false))
            std::rethrow_exception(error);
    }
}

void ImprintingHalf::CancelClick()
{
    if (!running())
        return;
    // The run ends on the next tick, not here: that tick makes the counter 31, which passes the
    // FinishStep check.
    m_controls.counter = FinishStep;
    cancel.setEnabled(false);
}

void ImprintingHalf::End() noexcept
{
    // Any cleanup error is dropped, because End may not throw.
    if (running())
        finish(false);
}

std::exception_ptr ImprintingHalf::finish(bool failed) noexcept
{
    std::exception_ptr first;
    attempt(first, [&] {
        show(failed ? QStringLiteral("Channel %1 Imprinting Process FAILED").arg(m_channel)
                    : u"Finished Imprinting"_qs);
        m_controls.stepTimer.setEnabled(false);
        cancel.setEnabled(false);
        for (ChannelGenerator* g : {&m_devices.generator, &m_devices.monitorGenerator})
            g->setAmplitude(0);
    });
    attempt(first, [&] { m_devices.output.stop(); });
    attempt(first, [&] { m_devices.monitor.stop(); });
    attempt(first, [&] { showPicture(IdlePicture); });
    attempt(first, [&] {
        // The counter goes to 0 before Imprint is enabled, so keepImprintOff sees no run and
        // leaves the button on.
        m_controls.counter = 0;
        m_owner.giveBack();
        // As the idle tick does: Start only for a queue that has rows.
        m_controls.start.setEnabled(m_owner.controls().queue.rowCount() > 0);
        m_controls.imprint.setEnabled(true);
    });
    return first;
}

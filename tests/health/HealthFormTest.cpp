// The health pages inside the form: their handlers reached through the models and timers,
// errors shown once, imprinting on the channel's own components.
#include "app/FormFixture.h"
#include "signal/TMMGenerator.h"
#include "signal/TMMWaveOut.h"

#include <gtest/gtest.h>

TEST(HealthForm, SelfCheckAnswersThroughTheGridAndReportsAMissingFileOnce)
{
    FormFixture fx;
    TForm2& form = fx.created();
    SelfCheck& page = form.Questionnaire;
    form.NextGrid3.click(SelfCheck::tickColumn(1), 1); // -5, pacemaker
    EXPECT_TRUE(form.NextGrid3.checked(3, 1));
    EXPECT_EQ(page.LabNeg.caption(), u"-5"_qs);
    EXPECT_EQ(page.Warn1.caption(), u"Heart Pacemaker: do not use Vorn"_qs);
    EXPECT_TRUE(page.Warn1.visible());
    ManualUiTimer& meter = *fx.timers.timer(u"Timer4"_qs);
    // fire() is called until it reports false, which runs the meter to its end at the -5 total.
    while (meter.fire()) {
    }
    EXPECT_EQ(page.AbFlexHMeter1.value(), -5.0);

    // Choosing index 1 loads the other questionnaire and hides the pacemaker warning.
    form.NxComboBox1.setIndex(1);
    EXPECT_EQ(form.NextGrid3.cell(1, 0), u"Expecting?"_qs);
    EXPECT_FALSE(page.Warn1.visible());
    form.NxComboBox1.setIndex(0);
    form.NextGrid3.click(SelfCheck::tickColumn(1), 1);
    // With the file removed, the change of index fails: the error names the file exactly once, the
    // combo returns to Male, and the previous answers and warning stay.
    fx.remove(u"ZVdat/AAZV5f.zvd"_qs);
    form.NxComboBox1.setIndex(1);
    EXPECT_EQ(fx.errors.errors,
              QStringList{u"The questionnaire file \"ZVdat\\AAZV5f.zvd\" was not found."_qs});
    EXPECT_EQ(form.NxComboBox1.text(), u"Male"_qs);
    EXPECT_TRUE(page.Warn1.visible());
    EXPECT_TRUE(fx.errors.errors.size() == 1);
}

TEST(HealthForm, ImprintingPlaysOnTheChannelsGeneratorsAndEndsAtQuit)
{
    FormFixture fx;
    TForm2& form = fx.created();
    ChannelRack& rack = form.Channels;
    ManualUiTimer& step = *fx.timers.timer(u"Timer5"_qs);
    // Row 0 of the imprinting list puts 728 into channel 1's frequency edit.
    form.imprinting().NextGrid8.click(0, 0);
    EXPECT_EQ(form.imprinting().half(1).frequencyEdit.text(), u"728"_qs);
    form.imprinting().Button44.click();
    EXPECT_EQ(form.imprinting().ImprintCounter1, 1);
    EXPECT_FALSE(form.channelControls(1).start.enabled());
    // After 11 steps of Timer5, both generators of channel 1 play a 22000 Hz sine at amplitude
    // 16000, and only channel 1's output runs. By step 17 both have moved to the edit's 728 Hz.
    for (int t = 0; t < 11; ++t)
        step.fire();
    for (TMMGenerator* g : {&rack.MMGenerator(1), &rack.MMGeneratord(1)}) {
        EXPECT_EQ(g->Frequency(), 22000.0);
        EXPECT_EQ(g->Amplitude(), 16000);
        EXPECT_EQ(g->WaveForm(), wfSine);
    }
    EXPECT_TRUE(rack.WaveOut(1).Running());
    EXPECT_FALSE(rack.WaveOut(2).Running());
    for (int t = 11; t < 17; ++t)
        step.fire();
    EXPECT_EQ(rack.MMGenerator(1).Frequency(), 728.0);
    EXPECT_EQ(rack.MMGeneratord(1).Frequency(), 728.0);
    // A press of "Imprint" during the run starts nothing anew.
    form.imprinting().Button44.setEnabled(true);
    form.imprinting().Button44.click();
    // The counter has gone from 1 to 18, one per step, so the second press neither reset nor
    // restarted the run.
    EXPECT_EQ(form.imprinting().ImprintCounter1, 18);

    // Showing tab sheet 4 ends imprinting: the counter returns to 0, the generator is silenced and
    // Timer5 stops.
    form.NxTabSheet4Show();
    EXPECT_EQ(form.imprinting().ImprintCounter1, 0);
    EXPECT_EQ(rack.MMGenerator(1).Amplitude(), 0);
    EXPECT_FALSE(step.enabled());
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

TEST(HealthForm, RefusedFrequencyIsReportedAndStartsNothing)
{
    FormFixture fx;
    TForm2& form = fx.created();
    // 50000 is refused for half 2: one error is shown, the counter stays 0, Timer6 never starts,
    // and the button stays enabled for another try.
    form.imprinting().half(2).frequencyEdit.edit(u"50000"_qs);
    form.imprinting().Button45.click();
    EXPECT_EQ(fx.errors.errors.size(), 1);
    EXPECT_EQ(form.imprinting().ImprintCounter2, 0);
    EXPECT_FALSE(fx.timers.timer(u"Timer6"_qs)->enabled());
    EXPECT_TRUE(form.imprinting().Button45.enabled());
}

TEST(HealthForm, ReferenceFrequencyGoesIntoTheSelection)
{
    FormFixture fx;
    TForm2& form = fx.created();
    // The spin edit's 7 minutes become the time of the custom entry that the reference
    // double-click adds.
    form.programs().NxSpinEdit5.setValue(7);
    form.NextGrid7.setSelectedRow(2); // "10 000"
    form.NextGrid7.click(0, 2);
    form.NextGrid7.doubleClick(0, 2);
    ASSERT_EQ(form.programs().NextGrid1.rowCount(), 1);
    EXPECT_EQ(form.programs().NextGrid1.cell(1, 0), u"Custom Frequency"_qs);
    EXPECT_EQ(form.programs().NextGrid1.cell(2, 0), u"7"_qs);
    // The frequency is written with two decimals both in the selection and in the frequency edit.
    EXPECT_EQ(form.programs().NextGrid1.cell(3, 0), u"10000.00"_qs);
    EXPECT_EQ(form.programs().NxSpinEdit4.text(), u"10000.00"_qs);
    EXPECT_TRUE(form.Reference.NxRadioButton1.checked());
    form.Reference.Edit4.edit(u"VIRUS"_qs);
    form.Reference.Button40.click();
    // The search ignores case, so VIRUS finds row 1, and "Load Freq." adds it as a second entry.
    EXPECT_EQ(form.NextGrid7.selectedRow(), 1);
    form.Reference.Button43.click();
    EXPECT_EQ(form.programs().NextGrid1.rowCount(), 2);
    form.NextGrid7.setCell(0, 0, u"22000.9"_qs); // passes: the edit takes it at its maximum
    form.NextGrid7.setSelectedRow(0);
    form.Reference.Button43.click();
    ASSERT_EQ(form.programs().NextGrid1.rowCount(), 3);
    EXPECT_EQ(form.programs().NextGrid1.cell(3, 2), u"22000.00"_qs);
    EXPECT_TRUE(fx.errors.errors.isEmpty());
}

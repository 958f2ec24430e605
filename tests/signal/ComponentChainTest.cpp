/*
 * Tests how components link into a chain and how notices run along it. SetInput and SetOutput keep
 * both ends in step, refuse self-links and cycles, and hand each downstream component its own copy
 * of the wave format. While a component is open its buffer size is rounded to whole frames. A new
 * format or buffer size stops a started component. A driver's chain walks reach the plain
 * components on both sides up to the next driver, and a preloaded component ends the walk
 * upstream.
 */
#include "signal/TMMCustomSoundComponent.h"
#include "signal/TMMGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A plain component that writes its notices into a shared log.
class Recorder : public TMMDSPComponent {
public:
    // Logs each notice and then calls the base class, so open, started and buffer-size state still
    // change. Opened logs the buffer size before the base rounds it.
    Recorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void Opened() override
    {
        m_log.push_back(m_name + ".Opened " + std::to_string(BufferSize()));
        TMMDSPComponent::Opened();
    }
    void Started() override
    {
        m_log.push_back(m_name + ".Started");
        TMMDSPComponent::Started();
    }
    void Stopped() override
    {
        m_log.push_back(m_name + ".Stopped");
        TMMDSPComponent::Stopped();
    }
    void Closed() override
    {
        m_log.push_back(m_name + ".Closed");
        TMMDSPComponent::Closed();
    }

private:
    std::string m_name;
    Log& m_log;
};

// A driver whose chain walks a test can call.
class Driver : public TMMCustomSoundComponent {
public:
    // The using-declarations make the chain walks callable from the test. The overrides only log
    // and do not call the base class.
    Driver(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    using TMMCustomSoundComponent::ChainClosed;
    using TMMCustomSoundComponent::ChainOpened;
    using TMMCustomSoundComponent::ChainStarted;
    using TMMCustomSoundComponent::ChainStopped;
    void Opened() override { m_log.push_back(m_name + ".Opened"); }
    void Stopped() override { m_log.push_back(m_name + ".Stopped"); }
    void Closed() override { m_log.push_back(m_name + ".Closed"); }

private:
    std::string m_name;
    Log& m_log;
};

// A PCM format at 88200 Hz; for example 2 channels of 16 bits give a 4-byte block align and 352800
// bytes a second.
TWaveFormat pcm(uint16_t channels, uint16_t bits)
{
    TWaveFormat f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = 88200;
    f.wBitsPerSample = bits;
    f.nBlockAlign = static_cast<uint16_t>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nBlockAlign * f.nSamplesPerSec;
    return f;
}

} // namespace

TEST(ComponentChain, RelinkingKeepsBothEndsAndMovesTheFormat)
{
    TMMGenerator a;
    TMMDSPComponent b, c;
    // Linking one end sets the other: c's input becomes a and c receives a format.
    a.SetOutput(&c);
    EXPECT_EQ(c.Input(), &a);
    ASSERT_NE(c.PWaveFormat(), nullptr);

    // a can feed only one component, so b takes it and c loses both its input and its format.
    b.SetInput(&a); // A already feeds C
    EXPECT_EQ(a.Output(), &b);
    EXPECT_EQ(b.Input(), &a);
    EXPECT_EQ(c.Input(), nullptr);
    EXPECT_EQ(c.PWaveFormat(), nullptr);
    ASSERT_NE(b.PWaveFormat(), nullptr);
    EXPECT_EQ(b.PWaveFormat()->nSamplesPerSec, a.PWaveFormat()->nSamplesPerSec);
    EXPECT_NE(b.PWaveFormat(), a.PWaveFormat()); // its own copy

    a.SetSampleRate(44100); // a new format travels down
    EXPECT_EQ(b.PWaveFormat()->nSamplesPerSec, 44100u);

    // Unlinking clears a's output as well and leaves b without a format.
    b.SetInput(nullptr);
    EXPECT_EQ(a.Output(), nullptr);
    EXPECT_EQ(b.PWaveFormat(), nullptr);
}

TEST(ComponentChain, SelfLinksAndCyclesAreRefused)
{
    TMMDSPComponent a, b, c;
    a.SetOutput(&b);
    b.SetOutput(&c);
    // Every call from here on would make a self-link or close the loop a→b→c, so each is ignored
    // and the links stay as set above.
    a.SetInput(&a);
    a.SetInput(&c); // c sits downstream of a
    c.SetOutput(&a);
    b.SetOutput(&b);
    EXPECT_EQ(a.Input(), nullptr);
    EXPECT_EQ(a.Output(), &b);
    EXPECT_EQ(b.Output(), &c);
    EXPECT_EQ(c.Output(), nullptr);
}

TEST(ComponentChain, DestroyingAComponentClearsItsPartnersLinks)
{
    TMMDSPComponent a, c;
    {
        TMMDSPComponent b;
        a.SetOutput(&b);
        b.SetOutput(&c);
    }
    EXPECT_EQ(a.Output(), nullptr);
    EXPECT_EQ(c.Input(), nullptr);
}

TEST(ComponentChain, EffectiveBufferSizeIsWholeFrames)
{
    struct Case {
        int requested;
        uint16_t channels, bits;
        int effective;
    };
    // Rounded down to whole frames, but never below one: 2050 with 4-byte frames gives 2048, 2
    // gives one frame of 4, and 2047 with 1-byte frames stays 2047.
    for (const Case k : {Case{2050, 2, 16, 2048}, {2, 2, 16, 4}, {2048, 2, 16, 2048}, {2047, 1, 8, 2047}}) {
        TMMDSPComponent c;
        const TWaveFormat f = pcm(k.channels, k.bits);
        c.SetPWaveFormat(&f);
        c.SetBufferSize(k.requested);
        c.Opened();
        EXPECT_EQ(c.BufferSize(), k.effective) << k.requested;
        c.Closed();
        // Closing brings back the size that was asked for.
        EXPECT_EQ(c.BufferSize(), k.requested);
    }
}

TEST(ComponentChain, NewFormatOrBufferSizeStopsAStartedComponent)
{
    Log log;
    Recorder r("r", log);
    // No format is set yet, so the default size of 2048 is logged.
    r.Opened();
    r.Started();
    const TWaveFormat f = pcm(2, 16);
    r.SetPWaveFormat(&f);
    EXPECT_FALSE(r.IsStarted());
    r.Started();
    r.SetBufferSize(4096);
    EXPECT_FALSE(r.IsStarted());
    EXPECT_EQ(log, (Log{"r.Opened 2048", "r.Started", "r.Stopped", "r.Started", "r.Stopped"}));
}

TEST(ComponentChain, DriverWalksNotifyTheChainUpToTheNextDriver)
{
    // g -> p -> D -> q -> E -> s
    Log log;
    Recorder g("g", log), p("p", log), q("q", log), s("s", log);
    Driver d("D", log), e("E", log);
    g.SetOutput(&p);
    p.SetOutput(&d);
    d.SetOutput(&q);
    q.SetOutput(&e);
    e.SetOutput(&s);
    d.SetBufferSize(1024);

    // Opening reaches g and p upstream, and q and E downstream as far as the next driver, but not
    // s past E and not D itself. Each opened component takes D's size of 1024.
    d.ChainOpened();
    EXPECT_EQ(log, (Log{"g.Opened 1024", "p.Opened 1024", "q.Opened 1024", "E.Opened"}));
    EXPECT_TRUE(d.IsOpen());
    // No driver lies upstream of D, so it is not full duplex.
    EXPECT_FALSE(d.FullDuplex());

    log.clear();
    d.ChainStarted();
    EXPECT_EQ(log, (Log{"g.Started", "p.Started", "q.Started"}));
    EXPECT_TRUE(d.IsStarted());

    log.clear();
    d.ChainStopped(); // the driver downstream first, then the plain ones only
    EXPECT_EQ(log, (Log{"E.Stopped", "g.Stopped", "p.Stopped", "q.Stopped"}));

    log.clear();
    d.ChainClosed();
    EXPECT_EQ(log, (Log{"E.Closed", "g.Closed", "p.Closed", "q.Closed"}));
    EXPECT_FALSE(d.IsOpen());

    // Seen from E, D is upstream: E is its own head and notifies only what follows it.
    log.clear();
    e.ChainOpened();
    // D lies upstream of E, so E counts as full duplex.
    EXPECT_TRUE(e.FullDuplex());
    EXPECT_EQ(log, (Log{"s.Opened 1024"})); // E took D's size when D opened
}

TEST(ComponentChain, PreloadedComponentIsTheHeadWhenOpening)
{
    Log log;
    Recorder g("g", log), p("p", log);
    Driver d("D", log);
    g.SetOutput(&p);
    p.SetOutput(&d);
    // A preloaded component is the head when opening, so g upstream of it is not opened; stopping
    // still reaches g.
    p.SetPreloaded(true);
    d.ChainOpened();
    EXPECT_EQ(log, (Log{"p.Opened 2048"}));
    log.clear();
    d.ChainStopped();
    EXPECT_EQ(log, (Log{"g.Stopped", "p.Stopped"}));
}

#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Reading an exported WAV and measuring its tones, for the export tests.

struct StereoTrack {
    int rate = 0;
    int channels = 0;
    int format = 0; // libsndfile's format word
    std::vector<int16_t> left, right;

    double seconds() const { return rate ? double(left.size()) / rate : 0.0; }
    double time(size_t frame) const { return double(frame) / rate; }
};

// The whole file; empty (rate 0) when it cannot be read.
StereoTrack readWav(const QString& path);

// Times in seconds of the rising zero crossings (from below 0 to 0 or above), each placed
// between its two samples by linear interpolation.
std::vector<double> risingCrossings(const std::vector<int16_t>& samples, int rate);

// The longest stretch in which the tone stays within tolerance of frequency, measured over
// blocks of blockCycles periods; and the tone's frequency over the whole stretch.
struct Hold {
    double start = 0; // s, the first crossing of the stretch
    double end = 0;   // s, the last crossing
    double frequency = 0;
    double seconds() const { return end - start; }
};
Hold findHold(const std::vector<double>& crossings, double frequency, double tolerance, int blockCycles = 50);

// Index of the first / one past the last sample that is not 0; size() and 0 when all are.
size_t firstSound(const std::vector<int16_t>& samples);
size_t endOfSound(const std::vector<int16_t>& samples);

// A file's step marks: the cue points of a WAV (position from libsndfile, label from the
// LIST/adtl chunk, which libsndfile does not read) or the CHAPTER comments of a FLAC file
// (position from the chapter's time at rate).
struct Mark {
    int64_t frame = 0;
    std::string label;
    bool operator==(const Mark&) const = default;
};
std::vector<Mark> readMarks(const QString& path, int rate);

#pragma once

// Enumerations of the signal components; stored and compared by their ordinals.

enum TMMBits : int { b8Bit = 0, b16Bit = 1 };
enum TMMChannel : int { chBoth = 0, chLeft = 1, chRight = 2 };
enum TMMMode : int { mMono = 0, mStereo = 1, mMultiChannel = 2 };
enum TMMWaveForm : int {
    wfSine = 0,
    wfSquare = 1,
    wfTriangle = 2,
    wfSawtoothPos = 3,
    wfSawtoothNeg = 4,
    wfNoise = 5
};
enum TMMModulation : int { moAM = 0, moFM = 1, moPM = 2 };
// Where a component delivers its notices: on the thread that created it (through a posted
// message), inside the system's callback, or on a thread of its own.
enum TMMCBMode : int { cmWindow = 0, cmCallback = 1, cmThread = 2 };

#include "platform/WaveOutDevice.h"

QString WaveOutDeviceSet::errorText(int result)
{
    switch (result) {
    case WaveOutResult::Ok:
        return QStringLiteral("The command completed successfully.");
    case WaveOutResult::Error:
        return QStringLiteral("Unspecified error.");
    case WaveOutResult::BadDeviceId:
        return QStringLiteral("The specified device ID is out of range.");
    case WaveOutResult::NotEnabled:
        return QStringLiteral("The driver was not enabled.");
    case WaveOutResult::Allocated:
        return QStringLiteral("The specified device is already in use.");
    case WaveOutResult::InvalidHandle:
        return QStringLiteral("The specified device handle is invalid.");
    case WaveOutResult::NoMem:
        return QStringLiteral("Unable to allocate or lock memory.");
    case WaveOutResult::InvalidParam:
        return QStringLiteral("An invalid parameter was passed to a system function.");
    case WaveOutResult::BadFormat:
        return QStringLiteral("The specified format is not supported.");
    case WaveOutResult::StillPlaying:
        return QStringLiteral("There are still buffers in the queue.");
    case WaveOutResult::Unprepared:
        return QStringLiteral("The header was not prepared.");
    default:
        return {};
    }
}

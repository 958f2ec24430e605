#pragma once

#include "channel/ChannelPorts.h"

// The system's local date and time. Any thread.
class LocalClock : public ChannelClock {
public:
    QDateTime now() const override;
};
